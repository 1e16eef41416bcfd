#!/usr/bin/env bash
# Makes docs/class-report.png from real records: three learners play rounds of the two sample
# tests in the real windows on several days (the clock set by faketime), each stamping and
# saving the log to a record of their own; pelmar-words makes the class page, and headless
# Chromium renders it.
# usage: scripts/class-report.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build="$here/$build" ;; esac
command -v faketime >/dev/null || { echo "needs faketime (apt-get install faketime)" >&2; exit 1; }
command -v chromium >/dev/null || { echo "needs chromium (apt-get install chromium)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$work/runtime" "$work/records" && chmod 700 "$work/runtime"
# day, learner, question file, questions missed of ten
while read -r day learner file wrong; do
    # Qt's offscreen platform talks a lot; a failed round still stops the script.
    faketime "$day 16:00:00" "$build/tests/tst_words" --play-round "$here/samples/$file" \
        "$work/records/${learner,,}.rec" "$learner" "$wrong" 2>/dev/null
done <<'ROUNDS'
2026-11-02 Hana first-steps.dat 6
2026-11-02 Ken first-steps.dat 3
2026-11-03 Mio first-steps.dat 8
2026-11-09 Hana everyday-words.dat 7
2026-11-09 Ken everyday-words.dat 5
2026-11-12 Hana first-steps.dat 3
2026-11-12 Mio first-steps.dat 5
2026-11-16 Ken first-steps.dat 1
2026-11-23 Hana everyday-words.dat 4
2026-11-23 Mio everyday-words.dat 6
2026-12-03 Hana first-steps.dat 0
2026-12-03 Mio first-steps.dat 2
ROUNDS
"$build/words/pelmar-words" class "$work/records" -o "$work/class.html" --csv "$work/class.csv"
chromium --headless --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
    --disable-sync --no-first-run --user-data-dir="$work/profile" --hide-scrollbars --window-size=800,1130 \
    --screenshot="$here/docs/class-report.png" "file://$work/class.html" 2>/dev/null
