#!/usr/bin/env bash
# The installed program, as a learner gets it: installed under /usr into a temporary DESTDIR
# (so at a place it was not built for), started from an unrelated empty folder in a real X
# window. It must find its samples, sounds and help in its own data folder and nothing in the
# source tree. The desktop entry and the AppStream metadata must validate and name files that
# are installed.
#
# usage: installed_program.sh CMAKE BUILD_DIR SOURCE_DIR WORDS_BUILT(0|1) APP_ID
set -uo pipefail
cmake=$1
build=$2
source=$3
words_built=$4
app_id=$5
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The build tree's list of what `make install` put where is not this test's to overwrite.
manifest=$build/install_manifest.txt
[ -f "$manifest" ] && cp -p "$manifest" "$work/manifest.keep"
DESTDIR=$work/stage timeout 120 "$cmake" --install "$build" --prefix /usr >"$work/install.log" 2>&1
installed=$?
if [ -f "$work/manifest.keep" ]; then cp -p "$work/manifest.keep" "$manifest"; else rm -f "$manifest"; fi
[ $installed -eq 0 ] || { cat "$work/install.log"; fail "cmake --install"; }

root=$work/stage/usr
program=$root/bin/pelmartest
data=$root/share/pelmartest
[ -x "$program" ] || fail "no $program"
[ -f "$data/samples/first-steps.dat" ] || fail "no samples in $data"

# The menu entry, its icon in every size and the metadata that points at the entry.
entry=$root/share/applications/$app_id.desktop
metainfo=$root/share/metainfo/$app_id.metainfo.xml
desktop-file-validate "$entry" || fail "desktop-file-validate $entry"
appstreamcli validate --no-net --explain "$metainfo" || fail "appstreamcli validate $metainfo"
grep -qx "Icon=$app_id" "$entry" || fail "the desktop entry's icon is not $app_id"
grep -qx "Exec=pelmartest %f" "$entry" || fail "the desktop entry does not start pelmartest with the file"
grep -qx "MimeType=application/x-pelmartest-questions;" "$entry" || fail "the desktop entry names no question file type"
grep -qx "Exec=pelmartest --daily-review" "$entry" || fail "the desktop entry has no action for the daily review"
for size in 32 48 64 128 256; do
    icon=$root/share/icons/hicolor/${size}x$size/apps/$app_id.png
    [ "$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print(*struct.unpack(">II", d[16:24]), sep="x")' "$icon")" = "${size}x$size" ] ||
        fail "no ${size}x$size icon at $icon"
done
grep -qF "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "the metadata does not launch $app_id.desktop"
[ -f "$root/share/man/man1/pelmartest.1.gz" ] || fail "no manual page"

# The question file's type, in a database of its own: the samples are of it, other .dat files
# are not, and a teacher's `xdg-mime default` makes the program open it. GNOME's lookup (gio)
# reads the type's magic; xdg-mime without a desktop asks file(1), which knows no added types.
mime_type=application/x-pelmartest-questions
mkdir -p "$work/xdg-data/mime/packages" "$work/xdg-data/applications" "$work/xdg-mime-config"
cp "$root/share/mime/packages/$app_id.xml" "$work/xdg-data/mime/packages/" || fail "no MIME package for $app_id"
cp "$entry" "$work/xdg-data/applications/"
update-mime-database "$work/xdg-data/mime" >/dev/null || fail "update-mime-database"
xdg() { XDG_CURRENT_DESKTOP=GNOME XDG_DATA_HOME="$work/xdg-data" XDG_DATA_DIRS=/usr/share \
        XDG_CONFIG_HOME="$work/xdg-mime-config" xdg-mime "$@" 2>/dev/null; }
printf 'shopping list\nmilk\n' >"$work/notes.dat"
printf '\000\001\002\003\377\376%.0s' $(seq 40) >"$work/bytes.dat"
for sample in "$data"/samples/*.dat; do
    [ "$(xdg query filetype "$sample")" = $mime_type ] || fail "$sample is not $mime_type"
done
[ "$(xdg query filetype "$work/notes.dat")" = text/plain ] || fail "a text .dat file was taken for a question file"
[ "$(xdg query filetype "$work/bytes.dat")" = application/octet-stream ] || fail "a binary .dat file was taken for a question file"
xdg default "$app_id.desktop" $mime_type || fail "xdg-mime default"
[ "$(xdg query default $mime_type)" = "$app_id.desktop" ] || fail "the program is not the default for $mime_type"

# No folder of the checkout is compiled into the program's data. The names of its own source
# files are not folders to read: AddressSanitizer keeps them whole, whatever the prefix map says.
objcopy -O binary --only-section=.rodata "$program" "$work/rodata" || fail "cannot read the program's constants"
named=$(strings -n 4 "$work/rodata" | grep -F "$source" | grep -Ev '\.(cpp|h)$')
[ -z "$named" ] || fail "the installed program names the source tree: $named"

# The sounds in the installed data folder become a tone of a length no shipped sound has, so
# hearing it proves that folder was read (the source tree and the built-in copies hold the
# originals).
tone_ms=1750
python3 - "$tone_ms" "$data/seikai.wav" "$data/gotou.wav" <<'EOF' || fail "cannot write the tone"
import struct, sys, wave
ms, *paths = sys.argv[1:]
frames = int(22050 * int(ms) / 1000)
# A square wave never crosses zero, so its first and last samples mark its length.
samples = b"".join(struct.pack("<h", 8000 if (i // 50) % 2 else -8000) for i in range(frames))
for path in paths:
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(22050)
        out.writeframes(samples)
EOF

elsewhere=$work/elsewhere
mkdir -p "$elsewhere" "$work/xdg-config" "$work/xdg-runtime"
chmod 700 "$work/xdg-runtime"
cd "$elsewhere" || fail "cannot enter $elsewhere"
# xvfb-run -a takes the first display without a lock file; starting elsewhere than the other X
# tests (at 99) keeps parallel runs from racing for the same one.
display_from=$((200 + RANDOM % 500))
env -u QT_QPA_PLATFORM -u PELMAR_SOURCE_DIR \
    XDG_CONFIG_HOME="$work/xdg-config" XDG_RUNTIME_DIR="$work/xdg-runtime" \
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/heard.raw" \
    timeout 150 xvfb-run -n "$display_from" -a -s "-screen 0 1024x768x24" bash -c '
    set -u
    program=$1; data=$2; work=$3; close_window=$4
    fail() { echo "FAIL: $*"; exit 1; }
    "$program" 2>"$work/stderr.log" & pid=$!
    trap "kill $pid 2>/dev/null" EXIT
    find_window() {
        for _ in $(seq 600); do
            id=$(xdotool search --name "$1" 2>/dev/null | head -n1)
            [ -n "$id" ] && { echo "$id"; return 0; }
            sleep 0.1
        done
        return 1
    }
    visible() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l; }
    # Waits (at most a minute) for the program to show one window more than it had.
    await_new_window() {
        for _ in $(seq 600); do
            [ "$(visible)" -gt "$1" ] && { sleep 0.5; return 0; }
            sleep 0.1
        done
        return 1
    }

    main=$(find_window "^Torvikソフトウェア$") || fail "no main window"
    sleep 1

    # Load: the dialog starts in the installed samples, so the bare name is enough.
    before=$(visible)
    timeout 10 xdotool windowfocus --sync "$main" key alt+l
    await_new_window "$before" || fail "Alt+L opened no dialog"
    timeout 10 xdotool type --delay 20 "first-steps.dat"
    timeout 10 xdotool key Return
    find_window "^Pelmar $data/samples/first-steps.dat\$" >/dev/null ||
        fail "the dialog did not open first-steps.dat from $data/samples"

    # START, then the first choice: right or wrong, a sound plays.
    timeout 10 xdotool mousemove --window "$main" 498 177 click 1
    sleep 1
    timeout 10 xdotool mousemove --window "$main" 230 135 click 1
    # The sound has finished once its output holds sound and stops growing (the audio start
    # beside the window opens the device once and may leave silence there first).
    size=-1
    for _ in $(seq 60); do
        sleep 0.5
        now=$(stat -c %s "$work/heard.raw" 2>/dev/null || echo 0)
        if [ "$now" -gt 0 ] && [ "$now" -eq "$size" ] &&
            tr -d "\\000" < "$work/heard.raw" | head -c1 | od -An | grep -q .; then
            break
        fi
        size=$now
    done
    cp "$work/heard.raw" "$work/answer.raw" 2>/dev/null || fail "no sound was played"

    # Help > Help opens the help window.
    before=$(visible)
    timeout 10 xdotool windowfocus --sync "$main" key alt+h
    sleep 0.5
    timeout 10 xdotool key h
    find_window "^PelmarTEST ヘルプ\$" >/dev/null || fail "no help window"

    /usr/bin/python3 "$close_window" "$main" || fail "cannot send the close request"
    for _ in $(seq 100); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
    kill -0 $pid 2>/dev/null && fail "the program did not end when its window was closed"
    wait $pid; rc=$?
    [ $rc -eq 0 ] || fail "the program exited with $rc"
' _ "$program" "$data" "$work" "$here/close_window.py"
rc=$?
if [ $rc -ne 0 ]; then
    [ -s "$work/stderr.log" ] && { echo "--- the program's error output:"; cat "$work/stderr.log"; }
    fail "the installed program under Xvfb (exit $rc)"
fi

# What was heard is the installed tone, whole: 16-bit mono at 22050 Hz, the format of the wave.
python3 - "$tone_ms" "$work/answer.raw" <<'EOF' || fail "the sound heard is not the installed one"
import array, sys
ms, path = int(sys.argv[1]), sys.argv[2]
samples = array.array("h", open(path, "rb").read())
loud = [i for i, s in enumerate(samples) if s != 0]
heard_ms = (loud[-1] - loud[0] + 1) * 1000 / 22050 if loud else 0
print(f"heard {heard_ms:.0f} ms of sound, the installed tone lasts {ms} ms")
sys.exit(0 if abs(heard_ms - ms) < 50 else 1)
EOF

# The teacher's companion answers --help.
words=$root/bin/pelmar-words
if [ "$words_built" = 1 ] || [ -e "$words" ]; then
    [ -x "$words" ] || fail "no $words"
    timeout 30 "$words" --help >"$work/words-help.txt" 2>&1 || fail "pelmar-words --help failed"
    [ -s "$work/words-help.txt" ] || fail "pelmar-words --help printed nothing"
fi
# The teacher's window: the program, its menu entry and its icons.
tool_id=org.example.torvik.pelmarwordtool
if [ "$words_built" = 1 ] || [ -e "$root/bin/pelmar-wordtool" ]; then
    [ -x "$root/bin/pelmar-wordtool" ] || fail "no pelmar-wordtool"
    tool_entry=$root/share/applications/$tool_id.desktop
    desktop-file-validate "$tool_entry" || fail "desktop-file-validate $tool_entry"
    grep -qx "Exec=pelmar-wordtool %f" "$tool_entry" || fail "the word tool's entry does not start pelmar-wordtool"
    grep -qx "Name\[ja\]=PelmarTEST 単語ツール" "$tool_entry" || fail "the word tool's entry has no Japanese name"
    for size in 32 48 64 128 256; do
        [ -f "$root/share/icons/hicolor/${size}x$size/apps/$tool_id.png" ] || fail "no ${size}x$size word tool icon"
    done
fi
echo "installed under $root: sample loaded through the dialog, installed sound heard, help shown, closed cleanly"
