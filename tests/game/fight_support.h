#pragma once
// A synthetic room for the fight tests: the own player, room enemies placed directly in
// their slots with known statistics, and a recording form for the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/game_state.h"
#include "recording_form.h"
#include "support/scoped_game_state.h"

namespace fighttest {

class FightRoom : public ::testing::Test {
 protected:
  ScopedGameState state_;
  RecordingForm form_;

  void SetUp() override {
    TGameState& g = Game();
    g.GameMode = gmPlay;
    g.StandAlone = 1;
    g.Area = 3;
    g.RandSeed = 12345;
    TPlayerData& p = g.PlayerData;
    p.Life = p.MaxLife = 25;
    p.Capacity = 20;  // five usable entries
    for (uint8_t& d : p.Durability) d = 50;
    Me() = TActorRec{1, 300, 200, 0, 0, 0, 0};
  }

  static TActorRec& A(int slot) { return Game().ActorTable[slot]; }
  static TActorRec& Me() { return A(actPlayer); }
  static TEnemyStats& Stats(int slot) { return Game().EnemyStats[slot - actEnemy]; }

  // A live enemy at (x, y) in slot `slot`.
  static TEnemyStats& PlaceEnemy(int slot, int32_t x, int32_t y, uint8_t vitality, uint8_t armor = 0,
                                 uint8_t power = 3) {
    A(slot) = TActorRec{1, x, y, 5, 4, 0, 0};
    TEnemyStats& s = Stats(slot);
    s = TEnemyStats{};
    s.Vitality = vitality;
    s.Armor = armor;
    s.Power = power;
    s.BaseFrame = 5;
    return s;
  }
  // The own weapon attack standing on (x, y).
  static void PlaceWeapon(int32_t x, int32_t y) { A(actWeapon) = TActorRec{5, x, y, 3, 1, 0, 0}; }

  bool Played(int slot) const {
    return std::any_of(form_.sounds.begin(), form_.sounds.end(),
                       [slot](const RecordingForm::Sound& s) { return s.slot == slot; });
  }
};

// What Random(n) answers next, without using it up.
inline uint32_t PeekRandom(uint32_t n) {
  const uint32_t seed = Game().RandSeed;
  const uint32_t r = Random(n);
  Game().RandSeed = seed;
  return r;
}

}  // namespace fighttest
