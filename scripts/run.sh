#!/usr/bin/env bash
# Starts the program with the samples at hand. With no display at all it runs on a virtual
# one, saves a screenshot of the main window and ends; it never waits for input.
# usage: scripts/run.sh PROGRAM [SCREENSHOT]
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath -e "$1") || { echo "run: no program at $1 (build it first)" >&2; exit 1; }
shot=$(realpath -m "${2:-$here/screenshots/main-window.png}")
cd "$here/samples"   # the open dialog starts among the samples
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi
mkdir -p "$(dirname "$shot")"
echo "No display: starting on a virtual one to take a screenshot."
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    program=$1; shot=$2
    "$program" & pid=$!
    trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT
    id=""
    for _ in $(seq 150); do
        id=$(xdotool search --name "^Torvikソフトウェア$" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && break
        kill -0 $pid 2>/dev/null || { echo "run: the program ended before its window appeared" >&2; exit 1; }
        sleep 0.1
    done
    [ -n "$id" ] || { echo "run: the main window did not appear within 15 s" >&2; exit 1; }
    sleep 1
    timeout 20 import -window "$id" "$shot" || { echo "run: could not take the screenshot" >&2; exit 1; }
' _ "$program" "$shot"
echo "Screenshot of the main window: $shot"
