// The draw arithmetic, for every size of the part in play and every draw the generator can
// give, against what a draw must offer: the asked pair and the three after it, each on one
// button, the correct one where the draw puts it, and no line outside the list's reach.

#include "DrawArithmetic.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {
void Expect(bool holds, const char *what, int activeLines, int pick, int direction)
{
    if (holds)
        return;
    std::fprintf(stderr, "mismatch: %s (active lines %d, draw %d, direction %d)\n", what, activeLines, pick,
                 direction);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedDataProvider input(data, size);
    // The draw only runs with a line after the header in play.
    const int activeLines = input.ConsumeIntegralInRange<int>(5, INT32_MAX);
    const int direction = input.ConsumeIntegralInRange<int>(-1, 2);
    const int random = input.ConsumeIntegralInRange<int>(0, INT32_MAX);

    const int pairs = ActivePairsOf(activeLines);
    int whole = 0; // pairs counted the long way for small lists, halved for the rest
    if (activeLines < 100000)
        for (int line = 5; line < activeLines; line += 2)
            ++whole;
    else
        whole = int((int64_t(activeLines) - 4) >> 1);
    Expect(pairs == whole, "whole pairs in play", activeLines, 0, direction);

    const int pick = pairs != 0 ? random % pairs : 0;
    const DrawLines lines = DrawPosition(activeLines, pick, direction);
    auto expect = [&](bool holds, const char *what) { Expect(holds, what, activeLines, pick, direction); };

    // The drawn pair stands when its line and the six after it are in play; else the first pair.
    const int64_t drawn = 4 + 2 * int64_t(pick);
    const bool stands = drawn + 6 < activeLines;
    expect(lines.questionLine == (stands ? drawn : 4), "question line");
    expect(lines.questionLine % 2 == 0 && lines.questionLine >= 4, "question on an English line");

    const int side = direction == 1 ? 0 : 1; // the buttons offer English when Japanese is shown
    expect(lines.shownLine == lines.questionLine + 1 - side, "shown line");
    expect(lines.answerLine == lines.questionLine + side, "answer line");

    std::array<int, 4> offered = lines.choiceLines;
    std::sort(offered.begin(), offered.end());
    for (int k = 0; k < 4; ++k)
        expect(offered[size_t(k)] == lines.questionLine + 2 * k + side,
               "the asked pair and the three after it");
    expect(lines.choiceLines[size_t((4 - pick % 4) % 4)] == lines.answerLine, "correct answer on its button");

    // With four whole pairs in play every line read lies in the part in play; an odd count
    // may reach one line further, the first asked line.
    const int64_t lastRead = std::max<int64_t>(lines.shownLine, offered[3]);
    if (pairs >= 4)
        expect(lastRead < int64_t(activeLines) + (activeLines % 2), "a line read outside the part in play");
    return 0;
}
