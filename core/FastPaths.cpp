/*
 * Keeps the held width in one atomic for the whole process, and asks the processor about AVX2 only
 * once.
 */
#include "FastPaths.h"

#include <atomic>

namespace {
std::atomic<FastPath> held{FastPath::Widest};
}

void HoldFastPath(FastPath path)
{
    held.store(path, std::memory_order_relaxed);
}

FastPath HeldFastPath()
{
    return held.load(std::memory_order_relaxed);
}

bool HasAvx2()
{
#if defined(__x86_64__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}
