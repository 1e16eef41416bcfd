#!/usr/bin/env python3
"""Hostile inputs for pelmar-words, each at a given scale: make_word_inputs.py CASE N PATH.

kvtml-entity  a 9-pair KVTML file whose DTD declares a 4,000-character entity, referenced N times
kvtml-entries a KVTML file of N entries, English and Japanese
summary       a record of one line: N times "  1%  1  " (figures that never find their date)
separators    a record of one missed answer whose body holds N separators " / " and no Japanese
rows          a CSV of N rows of 26 bytes, English and Japanese (10,000,000: 260 MB)
field         a CSV of four rows and one field of N bytes
emoji         a CSV of four rows and one line of N emoji (none has a Shift-JIS form)
nameless      a class folder of N records stamped with no name: each its own learner
anki-lt       an Anki export with #html:true and one field of N unclosed '<'
anki-amp      an Anki export with #html:true and one field of N bare '&'
"""
import os
import sys

FOUR = "apple,りんご\ncat,猫\ndog,犬\nbird,鳥\n"


def kvtml_entity(n, out):
    entity = "x" * 4000
    out.write('<?xml version="1.0" encoding="UTF-8"?>\n'.encode())
    out.write(f'<!DOCTYPE kvtml [<!ENTITY big "{entity}">]>\n'.encode())
    out.write(b'<kvtml version="2.0"><identifiers><identifier id="0"/><identifier id="1"/></identifiers>\n<entries>\n')
    per_pair = max(1, n // 9)
    for k in range(9):
        out.write(f'<entry id="{k}"><translation id="0"><text>w{k}'.encode())
        out.write(b"&big;" * per_pair)
        out.write(f'</text></translation><translation id="1"><text>語{k}</text></translation></entry>\n'.encode())
    out.write(b"</entries>\n</kvtml>\n")


def kvtml_entries(n, out):
    out.write(b'<?xml version="1.0" encoding="UTF-8"?>\n<kvtml version="2.0"><identifiers>'
              b'<identifier id="0"/><identifier id="1"/></identifiers>\n<entries>\n')
    for k in range(n):
        out.write(f'<entry id="{k}"><translation id="0"><text>word{k}</text></translation>'
                  f'<translation id="1"><text>意味{k}</text></translation></entry>\n'.encode())
    out.write(b"</entries>\n</kvtml>\n")


def summary(n, out):
    out.write(b"  1%  1  " * n + b"\r\n")


def separators(n, out):
    out.write("× ".encode("cp932") + b" / ".join([b"a"] * (n + 1)) + b"\r\n")


def rows(n, out):
    chunk = []
    for k in range(n):
        chunk.append(f"word{k:07d},意味{k:07d}\n")
        if len(chunk) == 100000:
            out.write("".join(chunk).encode())
            chunk = []
    out.write("".join(chunk).encode())


def field(n, out):
    out.write(FOUR.encode())
    out.write(b"x" * n + ",長い\n".encode())


def emoji(n, out):
    out.write(FOUR.encode())
    out.write(("😀" * n + ",絵文字\n").encode())


def nameless(n, path):
    os.makedirs(path, exist_ok=True)
    for k in range(n):
        with open(os.path.join(path, f"pupil{k:05d}.rec"), "wb") as out:
            out.write("× ".encode("cp932") + f"word{k % 50} / 意味{k % 50}\r\n".encode("cp932"))
            out.write(f"  {k % 101}%  10  2026/12/{k % 28 + 1:02d} Unit {k % 14 + 1}\r\n".encode("cp932"))
def anki(n, out, character):
    out.write("#separator:tab\n#html:true\napple\tりんご\ncat\t猫\ndog\t犬\n".encode())
    out.write((character * n + "\t鳥\n").encode())


CASES = {"kvtml-entity": kvtml_entity, "kvtml-entries": kvtml_entries, "summary": summary, "separators": separators, "rows": rows,
         "field": field, "emoji": emoji, "anki-lt": lambda n, out: anki(n, out, "<"),
         "anki-amp": lambda n, out: anki(n, out, "&")}

if __name__ == "__main__":
    case, n, path = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    if case == "nameless":
        nameless(n, path)
        sys.exit(0)
    with open(path, "wb") as out:
        CASES[case](n, out)
