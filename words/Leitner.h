#pragma once
// The review schedule: six Leitner boxes. A pair enters box 1 when first seen; a right answer
// moves it up one box, any other answer sends it back to box 1, and it falls due a fixed
// number of days after its last answer, more the higher its box.

#include <QDate>

inline constexpr int LeitnerBoxes = 6;

// Days from the last answer to the next review for a pair in box 1 to 6.
int DaysUntilDue(int box);

struct LeitnerCard
{
    int box = 0; // 0: never answered
    QDate last;

    void answer(bool right, const QDate &date);
    QDate due() const { return last.addDays(DaysUntilDue(box)); }
};
