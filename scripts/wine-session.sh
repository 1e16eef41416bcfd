# shellcheck shell=bash
# Sourced by the scripts that run the Windows programs under Wine: one private X display and
# one fresh Wine prefix for the run, in a Japanese locale, with the faces the program asks for
# mapped to the host's Japanese faces.
#   wine_session_start FOLDER    exports DISPLAY, WINEPREFIX, LANG; makes the prefix in FOLDER
#   wine_session_end             ends the prefix's processes and the display
#   win_folder NAME              the Unix path of a Windows folder variable (LOCALAPPDATA, ...)
#   wait_for_window CLASS [S]    the first visible window of a program (Wine's class is the
#                                .exe's name), waiting up to S seconds (30)

wine_session_start() {
    local folder=$1 display_file
    mkdir -p "$folder"
    display_file=$folder/display
    : >"$display_file"
    Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$display_file" 2>"$folder/xvfb.log" &
    wine_session_xvfb=$!
    for _ in $(seq 100); do [ -s "$display_file" ] && break; sleep 0.1; done
    [ -s "$display_file" ] || { echo "wine-session: Xvfb did not start" >&2; return 1; }
    DISPLAY=:$(head -n1 "$display_file")
    export DISPLAY
    export WINEPREFIX=$folder/prefix WINEDEBUG=-all LANG=ja_JP.UTF-8 LC_ALL=ja_JP.UTF-8
    # No Mono or Gecko: nothing here needs them, and their download prompts would wait.
    export WINEDLLOVERRIDES="mscoree,mshtml="
    # With the display up: a prefix made without one misbehaves later.
    timeout 180 wineboot -i >"$folder/wineboot.log" 2>&1 || { echo "wine-session: wineboot failed" >&2; return 1; }
    local face
    {
        printf '\xff\xfe' # regedit's files are UTF-16 with a byte order mark
        {
            printf 'Windows Registry Editor Version 5.00\r\n\r\n'
            printf '[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]\r\n'
            for face in "ＭＳ Ｐゴシック" "MS PGothic" "MS UI Gothic" "Meiryo UI" "Yu Gothic UI"; do
                printf '"%s"="VL PGothic"\r\n' "$face"
            done
            for face in "ＭＳ ゴシック" "MS Gothic"; do
                printf '"%s"="VL Gothic"\r\n' "$face"
            done
        } | iconv -f UTF-8 -t UTF-16LE
    } >"$folder/fonts.reg"
    timeout 60 wine regedit /S "$(winepath -w "$folder/fonts.reg")" >/dev/null 2>&1
    timeout 60 wineserver -w
}

wine_session_end() {
    wineserver -k 2>/dev/null
    [ -n "${wine_session_xvfb:-}" ] && kill "$wine_session_xvfb" 2>/dev/null
    wait "${wine_session_xvfb:-}" 2>/dev/null
    return 0
}

win_folder() {
    winepath -u "$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')"
}

wait_for_window() {
    local id
    for _ in $(seq $((${2:-30} * 5))); do
        id=$(xdotool search --onlyvisible --class "$1" 2>/dev/null | head -n1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.2
    done
    return 1
}
