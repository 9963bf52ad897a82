#pragma once
// The players' houses in the town (network play): their keys and kinds, the house places and
// shapes in the town rooms, and the cursor that places a house being built.
#include <cstdint>

constexpr uint8_t kHouseDemolished = 99;  // the Kind of a removed house (and of its message)
constexpr uint8_t kMasterKey0 = 17;       // master key of house h: 17 + h
constexpr uint8_t kDuplicateKey0 = 200;   // duplicate key of house h: 200 + h
constexpr uint8_t kNoHouse = 255;
constexpr int kBuildCursorFrame = 62;

// The house place of the current town room for map column Column (20 and right: the right
// half), or 255 where no house can stand (any room but column 3, rows 0..2, of the town).
uint8_t HouseIndexAt(int Column);

// Writes the shape of a house of Kind (1 wooden, 2 stone) into 0-based town room Room, its
// anchor at (CellX, CellY), through TGameState::SetRoomCell (as a demolition does), so the
// overlay blits follow. A kind, room or place whose shape would leave the room's shown
// cells writes nothing (false).
bool StampHouse(uint8_t Room, uint8_t Kind, uint16_t CellX, uint16_t CellY);
// Whether a house anchored at (CellX, CellY) keeps its cells on the room's shown cells.
bool HousePlaceOnMap(int CellX, int CellY);
// Ground (code 3) over the anchor and the block either shape takes.
void ClearHouse(uint8_t Room, uint16_t CellX, uint16_t CellY);
// Per play frame: the cursor that places a house being built.
void UpdateBuildCursor();
