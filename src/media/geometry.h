#pragma once
// Small geometry routines of the game's rules: touch windows between two positions, a step
// toward a value, integer powers.
#include <cstdint>

// (x1, y1) lies within the touch window of (x2, y2): both differences in -28 .. 12,
// exclusive.
bool HitWindow(int32_t x1, int32_t x2, int32_t y1, int32_t y2);
// Both differences x1 - x2 and y1 - y2 lie strictly between lo and hi.
bool InWindow(int32_t x1, int32_t x2, int32_t y1, int32_t y2, int32_t lo, int32_t hi);
// c when a > b, -c when a < b, 0 when they are equal.
int32_t StepToward(uint8_t a, uint8_t b, uint8_t c);
// a to the power n (1 for n <= 0), wrapping round in 32 bits.
int32_t IntPower(int32_t a, int32_t n);
