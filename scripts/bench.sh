#!/bin/sh
# Builds and runs the benchmarks against a generated question file of 1,000,000 pairs.
# usage: scripts/bench.sh [BUILD_DIR [benchmark options]]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
[ $# -gt 0 ] && shift
case $build in /*) ;; *) build="$here/$build" ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target bench_load

file="$build/bench/million-pairs.dat"
if [ ! -f "$file" ]; then
    python3 "$here/bench/make_question_file.py" "$file" 1000000
fi
PELMAR_BENCH_FILE="$file" "$build/bench/bench_load" --benchmark_counters_tabular=true "$@"
