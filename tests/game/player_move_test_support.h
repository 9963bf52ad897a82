#pragma once
// A small synthetic world for the movement tests: a 2 x 2 room grid of open floor,
// the player standing in room (0, 0), free play, no form.
#include <cstring>

#include "game/game_state.h"
#include "game/player_move.h"
#include "support/scoped_game_state.h"

namespace movetest {

constexpr uint8_t kFloor = 1;
constexpr uint8_t kWall = 200;
constexpr uint8_t kLimit = 127;

inline void SetCell(int room1, int col, int row, uint8_t code) {
  Game().SetRoomCell(room1 - 1, col, row, code);
}

inline void FillRoom(int room1, uint8_t code) {
  for (int c = 0; c < 39; ++c)
    for (int r = 0; r < 29; ++r) SetCell(room1, c, r, code);
}

// The screen position whose player cell is (col, row).
inline int XOfCol(int col) { return 8 + 16 * col; }
inline int YOfRow(int row) { return 8 + 16 * row; }

// A fresh block in the test's own state (the fixtures hold a ScopedGameState).
inline void ResetWorld() {
  Game() = TGameState{};
  for (int room = 1; room <= 4; ++room) FillRoom(room, kFloor);
  Game().RoomGrid[0][0] = 1;
  Game().RoomGrid[1][0] = 2;
  Game().RoomGrid[0][1] = 3;
  Game().RoomGrid[1][1] = 4;
  Game().GridWidth = 2;
  Game().GridHeight = 2;
  Game().WallLimit = kLimit;
  Game().RoomX = 0;
  Game().RoomY = 0;
  Game().Area = 0;
  Game().GameMode = gmPlay;
  Game().StandAlone = 1;
  Game().PlayerDown = 0;
  Game().BossActive = 0;
  Game().MarketPrice = 25;
  Game().MenuCursor = 0;
  Game().FacingDX = 0;
  Game().FacingDY = 4;
  Game().PlayerData.Life = 25;
  Game().PlayerData.MaxLife = 25;
  TActorRec& p = Game().ActorTable[actPlayer];
  p.State = 1;
  p.X = 200;
  p.Y = 200;
}

inline TActorRec& Player() { return Game().ActorTable[actPlayer]; }
inline TActorRec& Hazard() { return Game().ActorTable[actHazard]; }

}  // namespace movetest
