#!/usr/bin/env python3
"""Prints the table of `make bench` from one run's figures: the start-up times of the
program (also with --speak beside a silent speech daemon), of the bare window and of the
Japanese reference window, and Google Benchmark's JSON output of bench_pelmar.

usage: report.py STARTUP_FILE BENCH_JSON [BENCH_JSON ...]"""

import json
import statistics
import sys


def load(paths):
    runs = {}
    for path in paths:
        with open(path) as f:
            for b in json.load(f)["benchmarks"]:
                runs[b["name"].split("/iterations")[0].split("/min_time")[0]] = b
    return runs


def ms(b):
    """A case's mean time per iteration in milliseconds."""
    scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[b["time_unit"]]
    return b["real_time"] * scale


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    startup = {"program": [], "bare": [], "japanese": [], "speak": []}
    with open(sys.argv[1]) as f:
        for line in f:
            who, figure = line.split()
            startup[who].append(float(figure))
    runs = load(sys.argv[2:])
    rows = []

    def row(what, figure, unit, reference=None, goal_ratio=None, goal=None, goal_text=""):
        ratio = figure / reference if reference else None
        met = (ratio <= goal_ratio) if goal_ratio is not None else (figure <= goal)
        rows.append((what, f"{figure:.3g} {unit}", f"{reference:.3g} {unit}" if reference else "—",
                     f"{ratio:.2f}×" if ratio is not None else "—", goal_text, "yes" if met else "NO"))

    p, b = statistics.median(startup["program"]), statistics.median(startup["bare"])
    row("start-up until the main window is mapped (median of %d)" % len(startup["program"]),
        p, "ms", b, goal_ratio=1.2, goal_text="≤ 1.2× a bare Qt window")
    # The floor: any Qt Widgets window with this menu bar and these captions in Japanese.
    j = statistics.median(startup["japanese"])
    row("  the same, against a Qt window with the program's menu bar and captions in its face",
        p, "ms", j, goal_ratio=1.2, goal_text="≤ 1.2× that window")
    rows.append(("  that window itself, against the bare Qt window", f"{j:.3g} ms", f"{b:.3g} ms",
                 f"{j / b:.2f}×", "(the floor for Japanese text)", "—"))
    row("  with --speak beside a speech daemon that never answers, against without",
        statistics.median(startup["speak"]), "ms", p, goal_ratio=1.2, goal_text="≤ 1.2× without")
    first = runs["FirstAnswer"]
    row("the first answer of a run, against the answers after it (median; p99 %.3g ms)"
        % first["others_p99"], first["first"], "ms", first["others_median"], goal=first["others_p99"],
        goal_text="≤ the others' 99th percentile")
    row("load of 1,000,000 pairs, the program's own work, against `wc -l`",
        ms(runs["ProgramLoad/1000000"]), "ms", ms(runs["WcLines/1000000"]), goal_ratio=3,
        goal_text="≤ 3×")
    mem = runs["LoadMemory"]["peak_rise_per_file"]
    rows.append(("memory added by that load (peak), against the file's size", f"{mem:.2f}× the file", "the file",
                 f"{mem:.2f}×", "≤ 1.4×", "yes" if mem <= 1.4 else "NO"))
    dialog = runs["LoadWithDialog"]
    row("load of 100,000 pairs through &Load, dialog included (first of the run)", dialog["first"], "ms",
        goal=30, goal_text="≤ 30 ms")
    row("  the same, later loads (median)", dialog["later_median"], "ms", goal=30, goal_text="≤ 30 ms")
    row("  each later file dialog until it is painted (median)", dialog["later_show_median"], "ms", goal=15,
        goal_text="≤ 15 ms")
    answer100k = runs["Answer/100000"]
    row("a click on a choice until the next question is painted, 100,000 pairs: median (until the "
        "click is handled: %.3g ms)" % answer100k["handler_median"],
        answer100k["median"], "ms", goal=0.5, goal_text="≤ 0.5 ms")
    row("  99th percentile", answer100k["p99"], "ms", goal=3, goal_text="≤ 3 ms")
    row("the same, 1,000,000 pairs: median", runs["Answer/1000000"]["median"], "ms", goal=1,
        goal_text="≤ 1 ms")
    row("saving a log of 1,000,000 lines", ms(runs["SaveLog/1000000"]), "ms", goal=150, goal_text="≤ 150 ms")
    row("opening a record file of 100,000 lines, until painted", ms(runs["OpenRecord/100000"]), "ms", goal=60,
        goal_text="≤ 60 ms")
    row("opening a record file of 1,000,000 lines, until painted", ms(runs["OpenRecord/1000000"]), "ms",
        goal=600, goal_text="≤ 600 ms")
    append = runs["LogAppend/100000"]
    row("one log append, result window shown, 100,000 lines in the log", append["append_us"], "µs", goal=50,
        goal_text="≤ 50 µs")
    row("  its paint", append["paint"], "ms", goal=0.5, goal_text="≤ 0.5 ms")

    print("| what | figure | reference, same run | ratio | goal | met? |")
    print("|---|---|---|---|---|---|")
    for r in rows:
        print("| " + " | ".join(r) + " |")

    # How each cost grows. A whole-file cost is compared per line (1.0 is linear); a cost
    # of one action is compared as it is (1.0 is no growth with the list or log).
    print()
    print("| growth, 10k → 100k → 1M | 10k | 100k | 1M | at 1M against 10k |")
    print("|---|---|---|---|---|")
    for name, label, pick, per_line in [
        ("ListLoad", "word list load (ms)", ms, True), ("WcLines", "`wc -l` (ms)", ms, True),
        ("ProgramLoad", "the program's load (ms)", ms, True), ("SaveLog", "log save (ms)", ms, True),
        ("OpenRecord", "record open (ms)", ms, True),
        ("Answer", "one answer, median (ms)", lambda b: b["median"], False),
        ("LogAppend", "one log append, median (µs)", lambda b: b["append_us"], False),
        ("LogAppend", "its paint, median (ms)", lambda b: b["paint"], False),
    ]:
        figures = [pick(runs[f"{name}/{n}"]) for n in (10000, 100000, 1000000)]
        growth = figures[2] / figures[0] / (100 if per_line else 1)
        print(f"| {label} | " + " | ".join(f"{x:.3g}" for x in figures) +
              f" | {growth:.2f}× {'per line' if per_line else 'per action'} |")

if __name__ == "__main__":
    main()
