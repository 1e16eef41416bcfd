#pragma once
// One pair of a question file: an English line and its Japanese meaning, as bytes.

#include "AnsiString.h"

struct Pair
{
    AnsiString english;
    AnsiString japanese;
    friend bool operator==(const Pair &, const Pair &) = default;
};

// One pair as one key, for sets and lookups: its two lines with a line break between, which
// neither line can hold.
inline AnsiString PairKey(const Pair &pair)
{
    return pair.english + '\n' + pair.japanese;
}
