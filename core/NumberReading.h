#pragma once
// How a question file's header lines 1 (font size) and 3 (seconds) are read as numbers.

#include "AnsiString.h"

// Leading ASCII white space, an optional sign, then ASCII digits up to the first other byte;
// whatever follows is ignored. A line that does not start that way reads as 0, and so do
// full-width digits. A value beyond 32 bits stops at the largest value of its sign.
int ReadLeadingNumber(const AnsiString &line);
