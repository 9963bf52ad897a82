#pragma once
// The room's bouncing hazard (actor slot actHazard): started on room entry, moved once a
// frame as it is drawn, and carrying the player along while it touches him.
#include <cstdint>

// The hazard's Extra while it touches the player.
constexpr uint8_t CarryFlag = 10;

// HazardType 1 runs along row Pos, 2 along column Pos (in cells of 16 pixels).
void StartHazard(uint8_t Pos, uint8_t HazardType);
void MoveHazard();
