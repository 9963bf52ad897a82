#pragma once
// A small synthetic world for the movement tests: a 2 x 2 room grid of open floor,
// the player standing in room (0, 0), free play, no form.
#include <cstring>

#include "game/game_state.h"
#include "game/player_move.h"

namespace movetest {

constexpr uint8_t kFloor = 1;
constexpr uint8_t kWall = 200;
constexpr uint8_t kLimit = 127;

inline void SetCell(int room1, int col, int row, uint8_t code) {
  RoomBuffer[RoomCellIndex(room1 - 1, col, row)] = code;
}

inline void FillRoom(int room1, uint8_t code) {
  for (int c = 0; c < 39; ++c)
    for (int r = 0; r < 29; ++r) SetCell(room1, c, r, code);
}

// The screen position whose player cell is (col, row).
inline int XOfCol(int col) { return 8 + 16 * col; }
inline int YOfRow(int row) { return 8 + 16 * row; }

inline void ResetWorld() {
  std::memset(RoomBuffer, 0, sizeof(RoomBuffer));
  std::memset(RoomGrid, 0, sizeof(RoomGrid));
  std::memset(RoomHazards, 0, sizeof(RoomHazards));
  std::memset(ActorTable, 0, sizeof(ActorTable));
  std::memset(GameFlags, 0, sizeof(GameFlags));
  std::memset(&PlayerData, 0, sizeof(PlayerData));
  for (int room = 1; room <= 4; ++room) FillRoom(room, kFloor);
  RoomGrid[0][0] = 1;
  RoomGrid[1][0] = 2;
  RoomGrid[0][1] = 3;
  RoomGrid[1][1] = 4;
  GridWidth = 2;
  GridHeight = 2;
  WallLimit = kLimit;
  RoomX = 0;
  RoomY = 0;
  Area = 0;
  GameMode = gmPlay;
  StandAlone = 1;
  PlayerDown = 0;
  BossActive = 0;
  MarketPrice = 25;
  MenuCursor = 0;
  FacingDX = 0;
  FacingDY = 4;
  PlayerData.Life = 25;
  PlayerData.MaxLife = 25;
  TActorRec& p = ActorTable[actPlayer];
  p.State = 1;
  p.X = 200;
  p.Y = 200;
}

inline TActorRec& Player() { return ActorTable[actPlayer]; }
inline TActorRec& Hazard() { return ActorTable[actHazard]; }

}  // namespace movetest
