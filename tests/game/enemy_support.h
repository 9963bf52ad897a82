#pragma once
// A tiny synthetic room for the enemy tests: one room on the grid at (0, 0), all floor
// (code 1, wall limit 127), an enemy file of two kinds, seven scripts and 32 rectangles held
// in the state directly, and the own player standing at (500, 300) out of every enemy's reach.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/enemy_scripts.h"
#include "game/game_state.h"
#include "game/recording_form.h"
#include "support/scoped_game_state.h"

namespace enemytest {

class EnemyRoom : public ::testing::Test {
 protected:
  void SetUp() override {
    TGameState& g = Game();
    g.StandAlone = 1;
    g.GameMode = gmPlay;
    g.RoomGrid[0][0] = 1;
    g.RoomX = g.RoomY = 0;
    g.GridWidth = g.GridHeight = 1;
    std::fill_n(g.RoomBuffer, kRoomCells, uint8_t{1});
    g.WallLimit = 127;
    g.EnemyKindCount = 2;
    g.EnemyScriptCount = kMaxScripts;
    g.EnemyRectCount = kMaxEnemyRects;
    // kind 1: pattern 0, base frame 0; kind 2: pattern 1, base frame 4.
    g.EnemyKinds[0] = {{10, 3, 1, 0, 0, 0, 0, 0}};
    g.EnemyKinds[1] = {{7, 2, 1, 0, 0, 1, 4, 0}};
    g.RandSeed = 12345;
    TActorRec& me = g.ActorTable[actPlayer];
    me.State = 1;
    me.X = 500;
    me.Y = 300;
    g.PlayerData.Life = 25;
    g.PlayerData.MaxLife = 25;
    g.PlayerData.Capacity = 10;
  }

  // Pattern p runs `code` on all ten steps.
  static void Script(int p, uint8_t code) { std::fill_n(Game().EnemyScripts + p * 10, 10, code); }
  static void Script(int p, std::initializer_list<uint8_t> codes) {
    std::copy(codes.begin(), codes.end(), Game().EnemyScripts + p * 10);
  }

  // A live enemy in `slot` at (x, y) with the stored step (dx, dy), pattern `pattern`.
  static TActorRec& Place(uint8_t slot, int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t pattern,
                          uint8_t trait = 0, uint8_t param = 0, uint8_t baseFrame = 0) {
    TActorRec& a = Game().ActorTable[slot];
    a.State = 1;
    a.X = x;
    a.Y = y;
    a.DX = dx;
    a.DY = dy;
    a.Frame = baseFrame;
    TEnemyStats& s = *EnemyStatsOf(slot);
    s = TEnemyStats{};
    s.Vitality = 10;
    s.Power = 3;
    s.Trait = trait;
    s.Param = param;
    s.Pattern = pattern;
    s.BaseFrame = baseFrame;
    return a;
  }

  static void Frames(int n) {
    for (int i = 0; i < n; ++i) UpdateEnemies();
  }

  static uint8_t& Cell(int column, int row) { return Game().RoomBuffer[RoomCellIndex(0, column, row)]; }
  static TActorRec& Actor(int slot) { return Game().ActorTable[slot]; }

  ScopedGameState state_;
  RecordingForm form_;
};

}  // namespace enemytest
