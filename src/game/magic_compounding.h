#pragma once
// The compounding circle (gmCompound): stones A and then B set into the eight positions of
// the magic in entry SubCursor, their bits in MaskA and MaskB.
#include <cstdint>

#include "platform/video/surface.h"

constexpr int kStonePositions = 8;  // 0..7; MenuCursor 8 is the exit mark
constexpr int kCompoundExit = 8;

struct TStonePos {
  uint8_t X, Y;
};
// Each position's picture relative to the circle's corner (272, 176); entry 8 the exit.
extern const TStonePos StonePositions[kCompoundExit + 1];

// Opens the circle from play or a facility dialog, or closes it.
void ToggleCompoundMenu();
// Which 0 a stone A, 1 a stone B at position MenuCursor of entry SubCursor; then the herb
// cost is worked out anew.
void PutStone(uint8_t Which);

void DrawCompoundScreen(plat::Surface& Dest, const plat::Surface& Src, uint8_t Cursor);
// Key 0 up, 1 left, 2 right, 3 down, 4 confirm, 5 cancel.
void CompoundMenuKey(uint8_t Key);
