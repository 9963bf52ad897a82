#pragma once
// Drives a real boss library headless: loaded from the built game folder through the
// platform loader, called the way the game's fight calls it (the tick advanced before each
// BossMove, the shot bytes zeroed), on an actor table of 139 records.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/module/module.h"
#include "plugins/plugin_abi.h"

namespace stage1boss {

inline std::string LibraryPath(int libraryNumber) {
  return std::string(TAMRISK_GAME_DIR) + "/Lib/Gorlith" + std::to_string(libraryNumber) + ".erg";
}
inline std::string BossFilePath(int bossNumber) {
  return std::string(TAMRISK_GAME_DIR) + "/Data/Boss" + std::to_string(bossNumber) + ".dat";
}

// One boss library with its five exports.
class BossLibrary {
 public:
  explicit BossLibrary(int libraryNumber) : module_(plat::LoadLibrary(LibraryPath(libraryNumber))) {
    if (!module_) return;
    move = plat::GetProc<BossMoveFn>(module_, "BossMove");
    toAttack = plat::GetProc<BosstoAttackFn>(module_, "BosstoAttack");
    fromAttack = plat::GetProc<BossFromAttackFn>(module_, "BossFromAttack");
    zako = plat::GetProc<ZakotoAttackFn>(module_, "ZakotoAttack");
    dead = plat::GetProc<BossDeadFn>(module_, "BossDead");
  }
  ~BossLibrary() { plat::FreeLibrary(module_); }
  BossLibrary(const BossLibrary&) = delete;
  BossLibrary& operator=(const BossLibrary&) = delete;

  bool complete() const { return module_ && move && toAttack && fromAttack && zako && dead; }
  plat::ModuleHandle module() const { return module_; }

  BossMoveFn move = nullptr;
  BosstoAttackFn toAttack = nullptr;
  BossFromAttackFn fromAttack = nullptr;
  ZakotoAttackFn zako = nullptr;
  BossDeadFn dead = nullptr;

 private:
  plat::ModuleHandle module_;
};

struct ShotRequest {
  uint8_t count = 0, dy = 0, dx = 0;
  bool operator==(const ShotRequest&) const = default;
};

inline TActorRec Rec(uint8_t state, int32_t x, int32_t y, uint8_t frame = 0, int32_t dx = 0,
                     int32_t dy = 0, uint8_t extra = 0) {
  TActorRec r{};
  r.State = state;
  r.X = x;
  r.Y = y;
  r.Frame = frame;
  r.DX = dx;
  r.DY = dy;
  r.Extra = extra;
  return r;
}

inline bool SameRec(const TActorRec& a, const TActorRec& b) {
  return a.State == b.State && a.X == b.X && a.Y == b.Y && a.Frame == b.Frame && a.DX == b.DX &&
         a.DY == b.DY && a.Extra == b.Extra;
}

inline std::string Show(const TActorRec& r) {
  return "{state " + std::to_string(r.State) + ", " + std::to_string(r.X) + "," +
         std::to_string(r.Y) + ", frame " + std::to_string(r.Frame) + ", d " +
         std::to_string(r.DX) + "," + std::to_string(r.DY) + "}";
}

// The fight as the library sees it. The own player drives the enemies, so the target is
// slot 0; a script may move the player before each call.
struct Fight {
  std::array<TActorRec, kActorHigh + 1> actors{};
  uint8_t phase = 0;
  uint16_t tick = 0;
  std::function<void(TActorRec& player, int call)> script;
  int calls = 0;

  Fight() {
    // Slots the boss must leave alone carry values it could not have written.
    for (int i = 0; i <= kActorHigh; ++i) actors[i] = Rec(3, 1000 + i, 2000 + i, 7, 5, -5, 9);
    actors[0] = Rec(1, 320, 400);
    actors[2] = Rec(1, 200, 32, 1, 0, 0, 0);  // as the fight starts it; DX, DY left over
    for (int i = 3; i <= 8; ++i) actors[i].State = 0;
  }

  // One call: the tick runs 1..99, 0.
  ShotRequest Step(const BossLibrary& lib) {
    if (script) script(actors[0], calls);
    ++calls;
    tick = static_cast<uint16_t>(tick + 1 > 99 ? 0 : tick + 1);
    ShotRequest s;
    lib.move(actors.data(), kActorHigh, &phase, &s.count, &s.dy, &s.dx, tick,
             static_cast<uint16_t>(actors[0].X), static_cast<uint16_t>(actors[0].Y));
    return s;
  }
  // A single call at a chosen tick and target, as the case tables use it.
  ShotRequest CallAt(const BossLibrary& lib, uint16_t atTick, uint16_t tx, uint16_t ty) {
    ShotRequest s;
    lib.move(actors.data(), kActorHigh, &phase, &s.count, &s.dy, &s.dx, atTick, tx, ty);
    return s;
  }
};

// A player who walks the room in a slow zigzag, so that the boss sees every side of itself.
inline void WalkingPlayer(TActorRec& p, int call) {
  const int f = call / 7;
  p.State = 1;
  p.X = 40 + (f * 3) % 540;
  p.Y = 40 + ((f / 180) * 97) % 380;
}

}  // namespace stage1boss
