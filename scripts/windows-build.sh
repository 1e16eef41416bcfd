#!/bin/sh
# Cross-builds the programs and their tests for 64-bit Windows: scripts/windows-build.sh BUILD_DIR
#
# Qt for MinGW-w64 comes from ../shared/toolchains (unpacked into BUILD_DIR once), or from any
# Qt 6.4+ for MinGW named by CMAKE_PREFIX_PATH (then its own toolchain file, or MinGW's
# compilers on the PATH when building on Windows itself, e.g. in MSYS2).
set -eu

build=${1:?usage: scripts/windows-build.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$build"
build=$(cd "$build" && pwd)

# -O2, as the Linux build: -O3 costs a third more build time and gains the drill nothing.
set -- -S "$source_dir" -B "$build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" \
    -DPELMAR_WERROR=ON
if [ -n "${CMAKE_PREFIX_PATH:-}" ]; then
    qt=$CMAKE_PREFIX_PATH
    if [ -f "$qt/lib/cmake/Qt6/qt.toolchain.cmake" ] && [ "$(uname -s)" = Linux ]; then
        set -- "$@" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_HOST_PATH=/usr \
            -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
    fi
else
    qt=$build/qt-6.4.2-mingw-w64
    tarball=$source_dir/../shared/toolchains/qt-6.4.2-mingw-w64.tar.xz
    [ -d "$qt" ] || tar -C "$build" -xJf "${PELMAR_WINDOWS_QT_TARBALL:-$tarball}"
    set -- "$@" -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" -DQT_HOST_PATH=/usr \
        -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
fi
if command -v ccache >/dev/null 2>&1; then
    set -- "$@" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache
fi

cmake "$@"
# The quiz and the codec's test first: the rest of the tests after.
cmake --build "$build/win" --target pelmartest tst_codepage
cmake --build "$build/win"
echo "$build/win"
