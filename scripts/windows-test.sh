#!/usr/bin/env bash
# Runs the Windows build under Wine: scripts/windows-test.sh BUILD_DIR (after windows-build.sh).
# One Wine prefix for the run, on a virtual display of its own: the test programs first
# (offscreen), then the real program, which loads a sample given as its argument from a folder
# with a Japanese name, plays a round by keys, saves a record there and is photographed.
# Everything it makes goes to BUILD_DIR/wine-run; exit status 1 when anything failed.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: scripts/windows-test.sh BUILD_DIR}" && pwd)
win=$build/win
qt=$(sed -n 's|^Qt6_DIR:PATH=\(.*\)/lib/cmake/Qt6$|\1|p' "$win/CMakeCache.txt")
run=$build/wine-run
rm -rf "$run"
mkdir -p "$run/results"
began=$(date +%s)

export WINEPREFIX=$run/prefix WINEARCH=win64 WINEDEBUG=-all
# No Mono or Gecko: the programs need neither, and their installers would ask.
export WINEDLLOVERRIDES="mscoree,mshtml="
exec 3>"$run/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$run/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
export DISPLAY=:$(cat "$run/display")
cleanup() {
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT

wineboot -i >"$run/wineboot.log" 2>&1
wineserver -w
# The face the windows are laid out for is not in Wine: the host's VL PGothic stands in.
# A variable set for wine on its command line did not reach the programs (Wine 8): the test
# programs' platform is set in the prefix's environment, and the real program asks for the
# windows one on its command line.
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n"ＭＳ Ｐゴシック"="VL PGothic"\r\n"ＭＳ ゴシック"="VL Gothic"\r\n\r\n[HKEY_CURRENT_USER\\Environment]\r\n"QT_QPA_PLATFORM"="offscreen"\r\n' |
    iconv -f UTF-8 -t UTF-16 >"$run/fonts.reg"
wine regedit /S "$(winepath -w "$run/fonts.reg")" >/dev/null 2>&1
wineserver -w
prefix_ready=$(date +%s)

# The run-time libraries from where they are, rather than copied beside each program.
WINEPATH="$(winepath -w "$qt/bin");$(winepath -w /usr/lib/gcc/x86_64-w64-mingw32/12-posix);$(winepath -w /usr/x86_64-w64-mingw32/lib)"
export WINEPATH
export QT_PLUGIN_PATH=$(winepath -w "$qt/plugins")

failed=0
summary=$run/summary.txt
: >"$summary"
note() { echo "$*" | tee -a "$summary"; }

# The test programs, offscreen, each with a time limit: a modal box nobody sees would wait
# for ever. QtTest writes its results to a file: through Wine, redirected output can be empty.
# Left out, each with its reason in the summary: tst_wordtool passes every case under Wine, but its
# process does not end after the last one.
declare -A left_out=([tst_wordtool]="its process does not end under Wine after its last case")
for exe in "$win"/tests/tst_*.exe; do
    name=$(basename "$exe" .exe)
    if [ -n "${left_out[$name]:-}" ]; then
        note "$name: not run: ${left_out[$name]}"
        continue
    fi
    out=$run/results/$name.txt
    start=$(date +%s)
    status=0
    (cd "$win/tests" && timeout -k 10 600 wine "$exe" -o "$(winepath -w "$out"),txt" \
        >"$run/results/$name.log" 2>&1) || status=$?
    totals=$(grep -a '^Totals:' "$out" 2>/dev/null || echo "no results (exit $status)")
    [ "$status" -eq 0 ] || failed=1
    note "$name: $totals ($(($(date +%s) - start)) s)"
done
tests_done=$(date +%s)

# The real program on the display, from a folder with a Japanese name.
folder=$run/ユーザー/花子
mkdir -p "$folder"
cp "$here/samples/first-steps.dat" "$folder/"
docs=$here/docs/windows
mkdir -p "$docs"
find_window() {
    for _ in $(seq 900); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
program_ok=1
(cd "$folder" && timeout -k 10 300 wine "$win/pelmartest.exe" -platform windows "$(winepath -w "$folder/first-steps.dat")" \
    >"$run/pelmartest.log" 2>&1) &
program=$!
# Named by the maker until the file is loaded, by the file after.
if main=$(find_window "^(Torvikソフトウェア|Pelmar .*first-steps.dat)$"); then
    sleep 5
    xdotool windowmove "$main" 0 0
    sleep 1
    import -window "$main" "$docs/main-window-wine.png"
    # START has the focus after a load; the first choice for every question ends the round.
    xdotool windowfocus --sync "$main" key Return
    sleep 1.5
    import -window "$main" "$docs/main-window-round-wine.png"
    for _ in $(seq 10); do
        xdotool key 1
        sleep 0.6
    done
    if result=$(find_window "お疲れ様"); then
        sleep 1
        xdotool windowmove "$result" 560 0
        sleep 0.5
        import -window "$main" "$docs/main-window-round-end-wine.png"
        import -window "$result" "$docs/result-window-wine.png"
        # 保存, then the record's name typed into the dialog, which opens in the sample's folder.
        xdotool mousemove --window "$result" 322 306 click 1
        if dialog=$(find_window "^(Save As|名前を付けて保存)$"); then
            xdotool windowfocus --sync "$dialog"
            sleep 1
            xdotool type --delay 30 "record.rec"
            xdotool key Return
        fi
        for _ in $(seq 50); do [ -s "$folder/record.rec" ] && break; sleep 0.2; done
    else
        note "pelmartest: no result window after the round"
        program_ok=0
    fi
else
    note "pelmartest: no main window within 90 s"
    program_ok=0
fi
import -window root "$run/screen.png" || true
wine taskkill /im pelmartest.exe /f >/dev/null 2>&1 || true
wait "$program" 2>/dev/null || true
if [ -s "$folder/record.rec" ] && python3 -c 'import sys; open(sys.argv[1], "rb").read().decode("cp932")' "$folder/record.rec"; then
    note "pelmartest: round played, record saved in ユーザー/花子 ($(wc -c <"$folder/record.rec") bytes of Shift-JIS)"
else
    note "pelmartest: no record saved in ユーザー/花子"
    program_ok=0
fi

# The review's journal, killed mid-round: every answer given before the kill is on the disk
# as a whole line, in the folder with the Japanese name.
records=$folder/records
mkdir -p "$records"
(cd "$folder" && timeout -k 10 120 wine "$win/pelmartest.exe" -platform windows --review first-steps.dat \
    --records "$(winepath -w "$records")" >"$run/review.log" 2>&1) &
program=$!
if main=$(find_window "^Pelmar .*first-steps.dat$"); then
    sleep 5
    xdotool windowfocus --sync "$main" key Return
    sleep 1.5
    for _ in 1 2 3; do
        xdotool key 1
        sleep 1
    done
    wine taskkill /im pelmartest.exe /f >/dev/null 2>&1 || true
fi
wait "$program" 2>/dev/null || true
journal=$records/first-steps.rec
if [ -s "$journal" ] && [ "$(tail -c 2 "$journal" | od -An -c | tr -d ' ')" = '\r\n' ] &&
    [ "$(grep -c $'\r$' "$journal")" -ge 3 ]; then
    note "pelmartest --review: killed after 3 answers, the journal keeps $(grep -c $'\r$' "$journal") whole lines"
else
    note "pelmartest --review: the journal lost lines or was cut (see $journal)"
    program_ok=0
fi
[ "$program_ok" -eq 1 ] || failed=1
ended=$(date +%s)

note "times: prefix $((prefix_ready - began)) s, test programs $((tests_done - prefix_ready)) s, real program $((ended - tests_done)) s, all $((ended - began)) s"
note "screenshots: $docs/*-wine.png"
exit "$failed"
