#!/usr/bin/env bash
# Photographs the teacher's window on a virtual display: its first tab with an Excel list of
# our own (header row, English in the second column, two problems beside their pairs) and its
# second tab with a small class's records; then a list with a 品詞 column before its meanings,
# and a workbook of lessons with its sheet list open.
# usage: scripts/wordtool-screenshots.sh BUILD_DIR  (pictures go to docs/)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}
case $build in /*) ;; *) build="$here/$build" ;; esac
out="$here/docs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
python3 - "$work" <<'PY'
import os, sys
work = sys.argv[1]
rows = [("日本語", "英語"), ("りんご", "apple"), ("本", "book"), ("猫", "cat"), ("犬", "dog"),
        ("", "egg"), ("魚", "fish"), ("りんご", "apple pie"), ("帽子", "hat"), ("島", "island")]
with open(os.path.join(work, "第3課.csv"), "wb") as f:
    f.write("".join("%s,%s\r\n" % row for row in rows).encode("cp932"))
os.mkdir(os.path.join(work, "records"))
def stamp(name, percent, date, title):
    return "%s  %d%%  10  %s %s" % (name, percent, date, title)
learners = {
    # Her mornings of 今日の復習 in the same record: no name, her lesson's review rounds.
    "aoki": [stamp("青木 花", 70, "2026/12/01", "第3課"), stamp("青木 花", 90, "2026/12/08", "第3課"),
             stamp("青木 花", 80, "2026/12/09", "第4課"), "○ dog / 犬", stamp("", 100, "2026-12-10", "復習 2026-12-10 第3課"),
             "× egg / 卵", stamp("", 50, "2026-12-11", "復習 2026-12-11 第3課")],
    "ito-1": [stamp("Ito Ken", 60, "2026/12/01", "第3課")],
    "ito-2": [stamp("ITO KEN", 90, "2026/12/08", "第4課")],
    "sato-1": ["× dog / 犬", "× egg / 卵", stamp("佐藤 健", 60, "2026/12/01", "第3課")],
    "sato-2": ["× fish / 魚", stamp("佐藤健", 70, "2026/12/08", "第4課")],
    "tanaka": ["△ hat / 帽子", "× dog / 犬", stamp("田中 美緒", 80, "2026/12/02", "第3課"),
               stamp("田中 美緒", 100, "2026/12/09", "第4課")],
}
for name, lines in learners.items():
    with open(os.path.join(work, "records", name + ".rec"), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp932"))
PY
# Dates as a Japanese desktop writes them.
LANG=ja_JP.UTF-8 xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -euo pipefail
    program=$1; out=$2; work=$3
    "$program" "$work/第3課.csv" & pid=$!
    trap "kill $pid 2>/dev/null || true" EXIT
    for _ in $(seq 100); do
        id=$(xdotool search --name "単語ツール" 2>/dev/null | head -n1 || true)
        [ -n "$id" ] && break
        sleep 0.1
    done
    [ -n "$id" ] || { echo "no window" >&2; exit 1; }
    xdotool windowmove "$id" 0 0
    shoot() { sleep 1; import -window "$1" "$out/$2.png"; echo "$out/$2.png"; }
    xdotool windowfocus --sync "$id" key alt+h   # the first row names the columns
    sleep 0.5
    xdotool key alt+e Down Down                  # English: column 2
    xdotool key alt+j Down                       # Japanese: column 1
    shoot "$id" wordtool-make
    xdotool key alt+2 alt+o
    sleep 1.5
    xdotool type --delay 20 "$work/records"
    xdotool key Return
    sleep 1
    xdotool windowfocus --sync "$id"
    shoot "$id" wordtool-class
' _ "$build/words/pelmar-wordtool" "$out" "$work"

# A list whose 品詞 column stands before the meaning, taken by its headings; then a workbook of
# three lessons with its sheet list open (Debian's python3-openpyxl).
/usr/bin/python3 - "$work" <<'PY'
import os, sys, openpyxl
work = sys.argv[1]
rows = [("No.", "英語", "品詞", "日本語"), (1, "apple", "名詞", "りんご"), (2, "book", "名詞", "本"),
        (3, "study", "動詞", "勉強する"), (4, "run", "動詞", "走る"), (5, "happy", "形容詞", "幸せな"),
        (6, "quickly", "副詞", "速く"), (7, "teacher", "名詞", ""), (8, "write", "動詞", "書く")]
with open(os.path.join(work, "第5課.csv"), "wb") as f:
    f.write("".join(",".join(str(cell) for cell in row) + "\r\n" for row in rows).encode("cp932"))
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Lesson 1"
for row in [("英語", "日本語"), ("apple", "りんご"), ("book", "本"), ("cat", "猫"), ("dog", "犬")]:
    sheet.append(row)
for title in ("Lesson 2", "Lesson 3"):
    sheet = book.create_sheet(title)
    for row in [("英語", "品詞", "日本語"), ("egg", "名詞", "卵"), ("fly", "動詞", "飛ぶ"),
                ("go", "動詞", "行く"), ("hat", "名詞", "帽子")]:
        sheet.append(row)
book.save(os.path.join(work, "lessons.xlsx"))
PY
LANG=ja_JP.UTF-8 xvfb-run -a -s "-screen 0 1280x800x24" bash -c '
    set -euo pipefail
    program=$1; out=$2; work=$3
    shot() {
        "$program" "$1" & pid=$!
        for _ in $(seq 100); do
            id=$(xdotool search --name "単語ツール" 2>/dev/null | head -n1 || true)
            [ -n "$id" ] && break
            sleep 0.1
        done
        [ -n "$id" ] || { echo "no window" >&2; exit 1; }
        xdotool windowmove "$id" 0 0
        sleep 1.5
        xdotool windowfocus --sync "$id"
        [ -z "$3" ] || { xdotool key $3; sleep 1; }
        import -window root -crop 900x680+0+0 "$out/$2.png"; echo "$out/$2.png"
        kill $pid; wait $pid 2>/dev/null || true
    }
    shot "$work/第5課.csv" wordtool-columns "alt+e alt+Down"
    shot "$work/lessons.xlsx" wordtool-sheets "alt+w alt+Down"
' _ "$build/words/pelmar-wordtool" "$out" "$work"
