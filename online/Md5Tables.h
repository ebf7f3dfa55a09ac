#pragma once
// The constants of the MD5 block transform (RFC 1321).
#include <cstdint>

// T[i] = floor(2^32 * |sin(i + 1)|), one per step.
extern const std::uint32_t kMd5SineTable[64];
// The left-rotation amounts of the four steps of each round, per round.
extern const int kMd5Shifts[4][4];
