#!/usr/bin/env bash
# Photographs each window of the real program on a virtual display: the main window before
# and during a round, at the end of a round with the result window, the version window, a
# long meaning asked at size 20 that takes two lines of the question area, and 今日の復習 of
# the first sample (its first day: the words due, then the day done).
# usage: scripts/screenshots.sh BUILD_DIR  (pictures go to screenshots/)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build="$here/$build" ;; esac
out="$here/screenshots"
mkdir -p "$out"
long=$(mktemp -d)
trap 'rm -rf "$long"' EXIT
python3 - "$long/long-meanings.dat" <<'PY'
import sys
pairs = [("disappointing", "期待していたほどではなく、がっかりさせるような"),
         ("procrastinate", "しなければならないことを、ぐずぐずと先に延ばす"),
         ("serendipity", "思いがけないものを偶然に見つけ出す才能や、その幸運"),
         ("meticulous", "細かいところまで気を配り、非常に注意深く丁寧な"),
         ("ubiquitous", "いつでもどこにでも存在する、至るところにある"),
         ("resilient", "困難な状況からすぐに立ち直ることのできる、回復力のある")]
lines = ["Long meanings", "20", "", "30"] + [side for pair in pairs for side in pair]
open(sys.argv[1], "wb").write("\r\n".join(lines).encode("cp932") + b"\r\n")
PY
cd "$here/samples"
SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -euo pipefail
    program=$1; out=$2; long=$3; review=$4
    "$program" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    find_window() {
        for _ in $(seq 100); do
            id=$(xdotool search --name "$1" 2>/dev/null | head -n1 || true)
            [ -n "$id" ] && { echo "$id"; return; }
            sleep 0.1
        done
        echo "no window named $1" >&2; exit 1
    }
    shoot() { sleep 0.5; import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }
    main=$(find_window "^Torvikソフトウェア$")
    xdotool windowmove "$main" 0 0
    shoot "$main" main-window
    xdotool windowfocus --sync "$main" key alt+l
    sleep 1.5
    xdotool type --delay 20 "first-steps.dat"
    xdotool key Return
    sleep 1
    shoot "$main" main-window-loaded
    xdotool mousemove --window "$main" 498 177 click 1   # START
    sleep 1
    shoot "$main" main-window-round
    # Ten answers on the first choice end the round and bring up the result window.
    for _ in $(seq 10); do
        xdotool mousemove --window "$main" 230 135 click 1
        sleep 0.4
    done
    result=$(find_window "お疲れ様")
    xdotool windowmove "$result" 560 0
    shoot "$main" main-window-round-end
    shoot "$result" result-window
    xdotool windowfocus --sync "$main" key alt+h
    sleep 0.5
    xdotool key v
    about=$(find_window "^ﾊﾞｰｼﾞｮﾝ情報$")
    xdotool windowmove "$about" 600 420
    shoot "$about" about-box
    # A long meaning asked at the file'"'"'s size 20 (Japanese question, English choices).
    xdotool windowfocus --sync "$main" key alt+l
    sleep 1.5
    xdotool type --delay 20 "$long"
    xdotool key Return
    sleep 1
    xdotool mousemove --window "$main" 498 211 click 1   # E <-> J
    sleep 0.5
    xdotool mousemove --window "$main" 498 177 click 1   # START
    shoot "$main" main-window-two-lines
    kill $pid
    # 今日の復習, its records in a folder of its own.
    XDG_DATA_HOME=$review "$program" --review first-steps.dat & pid=$!
    main=$(find_window "^Pelmar ")
    xdotool windowmove "$main" 0 0
    shoot "$main" review-due
    xdotool mousemove --window "$main" 498 177 click 1   # START
    for _ in $(seq 20); do
        xdotool mousemove --window "$main" 230 135 click 1
        sleep 0.3
    done
    find_window "お疲れ様" >/dev/null
    sleep 1
    import -window root -crop 870x575+0+0 +repage "$out/review-done.png"; echo "$out/review-done.png"
    kill $pid
' _ "$build/pelmartest" "$out" "$long/long-meanings.dat" "$long/review"
