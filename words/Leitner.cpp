#include "Leitner.h"

#include <algorithm>
#include <array>

int DaysUntilDue(int box)
{
    static constexpr std::array<int, LeitnerBoxes> days{1, 2, 4, 7, 15, 30};
    return days.at(std::clamp(box, 1, LeitnerBoxes) - 1);
}

void LeitnerCard::answer(bool right, const QDate &date)
{
    // A first answer finds the pair in box 1, so a first right answer puts it in box 2.
    box = right ? std::min(std::max(box, 1) + 1, LeitnerBoxes) : 1;
    last = date;
}
