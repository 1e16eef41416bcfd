#!/usr/bin/env python3
"""Writes a large question file for the load benchmark: Shift-JIS, CR LF line ends.

usage: make_question_file.py PATH [PAIRS]   (PAIRS defaults to 1,000,000)"""

import sys

WORDS = ["apple", "river", "window", "borrow", "expensive", "umbrella", "understand", "station"]
MEANINGS = ["りんご", "川", "窓", "借りる", "高価な", "傘", "理解する", "駅"]


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    path = sys.argv[1]
    pairs = int(sys.argv[2]) if len(sys.argv) == 3 else 1_000_000
    lines = ["大きな問題ファイル", "14", f"{pairs} 組", "10"]
    for i in range(pairs):
        lines.append(f"{WORDS[i % len(WORDS)]} {i}")
        lines.append(f"{MEANINGS[i % len(MEANINGS)]} {i}")
    with open(path, "wb") as out:
        out.write("".join(line + "\r\n" for line in lines).encode("cp932"))
    print(f"{path}: {pairs} pairs")


if __name__ == "__main__":
    main()
