#pragma once
// Drives a real boss library headless: loaded from the built game folder through the
// platform's loader, called on a 139-record actor table the way the fight host calls it
// (tick 1..99, 0 before every BossMove, the shot bytes 0 on entry).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/module/module.h"
#include "platform/video/bmp.h"
#include "plugins/plugin_abi.h"

namespace bosstest {

inline std::string LibraryPath(int libraryNumber) {
  return std::string(TAMRISK_GAME_DIR) + "/Lib/Gorlith" + std::to_string(libraryNumber) + ".erg";
}
inline std::string BossFilePath(int bossNumber) {
  return std::string(TAMRISK_GAME_DIR) + "/Data/Boss" + std::to_string(bossNumber) + ".dat";
}

inline std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One loaded boss library and its five exports.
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

// The three shot bytes a BossMove answers.
struct Shots {
  uint8_t count = 0, dy = 0, dx = 0;
  bool operator==(const Shots&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Shots& s) {
  return o << "{" << int(s.count) << "," << int(s.dy) << "," << int(s.dx) << "}";
}
inline constexpr Shots kNoShots{0, 0, 0};
inline constexpr Shots kFan4{3, ShotFan, 0};
inline constexpr Shots kFan6{5, ShotFan, 0};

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

// The answers of BossFromAttack and BossDead, each handed two bytes of its own.
struct Answer {
  uint8_t result, first, second;
  bool operator==(const Answer&) const = default;
};
inline std::ostream& operator<<(std::ostream& o, const Answer& a) {
  return o << "{" << int(a.result) << "," << int(a.first) << "," << int(a.second) << "}";
}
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

// The library's embedded 8-bit sheet "BOSSG", found as "Bossg".
inline std::optional<plat::Bitmap> SheetOf(const BossLibrary& lib, std::string* why = nullptr) {
  const auto dib = plat::LoadResource(lib.module(), "Bossg", "BITMAP");
  if (!dib) {
    if (why) *why = "no Bossg bitmap resource";
    return std::nullopt;
  }
  return plat::ReadDib(*dib, why);
}

// Cell `cell` of a boss file lies inside the sheet and holds a picture on the transparent key
// (index 255): at least a fifth of it drawn, some of it keyed.
inline void ExpectCellHoldsAPicture(const std::vector<uint8_t>& file, const plat::Bitmap& sheet,
                                    int cell) {
  SCOPED_TRACE("cell " + std::to_string(cell));
  const uint8_t* r = &file[1 + 4 * cell];
  ASSERT_GT(r[2], 0);
  ASSERT_GT(r[3], 0);
  ASSERT_LE(r[0] + r[2], sheet.width);
  ASSERT_LE(r[1] + r[3], sheet.height);
  int keyed = 0, drawn = 0;
  for (int y = r[1]; y < r[1] + r[3]; ++y)
    for (int x = r[0]; x < r[0] + r[2]; ++x)
      (sheet.pixels[static_cast<size_t>(y) * sheet.width + x] == 255 ? keyed : drawn)++;
  EXPECT_GT(drawn, r[2] * r[3] / 5) << "nearly empty";
  EXPECT_GT(keyed, 0) << "no transparent pixels";
}

// A fight on its own table: the body in slot 2 as the game places it, the own player (slot 0,
// the target the enemies follow) at (px, py). A script may move the player before each call.
struct Fight {
  explicit Fight(int32_t px = 300, int32_t py = 240, int32_t bodyDX = 0, int32_t bodyDY = 0) {
    actors[0] = Rec(1, px, py);
    actors[2] = Rec(1, 200, 32, 1, bodyDX, bodyDY, 0);
  }
  // The fight as the game starts it, with every slot the boss must leave alone carrying values
  // it could not have written, and the player at (320, 400).
  static Fight Marked() {
    Fight f(320, 400);
    for (int i = 1; i <= kActorHigh; ++i)
      if (i != 2) f.actors[i] = Rec(3, 1000 + i, 2000 + i, 7, 5, -5, 9);
    for (int i = 3; i <= 8; ++i) f.actors[i].State = 0;
    return f;
  }

  TActorRec& A(int k) { return actors[k]; }
  TActorRec& body() { return actors[2]; }

  // One BossMove call with the tick advanced first (1..99, 0); the shots it asked for.
  Shots Step(const BossLibrary& lib) {
    if (script) script(actors[0], calls);
    tick = static_cast<uint16_t>(tick + 1 > 99 ? 0 : tick + 1);
    Shots s;
    lib.move(actors.data(), kActorHigh, &phase, &s.count, &s.dy, &s.dx, tick,
             static_cast<uint16_t>(actors[0].X), static_cast<uint16_t>(actors[0].Y));
    ++calls;
    return s;
  }
  // A single call at a chosen tick and target, the fight's own tick and count left alone.
  Shots CallAt(const BossLibrary& lib, uint16_t atTick, uint16_t tx, uint16_t ty) {
    Shots s;
    lib.move(actors.data(), kActorHigh, &phase, &s.count, &s.dy, &s.dx, atTick, tx, ty);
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
  std::array<TActorRec, kActorHigh + 1> actors{};
  std::vector<Request> requests;
  std::function<void(TActorRec& player, int call)> script;
  uint8_t phase = 0;
  uint16_t tick = 0;
  int calls = 0;
};

// A test of boss library n: loaded before each case, which stops at once should the library
// not load with all five exports.
template <int n, class Base = ::testing::Test>
class BossTest : public Base {
 protected:
  void SetUp() override { ASSERT_TRUE(lib.complete()); }
  BossLibrary lib{n};
};

// A player who walks the room in a slow zigzag, so that the boss sees every side of itself.
inline void WalkingPlayer(TActorRec& p, int call) {
  const int f = call / 7;
  p.State = 1;
  p.X = 40 + (f * 3) % 540;
  p.Y = 40 + ((f / 180) * 97) % 380;
}

// Names a parameterised case after its `name`.
template <class Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace bosstest
