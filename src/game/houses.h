#pragma once
// The players' houses in the town: their shapes in the town rooms, the build cursor and
// the rest in the house. Filled in by the facilities issue.
#include <cstdint>

// Writes the shape of a house of Kind (1 wooden, 2 stone) into 0-based town room Room,
// through TGameState::SetRoomCell (as a demolition must), so the overlay blits follow.
void StampHouse(uint8_t Room, uint8_t Kind, uint16_t CellX, uint16_t CellY);
// Per play frame: the cursor that places a house being built.
void UpdateBuildCursor();
// A rest cell inside a house.
void HouseRest();

// Places the bought house at the build cursor.
void BuildHouse();
