#include "DrawArithmetic.h"

#include <cstddef>
#include <cstdint>

int ActivePairsOf(int activeLines)
{
    return (activeLines - 4) / 2;
}

DrawLines DrawPosition(int activeLines, int pickIndex, int direction)
{
    // 11, not 12: with an odd count the line just past the part in play is still accepted.
    int questionLine = 2 * pickIndex + 4;
    if (int64_t(activeLines) < 2 * int64_t(pickIndex) + 11)
        questionLine = 4;

    const int side = direction == 1 ? 0 : 1; // which line of each pair the buttons show
    DrawLines lines{};
    lines.questionLine = questionLine;
    lines.shownLine = questionLine + (1 - side);
    for (int k = 0; k < 4; ++k)
        lines.choiceLines[std::size_t(k)] = questionLine + 2 * ((pickIndex + k) % 4) + side;
    lines.answerLine = questionLine + side;
    return lines;
}
