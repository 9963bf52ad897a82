#pragma once
// Drives a real boss library headless: loaded from the built game folder through the
// platform's loader, called on a 139-record actor table the way the fight host calls it
// (tick 1..99, 0 before every BossMove, out bytes 0 on entry).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/module/module.h"
#include "plugins/plugin_abi.h"

namespace late_boss_test {

inline std::string LibraryPath(int n) {
  return std::string(TAMRISK_GAME_DIR) + "/Lib/Gorlith" + std::to_string(n) + ".erg";
}

// One loaded boss library and its five exports.
class BossLibrary {
 public:
  explicit BossLibrary(int n) : module_(plat::LoadLibrary(LibraryPath(n))) {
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

struct Shots {
  uint8_t count = 0, dy = 0, dx = 0;
  bool operator==(const Shots&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Shots& s) {
  return o << "{" << int(s.count) << "," << int(s.dy) << "," << int(s.dx) << "}";
}
inline constexpr Shots kNoShots{0, 0, 0};
inline constexpr Shots kFan6{5, ShotFan, 0};

struct Answer {
  uint8_t result, first, second;
};

// A fight on its own table: the body as the game places it, the player at (px, py).
struct Fight {
  explicit Fight(int32_t px = 300, int32_t py = 240, int32_t bodyDX = 0, int32_t bodyDY = 0)
      : actors(kActorHigh + 1) {
    actors[0].State = 1;
    actors[0].X = px;
    actors[0].Y = py;
    TActorRec& body = actors[2];
    body.State = 1;
    body.X = 200;
    body.Y = 32;
    body.Frame = 1;
    body.Extra = 0;
    body.DX = bodyDX;
    body.DY = bodyDY;
  }
  TActorRec& A(int k) { return actors[k]; }
  TActorRec& body() { return actors[2]; }

  // One BossMove call with the tick advanced first; the shots it asked for.
  Shots Step(const BossLibrary& lib) {
    tick = static_cast<uint16_t>(tick + 1 > 99 ? 0 : tick + 1);
    Shots s;
    lib.move(actors.data(), kActorHigh, &phase, &s.count, &s.dy, &s.dx, tick,
             static_cast<uint16_t>(actors[0].X), static_cast<uint16_t>(actors[0].Y));
    ++calls;
    return s;
  }
  // A single call at a chosen tick and phase.
  Shots StepAt(const BossLibrary& lib, uint16_t t, uint8_t p) {
    tick = static_cast<uint16_t>(t == 0 ? 99 : t - 1);
    phase = p;
    return Step(lib);
  }
  // Calls until call number `until` (counted from the fight's start); every shot request is
  // kept with the call that made it.
  void RunTo(const BossLibrary& lib, int until,
             const std::function<void(Fight&)>& player = nullptr) {
    while (calls < until) {
      if (player) player(*this);
      const Shots s = Step(lib);
      if (s.count) requests.push_back({calls, s});
    }
  }
  // The damage of a hit on the body by `hitter` (the game frees nothing itself).
  int32_t Hit(const BossLibrary& lib, uint8_t hitter) {
    actors[hitter].State = 1;
    return lib.toAttack(actors.data(), kActorHigh, hitter);
  }

  struct Request {
    int call;
    Shots shots;
  };
  std::vector<TActorRec> actors;
  std::vector<Request> requests;
  uint8_t phase = 0;
  uint16_t tick = 0;
  int calls = 0;
};

inline Answer EffectOf(const BossLibrary& lib) {
  uint8_t slot = 0, reserved = 0xAA;
  const uint8_t code = lib.fromAttack(&slot, &reserved);
  return {code, slot, reserved};
}
inline Answer DeathOf(const BossLibrary& lib) {
  uint8_t reserved = 0xAA, arg = 0;
  const uint8_t code = lib.dead(&reserved, &arg);
  return {code, arg, reserved};
}

}  // namespace late_boss_test
