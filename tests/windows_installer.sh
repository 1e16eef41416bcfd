#!/usr/bin/env bash
# The Windows installer under Wine, as school IT and a learner meet it: a silent install for the
# user (the default) and one for all users (/ALLUSERS, as administrator), each followed by the
# Start menu entries, Apps & features, "Open with" (without taking .dat), the programs started
# from the installed folder, and the silent uninstall, which must remove every file it put there
# and keep the learner's records and a file the user saved into the folder. Then the portable
# zip, unpacked into a folder with a Japanese name, runs on its own. Each step is timed.
#
# usage: windows_installer.sh SETUP_EXE ZIP
set -uo pipefail
setup=$(realpath "${1:?usage: windows_installer.sh SETUP_EXE ZIP}")
zip=$(realpath "${2:?usage: windows_installer.sh SETUP_EXE ZIP}")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../scripts/wine-session.sh
. "$here/../scripts/wine-session.sh"

work=$(mktemp -d)
trap 'wine_session_end; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
step_start=$SECONDS
step() { echo "--- $1 ($((SECONDS - step_start)) s since the last step)"; step_start=$SECONDS; }
version=$(basename "$setup" | sed -n 's/^PelmarTEST-\(.*\)-setup\.exe$/\1/p')

wine_session_start "$work" || exit 1
step "prefix ready"
local_appdata=$(win_folder LOCALAPPDATA)
appdata=$(win_folder APPDATA)
program_files=$(win_folder ProgramW6432)
common_programs=$(win_folder ProgramData)/Microsoft/Windows/Start\ Menu/Programs

# reg writes in the console's code page.
reg_value() { # KEY NAME: the value's data, or nothing
    wine reg query "$1" /v "$2" 2>/dev/null | iconv -f CP932 -t UTF-8 -c | tr -d '\r' | sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}
reg_default() { # KEY: its default value's data, or nothing
    wine reg query "$1" /ve 2>/dev/null | iconv -f CP932 -t UTF-8 -c | tr -d '\r' | sed -n 's/^ *[^ ]* *REG_SZ *//p' |
        grep -vx '(値の設定なし)\|(value not set)'
}
# A registered command line "PROGRAM" ARGUMENTS run as Explorer would, %1 standing for FILE.
run_command() { # COMMAND [FILE]
    local program arguments
    program=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$1")
    arguments=${1#"\"$program\""}
    arguments=${arguments# }
    [ -n "$program" ] || { echo "not a quoted program: $1" >&2; return 127; }
    case $arguments in
    '"%1"') timeout 120 wine "$program" "${2:?}" ;;
    '') timeout 120 wine "$program" ;;
    *) timeout 120 wine "$program" $arguments ;;
    esac
}
reg_key_exists() { wine reg query "$1" >/dev/null 2>&1; }
reg_has_value() { wine reg query "$1" /v "$2" >/dev/null 2>&1; }

# What the program keeps for the learner in the application data (Qt's AppDataLocation: the
# maker's folder, then the program's name): a record and the lesson 今日の復習 reviews.
records=("$appdata/Torvik/PelmarＴＥＳＴ/records/first-steps.rec" "$appdata/Torvik/PelmarＴＥＳＴ/review-lesson")

# The programs from an installed or unpacked folder: the companion prints its version, the quiz
# opens its window with a sample given as Explorer's "Open with" would, and closes when asked.
check_programs() { # FOLDER (the programs' folder) OPEN_WITH_COMMAND
    local bin=$1 command=$2 out sample
    out=$(timeout 60 wine "$bin/pelmar-words.exe" --version 2>/dev/null | tr -d '\r')
    grep -q "$version" <<<"$out" || fail "pelmar-words.exe --version in $bin printed '$out'"
    sample=$(find "$bin/.." "$bin" -maxdepth 4 -name first-steps.dat -print -quit)
    [ -n "$sample" ] || { fail "no samples beside $bin"; return; }
    run_command "$command" "$(winepath -w "$sample")" >"$work/quiz.log" 2>&1 &
    local quiz=$!
    if wait_for_window pelmartest.exe 60 >/dev/null; then
        step "pelmartest.exe's window is up"
        timeout 30 wine taskkill /im pelmartest.exe >/dev/null 2>&1
        wait $quiz || fail "pelmartest.exe ended badly after closing ($?)"
    else
        fail "no window from: $command"
        cat "$work/quiz.log"
        wine taskkill /f /im pelmartest.exe >/dev/null 2>&1
        wait $quiz
    fi
}

# Each way of installing: its switch, its folder, its registry root, its Start menu.
for mode in user machine; do
    case $mode in
    user) switch=() folder=$local_appdata/Programs/PelmarTEST root=HKCU menu=$appdata/Microsoft/Windows/Start\ Menu/Programs ;;
    machine) switch=(/ALLUSERS) folder=$program_files/PelmarTEST root=HKLM menu=$common_programs ;;
    esac
    uninstall_key="$root\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\PelmarTEST"
    classes="$root\\Software\\Classes"
    echo "=== install for the $mode"

    timeout 300 wine "$setup" /S "${switch[@]}"
    status=$?
    step "silent install ($status)"
    [ $status -eq 0 ] || { fail "$mode: setup /S ended with $status"; continue; }
    quiz=$(find "$folder" -name pelmartest.exe -print -quit 2>/dev/null)
    [ -n "$quiz" ] || { fail "$mode: nothing installed in $folder"; continue; }
    bin=$(dirname "$quiz")
    for exe in pelmartest.exe pelmar-words.exe pelmar-wordtool.exe uninstall.exe platforms/qwindows.dll; do
        [ -f "$bin/$exe" ] || [ -f "$folder/$exe" ] || fail "$mode: $exe not installed"
    done

    for entry in PelmarTEST 今日の復習 "PelmarTEST 単語ツール"; do
        [ -f "$menu/PelmarTEST/$entry.lnk" ] || fail "$mode: no Start menu entry $entry"
    done
    # A shortcut keeps its arguments as UTF-16.
    iconv -f UTF-16LE -t UTF-8 -c <"$menu/PelmarTEST/今日の復習.lnk" 2>/dev/null | grep -qa -- --daily-review ||
        fail "$mode: 今日の復習 does not pass --daily-review"

    [ "$(reg_value "$uninstall_key" DisplayName)" = PelmarTEST ] || fail "$mode: Apps & features has no PelmarTEST"
    [ "$(reg_value "$uninstall_key" DisplayVersion)" = "$version" ] || fail "$mode: DisplayVersion is not $version"
    for name in Publisher DisplayIcon EstimatedSize UninstallString QuietUninstallString; do
        [ -n "$(reg_value "$uninstall_key" $name)" ] || fail "$mode: no $name in Apps & features"
    done
    quiet=$(reg_value "$uninstall_key" QuietUninstallString)
    reg_has_value "$classes\\.dat\\OpenWithProgids" PelmarTEST.QuestionFile || fail "$mode: .dat does not list PelmarTEST.QuestionFile"
    reg_key_exists "$classes\\PelmarTEST.QuestionFile\\shell\\open\\command" || fail "$mode: PelmarTEST.QuestionFile opens nothing"
    reg_has_value "$classes\\Applications\\pelmartest.exe\\SupportedTypes" .dat || fail "$mode: pelmartest.exe does not list .dat"
    [ -z "$(reg_default "$classes\\.dat")" ] || fail "$mode: the installer made itself the default program for .dat"
    open_with=$(reg_default "$classes\\Applications\\pelmartest.exe\\shell\\open\\command")
    [ -n "$open_with" ] || fail "$mode: no open command under Applications\\pelmartest.exe"

    check_programs "$bin" "${open_with:-\"$(winepath -w "$quiz")\" \"%1\"}"

    # What the uninstaller must leave: the learner's records and a file saved into the folder.
    for record in "${records[@]}"; do
        mkdir -p "$(dirname "$record")"
        printf 'keep me\r\n' >"$record"
    done
    mine=$(dirname "$(find "$folder" -name first-steps.dat -print -quit)")/my-words.dat
    printf 'mine\r\n' >"$mine"
    [ -n "$quiet" ] || quiet="\"$(winepath -w "$folder/uninstall.exe")\" /S"
    # The uninstaller runs on from a copy of itself: the prefix's end is the uninstall's end.
    run_command "$quiet"
    timeout 120 wineserver -w
    step "silent uninstall"
    left=$(cd "$folder" 2>/dev/null && find . -type f | sort)
    [ "$left" = "./${mine#"$folder"/}" ] || fail "$mode: the uninstaller left or took: $(tr '\n' ' ' <<<"$left")"
    [ -e "$menu/PelmarTEST" ] && fail "$mode: the Start menu folder is still there"
    reg_key_exists "$uninstall_key" && fail "$mode: still in Apps & features"
    reg_key_exists "$classes\\Applications\\pelmartest.exe" && fail "$mode: Open with is still registered"
    reg_key_exists "$classes\\PelmarTEST.QuestionFile" && fail "$mode: the question file type is still registered"
    for record in "${records[@]}"; do
        [ "$(cat "$record" 2>/dev/null)" = $'keep me\r' ] || fail "$mode: the uninstaller touched $record"
    done
    rm -rf "$folder"
done

echo "=== the portable folder"
portable=$work/USBメモリ
mkdir -p "$portable"
unzip -q "$zip" -d "$portable"
quiz=$(find "$portable" -name pelmartest.exe -print -quit)
if [ -n "$quiz" ]; then
    check_programs "$(dirname "$quiz")" "\"$(winepath -w "$quiz")\" \"%1\""
else
    fail "no pelmartest.exe in $zip"
fi
step "the portable folder"

echo "--- $SECONDS s in all"
[ $failures -eq 0 ] || { echo "$failures failures"; exit 1; }
echo "PASS"
