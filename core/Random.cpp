/*
 * Steps one shared 64-bit state and returns its bits 32 to 62.
 */
#include "Random.h"

namespace {
uint64_t state = 0;
}

void SeedRandom(uint32_t seed)
{
    state = seed;
}

int32_t NextRandom()
{
    state = state * 0x0000015A00004E35ull + 1;
    return int32_t((state >> 32) & 0x7FFFFFFF);
}
