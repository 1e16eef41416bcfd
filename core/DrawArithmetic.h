#pragma once
// Where a question comes from in the word list: the pure part of the draw, apart from the
// widgets. Lines 0 to 3 are the header; pair i is line 4 + 2i (English) and 5 + 2i (Japanese).

#include <array>

struct DrawLines
{
    int questionLine;               // English line of the pair asked
    int shownLine;                  // line shown as the question
    std::array<int, 4> choiceLines; // lines on Btn1 to Btn4
    int answerLine;                 // line whose text is the correct choice
};

// Whole pairs in the part of the list still in play.
int ActivePairsOf(int activeLines);

// The drawn pair stands only when it and the three pairs after it lie in the part in play;
// otherwise the question is the first pair. The four candidates are that pair and the three
// after it, rotated by the draw so that the correct one moves between the buttons.
// direction 1 shows the Japanese line and offers English; any other value the reverse.
DrawLines DrawPosition(int activeLines, int pickIndex, int direction);
