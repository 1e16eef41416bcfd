#!/usr/bin/env bash
# Starts the program. With no display at all it runs on a virtual one, saves a screenshot of
# the main window and ends.
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")/.." && pwd)
cd "$here/samples"   # the open dialog starts among the samples
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
    exec "$program"
fi
shot="$here/screenshots/main-window.png"
mkdir -p "$(dirname "$shot")"
echo "No display: starting on a virtual one to take a screenshot."
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    "$1" & pid=$!
    for _ in $(seq 100); do
        id=$(xdotool search --name "^Torvikソフトウェア$" 2>/dev/null | head -n1) && [ -n "$id" ] && break
        sleep 0.1
    done
    sleep 1
    import -window "$id" "$2"
    kill $pid' _ "$program" "$shot"
echo "Screenshot of the main window: $shot"
