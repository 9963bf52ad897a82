#pragma once
// The compounding circle (gmCompound): stones A and then B set into the eight positions of
// the magic in entry SubCursor, their bits in MaskA and MaskB. Drawing and keys are in
// game/menu_screens.h (DrawCompoundScreen, CompoundMenuKey).
#include <cstdint>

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
