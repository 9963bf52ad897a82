#pragma once
// The players' houses in the town (network play): the build cursor, building, demolishing,
// the house table with its file, the house shapes in the town rooms, and the rest inside.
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
// Records house House in HouseTable and saves the house file; stamps it into (or, with Kind
// 99, clears it from) the town map unless ReceivedOnly. House data from the file or a peer that
// names no house place (above 5), no kind (1, 2, 99) or a shape off the map is ignored (false).
bool SetHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t Owner, uint8_t House, bool ReceivedOnly);
// Removes house House (sold back or hit by a spell) and tells the other players.
void DemolishHouse(uint8_t House);

// Per play frame: the cursor that places a house being built.
void UpdateBuildCursor();
// Places the bought house at the build cursor.
void BuildHouse();
// A rest cell inside a house: the inn's rest for nothing.
void HouseRest();
