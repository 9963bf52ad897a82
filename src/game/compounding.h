#pragma once
// The compounding circle (gmCompound): stones A and then B set into the eight positions of
// the magic in entry SubCursor, their bits in MaskA and MaskB. Drawing and keys are in
// game/menu_screens.h (DrawCompoundScreen, CompoundMenuKey).
#include <cstdint>

// Opens the circle from play or a facility dialog, or closes it.
void ToggleCompoundMenu();
