# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps screenshots bench format-check clean

deps:
	@scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) $(if $(CI),-DPELMAR_WERROR=ON)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@scripts/run.sh $(BUILD)/pelmartest

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

screenshots: build
	@scripts/screenshots.sh $(BUILD)

bench: build
	@scripts/bench.sh $(BUILD)

format-check: deps
	@scripts/check-format.sh

clean:
	rm -rf $(BUILD)
