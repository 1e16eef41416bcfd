#!/usr/bin/env bash
# Makes docs/progress-chart.png from a real record: a learner plays rounds of the two sample
# tests in the real windows on several days (the clock set by faketime), stamps and saves the
# log each time, and pelmar-words charts the record.
# usage: scripts/progress-chart.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build="$here/$build" ;; esac
command -v faketime >/dev/null || { echo "needs faketime (apt-get install faketime)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
record="$work/hana.rec"
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$work/runtime" && chmod 700 "$work/runtime"
# day, question file, questions missed of ten
while read -r day file wrong; do
    # Qt's offscreen platform talks a lot; a failed round still stops the script.
    faketime "$day 16:00:00" "$build/tests/tst_words" --play-round "$here/samples/$file" "$record" Hana "$wrong" 2>/dev/null
done <<'ROUNDS'
2026-11-02 first-steps.dat 6
2026-11-05 first-steps.dat 4
2026-11-09 everyday-words.dat 7
2026-11-12 first-steps.dat 3
2026-11-16 everyday-words.dat 5
2026-11-19 first-steps.dat 1
2026-11-23 everyday-words.dat 4
2026-11-30 everyday-words.dat 2
2026-12-03 first-steps.dat 0
ROUNDS
"$build/words/pelmar-words" progress "$record" -o "$here/docs/progress-chart.png" --force
cp "$record" "$here/docs/progress-example.rec"
