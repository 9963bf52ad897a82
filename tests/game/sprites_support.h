#pragma once
// Shared set-up of the drawing tests: cleared game state, sheets of known content and a
// 640 x 480 back buffer, with pixel probes.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "game/game_state.h"
#include "game/view_sprite_tables.h"
#include "platform/video/surface.h"
#include "support/scoped_game_state.h"

namespace drawtest {

// A fresh block in the test's own state (the fixtures hold a ScopedGameState).
inline void ResetDrawState() {
  Game() = TGameState{};
  Game().Area = 2;
  Game().BossActive = 0;
  Game().StandAlone = 1;
  Game().PlayerDown = 0;
  Game().GameMode = gmPlay;
  Game().MenuCursor = 0;
  Game().SubCursor = 0;
  Game().PlayerListCursor = 0;
}

// A sheet of the given size filled with its key, keyed with it.
inline std::unique_ptr<plat::Surface> KeyedSheet(int w, int h, uint8_t key) {
  auto s = std::make_unique<plat::Surface>(w, h);
  s->fill(key);
  s->setColorKey(key, key);
  return s;
}

inline bool SameContent(const plat::Surface& a, const plat::Surface& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.pixels(), b.pixels(), static_cast<size_t>(a.width()) * a.height()) == 0;
}

// Every pixel of r holds v.
inline bool Filled(const plat::Surface& s, const plat::Rect& r, uint8_t v) {
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (s.at(x, y) != v) return false;
  return true;
}

inline void Place(uint8_t slot, uint8_t state, int32_t x, int32_t y, uint8_t frame) {
  Game().ActorTable[slot].State = state;
  Game().ActorTable[slot].X = x;
  Game().ActorTable[slot].Y = y;
  Game().ActorTable[slot].Frame = frame;
}

}  // namespace drawtest
