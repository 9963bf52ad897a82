#pragma once
// The tiled window with its optional bead border and numbers in digit pictures, drawn by
// every menu screen and the message window.
#include <cstdint>

#include "platform/video/surface.h"

void DrawWindowFrame(plat::Surface& Dest, const plat::Surface& Src, int32_t X1, int32_t Y1,
                     int32_t X2, int32_t Y2, bool Border);
// Value with Places + 1 digits, the first at (X, Y), leading zeros drawn. A value that does
// not fit shows its last Places + 1 digits; a negative value shows zeros.
void DrawNumber(plat::Surface& Dest, const plat::Surface& Src, int32_t Value, uint8_t Places,
                int32_t X, int32_t Y);
