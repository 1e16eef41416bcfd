#!/usr/bin/env python3
"""Writes a large answer log for the record benchmarks: Shift-JIS, CR LF line ends, the
quiz's line forms and a summary line after every fifty answers.

usage: make_log_file.py PATH LINES"""

import sys

WORDS = ["apple", "river", "window", "borrow", "expensive", "umbrella", "understand", "station"]
MEANINGS = ["りんご", "川", "窓", "借りる", "高価な", "傘", "理解する", "駅"]
MARKS = ["× ", "○ ", "△ ", ">> "]


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    path, count = sys.argv[1], int(sys.argv[2])
    lines = []
    for i in range(count):
        if i % 51 == 50:
            lines.append(f"花子  80%  50  2026/12/16 大きな問題ファイル")
        else:
            k = i % len(WORDS)
            lines.append(f"{MARKS[i % len(MARKS)]}{WORDS[k]} {i} / {MEANINGS[k]} {i}")
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("cp932"))


if __name__ == "__main__":
    main()
