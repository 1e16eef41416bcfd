#pragma once
// The question file's header as the quiz reads it: the one statement of its rules, used by
// the quiz's load and by pelmar-words, so that what the tool checks is what the quiz does.
// Line 0 is the title, line 1 the font size, line 2 is not read, line 3 the seconds per
// question; the pairs follow.

#include "AnsiString.h"
#include "NumberReading.h"

#include <algorithm>

inline constexpr int HeaderLines = 4;
inline constexpr int MinimumPairs = 4;
inline constexpr int FontLine = 1;
inline constexpr int SecondsLine = 3;
// A font size outside these is not applied.
inline constexpr int FontSizeFrom = 9;
inline constexpr int FontSizeTo = 28;
// Fewer seconds than this mean the fallback.
inline constexpr int SecondsAtLeast = 5;
inline constexpr int FallbackSeconds = 10;
// A list of up to this many lines asks this many questions a round, a longer one more.
inline constexpr int ShortListLines = 104;
inline constexpr int ShortListQuestions = 10;
inline constexpr int LongListQuestions = 50;

// The pairs follow the header two lines each; an unpaired last line is never asked.
inline qsizetype WholePairLines(qsizetype lineCount)
{
    return lineCount < HeaderLines ? lineCount : HeaderLines + (lineCount - HeaderLines) / 2 * 2;
}
inline qsizetype PairCount(qsizetype lineCount)
{
    return (WholePairLines(lineCount) - std::min<qsizetype>(lineCount, HeaderLines)) / 2;
}
inline bool HasUnpairedLast(qsizetype lineCount)
{
    return WholePairLines(lineCount) != lineCount;
}

inline bool FontSizeApplied(int size)
{
    return size >= FontSizeFrom && size <= FontSizeTo;
}

// The seconds per question the quiz plays with, from the number the line starts with.
inline int SecondsPerQuestion(const AnsiString &secondsLine)
{
    const int read = ReadLeadingNumber(secondsLine);
    return read < SecondsAtLeast ? FallbackSeconds : read;
}

inline int QuestionsPerRoundFor(int lineCount)
{
    return lineCount <= ShortListLines ? ShortListQuestions : LongListQuestions;
}
