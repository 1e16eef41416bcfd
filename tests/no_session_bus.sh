#!/usr/bin/env bash
# On a display with no session bus the program starts none: with no bus address, no bus in
# the runtime folder and an empty home, it runs and closes, and afterwards the home is still
# empty and no process carrying that home (a dbus-launch, a dbus-daemon) is left.
# usage: no_session_bus.sh PROGRAM WORK_DIR [CAPTION]   (the quiz's window unless a caption is given)
set -uo pipefail
program=$1
work=$2
rm -rf "$work" && mkdir -p "$work/home" "$work/runtime" && chmod 700 "$work/runtime"
home=$(cd "$work/home" && pwd)
exec env -u DBUS_SESSION_BUS_ADDRESS -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME \
         HOME="$home" XDG_RUNTIME_DIR="$work/runtime" \
    xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
    set -u
    program=$1; home=$2; caption=${3:-}
    . "$(dirname "$0")/main_window.sh"
    "$program" & pid=$!
    id=$(main_window_id "$caption")
    if [ -z "$id" ]; then echo "no window"; kill $pid; exit 1; fi
    sleep 2 # the audio system starts beside the window
    /usr/bin/python3 "$(dirname "$0")/close_window.py" "$id" || { echo "cannot close the window"; kill $pid; exit 1; }
    wait $pid || { echo "the program exited with $?"; exit 1; }
    sleep 1
    left=$(find "$home" -mindepth 1 | head)
    [ -z "$left" ] || { echo "written into the empty home: $left"; exit 1; }
    for p in $(pgrep -x dbus-launch) $(pgrep -x dbus-daemon); do
        if tr "\0" "\n" 2>/dev/null < /proc/$p/environ | grep -qx "HOME=$home"; then
            echo "left running: $(tr "\0" " " < /proc/$p/cmdline)"; exit 1
        fi
    done
    echo "no session bus started, home still empty"
' "$(dirname "$0")/smoke" "$program" "$home" "${3:-}"
