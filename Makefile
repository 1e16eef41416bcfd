# The two commands of the README: `make run` and `make test`. Both install what is missing.
BUILD ?= build
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: run test build deps screenshots bench format-check clean install uninstall package sanitize fuzz windows windows-deps windows-screenshots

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

# Installs what `make build` built (run that first, as yourself): PREFIX, and DESTDIR for a
# staging folder. The list of what went where is kept for `make uninstall`.
install:
	@test -f $(BUILD)/pelmartest || { echo "nothing built yet: run make build first"; exit 1; }
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	sed 's|^|$(DESTDIR)|' $(BUILD)/install_manifest.txt > $(BUILD)/installed-files.txt

# Removes those files, then the program's own folders once empty.
uninstall:
	@test -f $(BUILD)/installed-files.txt || { echo "no record of an installation in $(BUILD)"; exit 1; }
	xargs -d '\n' rm -f -- < $(BUILD)/installed-files.txt
	sed -n 's|/[^/]*$$||p' $(BUILD)/installed-files.txt | sort -ru | grep '/pelmartest' | xargs -r -d '\n' rmdir --ignore-fail-on-non-empty --
	rm -f $(BUILD)/installed-files.txt

# The Debian package, in $(PACKAGE_BUILD)/: a build of its own with only what the package ships
# (no tests, no benchmarks), so that it takes minutes rather than the whole suite's build.
PACKAGE_BUILD ?= build-package
package: deps
	$(CONFIGURE) -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
	cmake --build $(PACKAGE_BUILD) -j $(JOBS) --target package

format-check: deps
	@scripts/check-format.sh

CONFIGURE = cmake -S . -G Ninja $(if $(shell command -v ccache),-DCMAKE_CXX_COMPILER_LAUNCHER=ccache) $(if $(CI),-DPELMAR_WERROR=ON)

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer; the first
# report stops the test that made it.
SANITIZE_BUILD ?= build-sanitize
sanitize: deps
	$(CONFIGURE) -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELMAR_SANITIZE=ON
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && \
	ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	ctest --output-on-failure -j $(JOBS)

# The libFuzzer harnesses, built with clang, each run for FUZZ_SECONDS from its seed corpus.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 30
fuzz: deps
	CC=clang CXX=clang++ $(CONFIGURE) -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPELMAR_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@scripts/fuzz.sh $(FUZZ_BUILD)/fuzz $(FUZZ_SECONDS)

# Windows: the programs cross-built with MinGW-w64 against Qt for Windows, then what a Windows
# user gets, in dist/: the installer PelmarTEST-<version>-setup.exe and the portable folder
# PelmarTEST-<version>-win64.zip.
WINDOWS_BUILD ?= build-windows
windows-deps:
	@scripts/install-deps.sh windows

windows: windows-deps
	scripts/windows-build.sh $(WINDOWS_BUILD)
	scripts/windows-package.sh $(WINDOWS_BUILD)/win dist

# The installer's pages and each program's window under Wine, from the installed folder.
windows-screenshots: windows
	scripts/windows-screenshots.sh dist docs/windows

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD) $(PACKAGE_BUILD) $(WINDOWS_BUILD) dist
