/*
 * Handles the house places of the town: which place a column belongs to, whether a shape fits
 * there, and the writing and removal of its cells. StampHouse and ClearHouse both refuse a place
 * that fails HousePlaceOnMap, and both write through SetRoomCell. UpdateBuildCursor follows the
 * player and limits where the anchor of a pending house can go.
 */
#include "game/town_houses.h"

#include "game/game_state.h"

namespace {

constexpr uint8_t kHouseBody = 240, kDoor = 11, kGround = 3, kAnchorBase = 241;
constexpr int kTownHouseColumn = 3;

// Body and door of a kind, relative to the anchor: first and last column, first and last row.
struct TShape {
  int BodyC0, BodyC1, BodyR0, BodyR1, DoorC0, DoorC1, DoorRow;
};
constexpr TShape kShapes[2] = {
    {2, 9, 5, 9, 4, 6, 9},    // wooden: 8 x 5, door of 3
    {2, 8, 3, 11, 4, 7, 11},  // stone: 7 x 9, door of 4
};
// The removal covers either shape: columns +2..+9, rows +3..+11, and the anchor.
constexpr int kClearC0 = 2, kClearC1 = 9, kClearR0 = 3, kClearR1 = 11;

void Cell(uint8_t room, int column, int row, uint8_t code) {
  Game().SetRoomCell(room, column, row, code);
}

}  // namespace

bool HousePlaceOnMap(int CellX, int CellY) {
  // Tested with the far corner of the clearing block, which covers both shapes, so a place
  // accepted for one kind also suits the other and the later removal.
  return CellX >= 0 && CellY >= 0 && CellX + kClearC1 <= kRoomColumns - 2 && CellY + kClearR1 <= kRoomRows - 2;
}

void ClearHouse(uint8_t Room, uint16_t CellX, uint16_t CellY) {
  if (Room >= kMaxRooms || !HousePlaceOnMap(CellX, CellY)) return;
  Cell(Room, CellX, CellY, kGround);
  for (int c = kClearC0; c <= kClearC1; ++c)
    for (int r = kClearR0; r <= kClearR1; ++r) Cell(Room, CellX + c, CellY + r, kGround);
}

uint8_t HouseIndexAt(int Column) {
  const TGameState& g = Game();
  if (g.Area != 0 || g.RoomX != kTownHouseColumn || g.RoomY > 2) return kNoHouse;
  // Two places a room, split after column 19: RoomY 1 with column 25 gives 1 * 2 + 1 = 3.
  return static_cast<uint8_t>(g.RoomY * 2 + (Column > 19 ? 1 : 0));
}

bool StampHouse(uint8_t Room, uint8_t Kind, uint16_t CellX, uint16_t CellY) {
  if (Room >= kMaxRooms || (Kind != 1 && Kind != 2) || !HousePlaceOnMap(CellX, CellY)) return false;
  const TShape& s = kShapes[Kind - 1];
  // The anchor cell tells the kind: 242 for a wooden house, 243 for a stone one.
  Cell(Room, CellX, CellY, static_cast<uint8_t>(Kind + kAnchorBase));
  for (int c = s.BodyC0; c <= s.BodyC1; ++c)
    for (int r = s.BodyR0; r <= s.BodyR1; ++r) Cell(Room, CellX + c, CellY + r, kHouseBody);
  // Written after the body, because the door replaces part of its bottom row.
  for (int c = s.DoorC0; c <= s.DoorC1; ++c) Cell(Room, CellX + c, CellY + s.DoorRow, kDoor);
  return true;
}

void UpdateBuildCursor() {
  TGameState& g = Game();
  TActorRec& cursor = g.ActorTable[actBuildCursor];
  if (g.Area != 0 || g.RoomX != kTownHouseColumn || g.RoomY > 2 || g.PendingHouseKind() == 0) {
    cursor.State = 0;
    return;
  }
  const TActorRec& me = g.ActorTable[actPlayer];
  cursor.State = 1;
  cursor.Frame = kBuildCursorFrame;
  cursor.X = me.X;
  cursor.Y = me.Y;
  cursor.DX = 0;
  cursor.DY = 0;
  // Keeps the anchor at column 3 or less, or in columns 20 to 26, and at row 8 or above: X 200
  // goes back to 48, which is column 3.
  if (cursor.X > 48 && cursor.X < 320) cursor.X = 48;
  if (cursor.X > 416) cursor.X = 416;
  if (cursor.Y > 128) cursor.Y = 128;
}

