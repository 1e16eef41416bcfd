#pragma once
// The vectorised scanners and decoders each have a plain twin. Normally the widest the
// processor runs is taken; tests and fuzzers hold each width in turn, so that every twin is
// checked on any machine.

enum class FastPath {
    Widest, // AVX2 where the processor has it, else SSE2
    Sse2,   // sixteen bytes at a time
    Plain,  // a byte at a time
};

void HoldFastPath(FastPath path);
FastPath HeldFastPath();
// Whether the processor runs AVX2: Widest is Sse2 without it.
bool HasAvx2();
