#!/usr/bin/env bash
# make run's path without a display: the script must end on its own and leave a picture of
# the main window (its client width, the menu bar over the client height, and real content).
set -uo pipefail
script=$1; program=$2; out=$3
rm -f "$out"
env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 "$script" "$program" "$out"
rc=$?
[ $rc -eq 0 ] || { echo "run.sh ended with $rc"; exit 1; }
[ -s "$out" ] || { echo "no screenshot at $out"; exit 1; }
read -r format width height colours < <(identify -format '%m %w %h %k\n' "$out" | head -n1)
echo "screenshot: $format ${width}x$height, $colours colours"
[ "$format" = PNG ] || { echo "not a PNG picture"; exit 1; }
[ "$width" -eq 536 ] && [ "$height" -gt 329 ] && [ "$height" -lt 400 ] ||
    { echo "not the size of the main window (536 wide, 329 high below its menu bar)"; exit 1; }
[ "$colours" -gt 16 ] || { echo "the picture is nearly blank"; exit 1; }
