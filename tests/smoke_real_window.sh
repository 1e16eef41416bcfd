#!/usr/bin/env bash
# The real program in a real X window: found by its caption, photographed, known to the desktop
# by its product name and icon, closed through the window's close box. Fails if any of that does not
# happen.
set -uo pipefail
program=$1
out=$2
mkdir -p "$out"
exec xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -u
    program=$1; out=$2
    # A window manager gives the window a frame and a close box that WM_DELETE_WINDOW reaches.
    . "$(dirname "$0")/main_window.sh"
    "$program" & pid=$!
    id=$(main_window_id)
    if [ -z "$id" ]; then echo "no window titled Torvikソフトウェア"; kill $pid; exit 1; fi
    sleep 1
    import -window "$id" "$out/main-window.png" || { echo "no screenshot"; kill $pid; exit 1; }
    [ -s "$out/main-window.png" ] || { echo "empty screenshot"; kill $pid; exit 1; }
    # The desktop knows the program by its product name (UTF-8 bytes, as xprop shows them).
    xprop -id "$id" WM_CLASS | grep -qF "\"Pelmar\\357\\274\\264\\357\\274\\245\\357\\274\\263\\357\\274\\264\"" \
        || { echo "the window does not carry the product name: $(xprop -id "$id" WM_CLASS)"; kill $pid; exit 1; }
    # The program icon in every size it is drawn at, given once the window is up.
    for size in 32 48 64 128 256; do
        xprop -len 1000000 -id "$id" -notype _NET_WM_ICON | grep -qaF "Icon ($size x $size)" \
            || { echo "the window has no ${size}x$size icon"; kill $pid; exit 1; }
    done
    /usr/bin/python3 "$(dirname "$0")/close_window.py" "$id" || { echo "cannot send the close request"; kill $pid; exit 1; }
    for _ in $(seq 50); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    if kill -0 $pid 2>/dev/null; then echo "the program did not end when its window was closed"; kill $pid; exit 1; fi
    wait $pid; rc=$?
    [ $rc -eq 0 ] || { echo "the program exited with $rc"; exit 1; }
    echo "window found, screenshot $out/main-window.png, closed cleanly"
' "$(dirname "$0")/smoke" "$program" "$out"
