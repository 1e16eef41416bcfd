#!/bin/sh
# `make bench`: builds the benchmarks, makes their files (question files and logs of 10,000,
# 100,000 and 1,000,000 pairs or lines) and prints one table of every figure against its
# reference and goal, all measured in this one run, under a private X server.
# usage: scripts/bench.sh [BUILD_DIR]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build"}
case $build in /*) ;; *) build="$here/$build" ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build" --target pelmartest bench_pelmar bare_window japanese_window map_probe

data="$build/bench/data"
mkdir -p "$data"
for size in 10k:10000 100k:100000 1m:1000000; do
    name=${size%%:*} count=${size#*:}
    [ -f "$data/pairs-$name.dat" ] || python3 "$here/bench/make_question_file.py" "$data/pairs-$name.dat" "$count" >/dev/null
    [ -f "$data/log-$name.rec" ] || python3 "$here/bench/make_log_file.py" "$data/log-$name.rec" "$count"
done

if [ -z "${PELMAR_BENCH_IN_X:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "bench: xvfb-run is needed (apt-get install xvfb)" >&2; exit 1; }
    PELMAR_BENCH_IN_X=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

export QT_QPA_PLATFORM=xcb PELMAR_BENCH_DIR="$data"
unset SDL_AUDIODRIVER
out="$build/bench/results"
mkdir -p "$out"

# Start-up: the program, the bare window and the Japanese reference window in turn, after one
# unrecorded start of each.
: >"$out/startup.txt"
"$build/bench/map_probe" "$build/pelmartest" >/dev/null
"$build/bench/map_probe" "$build/bench/bare_window" >/dev/null
"$build/bench/map_probe" "$build/bench/japanese_window" >/dev/null
probe() {
    # A start the X server refused is tried again.
    for try in 1 2 3; do
        "$build/bench/map_probe" "$@" && return
    done
    exit 1
}
# --speak beside a Speech Dispatcher that takes the connection and never answers.
silent=$(mktemp -d)
python3 -c 'import socket, sys, time
s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM); s.bind(sys.argv[1]); s.listen(64); time.sleep(3600)' \
    "$silent/speechd.sock" &
listener=$!
while [ ! -S "$silent/speechd.sock" ]; do sleep 0.05; done
for run in 1 2 3 4 5 6 7 8 9 10 11; do
    echo "program $(probe "$build/pelmartest")" >>"$out/startup.txt"
    echo "bare $(probe "$build/bench/bare_window")" >>"$out/startup.txt"
    echo "japanese $(probe "$build/bench/japanese_window")" >>"$out/startup.txt"
    echo "speak $(SPEECHD_ADDRESS="unix_socket:$silent/speechd.sock" probe "$build/pelmartest" --speak)" \
        >>"$out/startup.txt"
done
kill "$listener"
rm -rf "$silent"

# The first load's memory and the first answer need a process of their own; everything else
# shares one.
"$build/bench/bench_pelmar" --benchmark_filter='^(LoadMemory|FirstAnswer)' --benchmark_out="$out/first.json" \
    --benchmark_out_format=json >/dev/null
"$build/bench/bench_pelmar" \
    --benchmark_filter='^(ListLoad|WcLines|ProgramLoad|Answer|LoadWithDialog|SaveLog|OpenRecord|LogAppend)' \
    --benchmark_out="$out/rest.json" --benchmark_out_format=json --benchmark_counters_tabular=true >&2

python3 "$here/bench/report.py" "$out/startup.txt" "$out/first.json" "$out/rest.json"

# pelmar-words on hostile inputs, each against a file half its size.
cmake --build "$build" --target pelmar-words
sh "$here/bench/words_inputs.sh" "$build/words/pelmar-words" "$data/words"
# pelmar-words on workbooks of a few bytes describing sheets of billions of cells.
sh "$here/bench/hostile_workbooks.sh" "$build/words/pelmar-words" "$data/workbooks"
