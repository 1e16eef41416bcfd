#pragma once
// The program's one pseudo-random generator: a 64-bit linear congruential state, seeded once
// at start-up from the time, drawn only by the question draw.

#include <cstdint>

void SeedRandom(uint32_t seed);
// 0 to 2,147,483,647.
int32_t NextRandom();
