#!/usr/bin/env bash
# Pictures of PelmarTEST for Windows under Wine, in a Japanese locale: the installer's pages as
# a learner clicks through them, then each program's window started from the installed folder.
#   windows-screenshots.sh DIST_FOLDER OUTPUT_FOLDER     (after make windows)
set -uo pipefail
dist=$(cd "${1:?usage: windows-screenshots.sh DIST_FOLDER OUTPUT_FOLDER}" && pwd)
mkdir -p "${2:?usage: windows-screenshots.sh DIST_FOLDER OUTPUT_FOLDER}"
out=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=wine-session.sh
. "$here/wine-session.sh"
setup=$(find "$dist" -maxdepth 1 -name 'PelmarTEST-*-setup.exe' -print -quit)
[ -n "$setup" ] || { echo "no installer in $dist: run make windows first" >&2; exit 1; }

work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT
wine_session_start "$work" || exit 1

# The screen cut down to what is on it (the empty screen is black), once something is drawn.
shoot() {
    for _ in $(seq 10); do
        import -window root "$work/screen.png" 2>/dev/null &&
            convert "$work/screen.png" -trim +repage "$out/$1.png" 2>/dev/null &&
            [ "$(identify -format %w "$out/$1.png")" -gt 50 ] && { echo "$out/$1.png"; return; }
        sleep 2
    done
    echo "nothing on the screen for $1" >&2
}
press() { xdotool key --window "$1" "$2" 2>/dev/null; sleep "${3:-2}"; }

timeout 600 wine "$setup" >"$work/setup.log" 2>&1 &
installer=$(wait_for_window 'setup\.exe' 60) || { echo "the installer did not open" >&2; exit 1; }
sleep 2
shoot installer-welcome
press "$installer" Return
shoot installer-licence
press "$installer" Return
shoot installer-folder
press "$installer" Return 1
shoot installer-progress # the files being copied, on a machine slow enough to show it
installed=$(win_folder LOCALAPPDATA)/Programs/PelmarTEST
for _ in $(seq 120); do [ -f "$installed/uninstall.exe" ] && break; sleep 0.5; done
sleep 5
shoot installer-finish
# Finish, with 実行 ticked: the quiz starts from the installed folder.
press "$installer" Return 0
program() { # NAME CLASS: the window of a program just started, then the program closed
    if wait_for_window "$2" 60 >/dev/null; then
        sleep 4
        shoot "$1"
    else
        echo "no window for $1" >&2
    fi
    timeout 30 wine taskkill /im "$2" >/dev/null 2>&1
    sleep 2
    wine taskkill /f /im "$2" >/dev/null 2>&1
    timeout 60 wineserver -w
}
program pelmartest pelmartest.exe
bin=$(dirname "$(find "$installed" -name pelmartest.exe -print -quit)")
sample=$(find "$installed" -name first-steps.dat -print -quit)
timeout 120 wine "$bin/pelmartest.exe" "$(winepath -w "$sample")" >/dev/null 2>&1 &
program pelmartest-sample pelmartest.exe
timeout 120 wine "$bin/pelmartest.exe" --daily-review >/dev/null 2>&1 &
program daily-review pelmartest.exe
timeout 120 wine "$bin/pelmar-wordtool.exe" >/dev/null 2>&1 &
program wordtool pelmar-wordtool.exe
