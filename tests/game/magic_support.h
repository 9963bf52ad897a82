#pragma once
// A player in free play with magics in the inventory, for the magic, item and screen tests.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/game_state.h"
#include "recording_form.h"
#include "support/scoped_game_state.h"

namespace magictest {

// Masks from stone lists: Stones("A0 A3 B6") sets bit 0 and 3 of MaskA and bit 6 of MaskB.
struct TStones {
  uint8_t A = 0, B = 0;
};
inline TStones Stones(const char* list) {
  TStones s;
  for (const char* p = list; *p; ++p) {
    if ((*p == 'A' || *p == 'B') && p[1] >= '0' && p[1] <= '7') {
      (*p == 'A' ? s.A : s.B) |= static_cast<uint8_t>(1u << (p[1] - '0'));
      ++p;
    }
  }
  return s;
}

class MagicFixture : public ::testing::Test {
 protected:
  ScopedGameState state_;
  RecordingForm form_;
  TGameState& g = state_.state();
  TPlayerData& p = g.PlayerData;

  void SetUp() override {
    g.GameMode = gmPlay;
    g.Area = 1;
    p.Life = p.MaxLife = 25;
    p.Capacity = 50;  // 11 usable entries
    p.Herbs = 200;
    p.Luck = p.Attack = p.Mind = 20;
    p.Level = 1;
    g.ActorTable[actPlayer] = TActorRec{};
    g.ActorTable[actPlayer].State = 1;
    g.ActorTable[actPlayer].X = 300;
    g.ActorTable[actPlayer].Y = 200;
    g.FacingDX = 0;
    g.FacingDY = 4;
    g.RandSeed = 12345;
  }

  // A magic of item Id with the stones of List in inventory entry Slot, selected.
  void GiveMagic(uint8_t Slot, uint8_t Id, const char* List, uint8_t Cost = 1) {
    const TStones s = Stones(List);
    p.Items[Slot] = TItemRec{Id, s.A, s.B, Cost};
    p.MagicSlot = Slot;
  }

  int ActiveOwnProjectiles() const {
    int n = 0;
    for (int i = actMagic; i < actMagic + 6; ++i) n += g.ActorTable[i].State != 0;
    return n;
  }

  bool Played(int slot) const {
    for (const auto& s : form_.sounds)
      if (s.slot == slot) return true;
    return false;
  }
};

}  // namespace magictest
