#pragma once
// `make --shuffle`: the pairs in an order drawn from a seed, the same order for the same seed
// on every machine. The quiz draws a question's three other choices from the pairs next to
// it, so no meaning is placed within four pairs of the same meaning where the list allows.

#include "QuestionFile.h"

struct ShuffledPairs
{
    QList<Pair> pairs;
    int stillNear = 0; // pairs left within four of their meaning: the list had too many of it
};

ShuffledPairs ShufflePairs(const QList<Pair> &pairs, quint32 seed);
