#pragma once
// One pair of a question file: an English line and its Japanese meaning, as bytes.

#include "AnsiString.h"

struct Pair
{
    AnsiString english;
    AnsiString japanese;
    friend bool operator==(const Pair &, const Pair &) = default;
};
