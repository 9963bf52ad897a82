#pragma once
// Bitmaps onto surfaces and the display palette from a bitmap's colour table. A bitmap comes
// from a library's resources (by name, without regard to case) or else from a file of that
// name in the current folder.
#include <array>
#include <cstdint>
#include <string>

#include "media/ddraw.h"
#include "platform/module/module.h"
#include "platform/video/bmp.h"

// Stretches the bitmap's rectangle (x, y, dx, dy) (dx, dy 0: to the bitmap's right and bottom
// edge from 0) over the whole surface, matching its colours to displayPalette (nullptr: the
// bitmap's indices are kept). Raises EGameError "Invalid parameters for DDCopyBitmap" for a
// nil surface or bitmap, "GetDC failed for DirectDraw surface" while a canvas holds the
// surface's device context.
void DDCopyBitmap(const SurfacePtr& surface, const plat::Bitmap* bitmap, int32_t x, int32_t y,
                  int32_t dx, int32_t dy, const plat::Palette* displayPalette = nullptr);

// A new off-screen surface holding the bitmap Name: the BITMAP resource of that name in
// module, else the file Name in the current folder; cx, cy 0 give the bitmap's own size,
// otherwise it is stretched to that size. Colours are matched to the palette attached to
// dd's primary surface. Raises "Unable to load bitmap <name>" or "CreateSurface failed".
SurfacePtr LoadBitmapSurface(DirectDrawPtr& dd, const std::string& name, int cx, int cy,
                             plat::ModuleHandle module);

// The 256-entry palette of the bitmap Name (a resource of the program, else the file read at
// its fixed offsets); the 3-3-2 colour cube for an empty name. Raises the file stream's open
// error for a missing file and "DirectDraw.CreatePalette failed".
PalettePtr LoadSurfacePalette(DirectDrawPtr& dd, const std::string& name);

// For each colour-table index of the bitmap, the palette index its pixels become: the same
// index when the two entries hold the same colour, else the nearest palette colour (the first
// of equal distance). Indices past the bitmap's table map to themselves.
std::array<uint8_t, 256> MatchBitmapColors(const plat::Bitmap& bitmap, const plat::Palette& palette);

// The 3-3-2 colour cube the palette starts from.
plat::Palette DefaultPalette332();
