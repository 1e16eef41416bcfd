#!/usr/bin/env python3
# The record behind docs/progress-500-rounds.png: one learner's 500 rounds, five lessons over
# 44 weeks, half of them review mornings kept by the quiz without a name.
# usage: scripts/progress-500-rounds.py OUT.rec && pelmar-words progress OUT.rec -o docs/progress-500-rounds.png
import sys, random, datetime
random.seed(3)
out = []
day = datetime.date(2026, 5, 11)
rounds = 0
skill = {k: random.randint(30, 50) for k in range(1, 6)}
while rounds < 500:
    lesson = 1 + (rounds // 100)
    for _ in range(random.choice([1, 2, 2, 3])):
        if rounds >= 500: break
        k = min(5, lesson)
        skill[k] = min(100, skill[k] + random.randint(0, 4))
        pct = max(0, min(100, skill[k] + random.randint(-15, 10)))
        if random.random() < 0.5:
            title = "復習 %s Lesson %d" % (day.isoformat(), k)
            out.append("  %d%%  %d  %s %s\r\n" % (pct, random.randint(3, 8), day.isoformat(), title))
        else:
            out.append("Hana  %d%%  20  %s Lesson %d\r\n" % (pct, day.strftime("%Y/%m/%d"), k))
        rounds += 1
    day += datetime.timedelta(days=random.choice([1, 1, 1, 2]))
open(sys.argv[1], "wb").write("".join(out).encode("cp932"))
