// What the boss libraries share: their exports, their small answers, their sheets and boss
// files, and the rules of the interface (no state of their own, only the boss slots written,
// nothing touched beyond the table handed over). The stage 1 bosses (Gorlith0 to Gorlith2) as
// one case table; bosses 4 to 7 (Gorlith3 to Gorlith6), whose hits use up the hitter or change
// the body, each in a loop of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "platform/video/bmp.h"
#include "plugins/boss/boss_common.h"
#include "plugins/boss_harness.h"

namespace bosstest {
namespace {

struct Boss {
  int library, number;
  int sheetW, sheetH;
  int framesUsed;      // the boss file must hold at least this many cells
  int lastSlot;        // the highest actor slot the library uses
  int weaponDamage, magicDamage;
  uint8_t effectSlot, effectCode;
  uint8_t deadArg, deadCode;
};

constexpr Boss kBosses[] = {
    {0, 1, 256, 129, 2, 2, 1, 1, 0, ecNone, 3, bdDropItem},
    {1, 2, 289, 193, 6, 3, 1, 0, 3, ecParalysis, 1, bdStageClear},
    {2, 3, 185, 125, 5, 5, 1, 1, 4, ecParalysis, 6, bdDropItem},
};

std::string BossName(const testing::TestParamInfo<Boss>& info) {
  return "Gorlith" + std::to_string(info.param.library);
}

class StageOneBoss : public testing::TestWithParam<Boss> {
 protected:
  BossLibrary lib_{GetParam().library};
};

TEST_P(StageOneBoss, LoadsWithAllFiveExports) { ASSERT_TRUE(lib_.complete()); }

TEST_P(StageOneBoss, DamageByHitter) {
  ASSERT_TRUE(lib_.complete());
  Fight f = Fight::Marked();
  EXPECT_EQ(lib_.toAttack(f.actors.data(), kActorHigh, 72), GetParam().weaponDamage);
  for (uint8_t magic = 9; magic <= 14; ++magic)
    EXPECT_EQ(lib_.toAttack(f.actors.data(), kActorHigh, magic), GetParam().magicDamage)
        << "magic projectile " << int(magic);
  // A hit changes nothing in the table, and a part's hit is answered with 0.
  const Fight untouched = Fight::Marked();
  EXPECT_EQ(lib_.zako(f.actors.data(), kActorHigh, 0), 0);
  for (int i = 0; i <= kActorHigh; ++i)
    EXPECT_TRUE(SameRec(f.actors[i], untouched.actors[i])) << "slot " << i;
}

TEST_P(StageOneBoss, StatusEffectAnswer) {
  ASSERT_TRUE(lib_.complete());
  uint8_t slot = 0xAA, reserved = 0xAA;
  EXPECT_EQ(lib_.fromAttack(&slot, &reserved), GetParam().effectCode);
  EXPECT_EQ(slot, GetParam().effectSlot);
  EXPECT_EQ(reserved, 0);
  // Handed one byte for both, the slot survives.
  uint8_t one = 0xAA;
  EXPECT_EQ(lib_.fromAttack(&one, &one), GetParam().effectCode);
  EXPECT_EQ(one, GetParam().effectSlot);
}

TEST_P(StageOneBoss, DeathOutcome) {
  ASSERT_TRUE(lib_.complete());
  uint8_t reserved = 0xAA, arg = 0xAA;
  EXPECT_EQ(lib_.dead(&reserved, &arg), GetParam().deadCode);
  EXPECT_EQ(arg, GetParam().deadArg);
  EXPECT_EQ(reserved, 0);
  uint8_t one = 0xAA;
  EXPECT_EQ(lib_.dead(&one, &one), GetParam().deadCode);
  EXPECT_EQ(one, GetParam().deadArg);
}

// Over a long fight against a walking player the library writes nothing but slots 2 to 8 and
// draws every live actor with a cell of its boss file.
TEST_P(StageOneBoss, LongFightStaysInItsSlotsAndFrames) {
  ASSERT_TRUE(lib_.complete());
  const std::vector<uint8_t> file = ReadFile(BossFilePath(GetParam().number));
  ASSERT_FALSE(file.empty());
  const int cells = file[0];
  Fight f = Fight::Marked();
  f.script = WalkingPlayer;
  const Fight before = Fight::Marked();
  std::set<int> framesSeen;
  for (int call = 0; call < 7 * 3000; ++call) {
    f.Step(lib_);
    for (int i = 2; i <= 8; ++i)
      if (f.actors[i].State == 1) {
        ASSERT_LT(f.actors[i].Frame, cells) << "slot " << i << " at call " << call;
        framesSeen.insert(f.actors[i].Frame);
      }
  }
  for (int i = 9; i <= kActorHigh; ++i)
    ASSERT_TRUE(SameRec(f.actors[i], before.actors[i])) << "slot " << i;
  EXPECT_TRUE(SameRec(f.actors[1], before.actors[1]));
  EXPECT_EQ(f.actors[0].State, 1);
  EXPECT_EQ(static_cast<int>(framesSeen.size()), GetParam().framesUsed);
}

// Two fights called in turn go exactly as each goes alone: the library keeps nothing.
TEST_P(StageOneBoss, KeepsNoStateBetweenCalls) {
  ASSERT_TRUE(lib_.complete());
  auto otherPlayer = [](TActorRec& p, int call) {
    p.State = 1;
    p.X = 560 - (call / 5) % 500;
    p.Y = 420 - (call / 9) % 360;
  };
  Fight a = Fight::Marked(), b = Fight::Marked();
  Fight aloneA = Fight::Marked(), aloneB = Fight::Marked();
  a.script = aloneA.script = WalkingPlayer;
  b.script = aloneB.script = otherPlayer;
  b.actors[2].DX = aloneB.actors[2].DX = -4;
  for (int call = 0; call < 7 * 400; ++call) {
    const auto sa = a.Step(lib_);
    const auto sb = b.Step(lib_);
    ASSERT_EQ(sa, aloneA.Step(lib_)) << call;
    ASSERT_EQ(sb, aloneB.Step(lib_)) << call;
  }
  EXPECT_EQ(a.phase, aloneA.phase);
  EXPECT_EQ(b.phase, aloneB.phase);
  for (int i = 2; i <= 8; ++i) {
    EXPECT_TRUE(SameRec(a.actors[i], aloneA.actors[i])) << "slot " << i;
    EXPECT_TRUE(SameRec(b.actors[i], aloneB.actors[i])) << "slot " << i;
  }
}

// Handed a table that ends before its last slot, a boss moves nothing and asks for no shots,
// and never writes past the end.
TEST_P(StageOneBoss, ShortTableIsLeftAlone) {
  ASSERT_TRUE(lib_.complete());
  const int high = GetParam().lastSlot - 1;
  std::vector<TActorRec> table(16, Rec(1, 300, 200, 1, 2, 2));
  const std::vector<TActorRec> before = table;
  for (uint16_t tick = 0; tick < 100; ++tick) {
    uint8_t phase = 0, count = 0xAA, dy = 0xAA, dx = 0xAA;
    lib_.move(table.data(), high, &phase, &count, &dy, &dx, tick, 100, 100);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(dx, 0);
    EXPECT_EQ(phase, 0);
  }
  for (size_t i = 0; i < table.size(); ++i)
    EXPECT_TRUE(SameRec(table[i], before[i])) << "slot " << i;
  uint8_t phase = 0, shots = 0;
  EXPECT_EQ(lib_.move(nullptr, kActorHigh, &phase, &shots, &shots, &shots, 10, 0, 0), 0);
  EXPECT_EQ(shots, 0);
}

// The shot bytes may be one and the same byte of the game; the fight still runs.
TEST_P(StageOneBoss, SharedShotBytes) {
  ASSERT_TRUE(lib_.complete());
  Fight f = Fight::Marked();
  for (uint16_t tick = 1; tick <= 100; ++tick) {
    uint8_t shared = 0;
    lib_.move(f.actors.data(), kActorHigh, &f.phase, &shared, &shared, &shared, tick % 100, 320,
              400);
    EXPECT_TRUE(shared == 0 || shared == ShotFan) << tick;
  }
}

TEST_P(StageOneBoss, SheetIsEightBitsAtItsSize) {
  ASSERT_TRUE(lib_.complete());
  std::string why;
  const auto bmp = SheetOf(lib_, &why);
  ASSERT_TRUE(bmp) << why;
  EXPECT_EQ(bmp->width, GetParam().sheetW);
  EXPECT_EQ(bmp->height, GetParam().sheetH);
  EXPECT_EQ(bmp->bitsPerPixel, 8);
}

// The boss file's cells lie inside the sheet, and each cell the library uses holds a picture
// on the transparent key (index 255).
TEST_P(StageOneBoss, BossFileFitsTheSheet) {
  ASSERT_TRUE(lib_.complete());
  const std::vector<uint8_t> file = ReadFile(BossFilePath(GetParam().number));
  ASSERT_GE(file.size(), 1u);
  const int k = file[0];
  ASSERT_EQ(file.size(), 20u + 4u * k);
  ASSERT_GE(k, GetParam().framesUsed);
  const int life = file[1 + 4 * k];
  EXPECT_GT(life, 0);
  EXPECT_LT(life, 250);

  const auto bmp = SheetOf(lib_);
  ASSERT_TRUE(bmp);
  for (int cell = 0; cell < GetParam().framesUsed; ++cell)
    ExpectCellHoldsAPicture(file, *bmp, cell);
}

INSTANTIATE_TEST_SUITE_P(Bosses, StageOneBoss, testing::ValuesIn(kBosses), BossName);

TEST(Stage1BossCommon, HelpersAnswerTheShotBytes) {
  uint8_t count = 9, dy = 9, dx = 9;
  bosscommon::RequestShotFan(&count, &dy, &dx, 3);
  EXPECT_EQ(Shots({count, dy, dx}), Shots({3, ShotFan, 0}));
  bosscommon::ClearShotRequest(&count, &dy, &dx);
  EXPECT_EQ(Shots({count, dy, dx}), Shots({0, 0, 0}));
  TActorRec t[3]{};
  EXPECT_TRUE(bosscommon::TableReaches(t, 2, 2));
  EXPECT_FALSE(bosscommon::TableReaches(t, 1, 2));
  EXPECT_FALSE(bosscommon::TableReaches(nullptr, 138, 2));
  EXPECT_EQ(bosscommon::UnitToward(5, 5), 1);
  EXPECT_EQ(bosscommon::UnitToward(6, 5), -1);
  // A move starts by asking for no shots, and goes on only with a table that reaches its slots.
  uint8_t phase = 0;
  count = dy = dx = 9;
  EXPECT_FALSE(bosscommon::BeginMove(t, 2, 2, nullptr, &count, &dy, &dx));
  EXPECT_EQ(Shots({count, dy, dx}), Shots({9, 9, 9}));
  EXPECT_FALSE(bosscommon::BeginMove(t, 1, 2, &phase, &count, &dy, &dx));
  EXPECT_EQ(Shots({count, dy, dx}), Shots({0, 0, 0}));
  count = dy = dx = 9;
  EXPECT_TRUE(bosscommon::BeginMove(t, 2, 2, &phase, &count, &dy, &dx));
  EXPECT_EQ(Shots({count, dy, dx}), Shots({0, 0, 0}));
}

// Bosses 4 to 7.
struct BossCase {
  int library, number, width, height, framesUsed;
};
constexpr BossCase kLateBosses[] = {
    {3, 4, 256, 256, 6}, {4, 5, 256, 256, 5}, {5, 6, 160, 160, 5}, {6, 7, 336, 256, 11}};

// Each library carries its 8-bit sheet "BOSSG", found as "Bossg"; every cell the boss file
// names lies inside it and holds a picture on the transparent index 255.
TEST(LateBossFiles, SheetsAndBossFilesFitTogether) {
  for (const BossCase& c : kLateBosses) {
    SCOPED_TRACE("Gorlith" + std::to_string(c.library));
    BossLibrary lib(c.library);
    ASSERT_TRUE(lib.complete());
    std::string why;
    const auto sheet = SheetOf(lib, &why);
    ASSERT_TRUE(sheet) << why;
    EXPECT_EQ(sheet->width, c.width);
    EXPECT_EQ(sheet->height, c.height);
    EXPECT_EQ(sheet->bitsPerPixel, 8);

    const auto file = ReadFile(BossFilePath(c.number));
    ASSERT_FALSE(file.empty());
    const int k = file[0];
    ASSERT_EQ(file.size(), 20u + 4u * k);
    EXPECT_GE(k, c.framesUsed);
    const int life = file[1 + 4 * k];
    EXPECT_GT(life, 0);
    EXPECT_LT(life, 250);  // 250 and above are events in the life message
    for (int cell = 0; cell < k; ++cell) ExpectCellHoldsAPicture(file, *sheet, cell);
  }
}

// A script that visits every phase: the player walks a square around the room and hits the
// body now and then.
void Script(Fight& f, const BossLibrary& lib) {
  const int c = f.calls;
  f.A(0).X = 100 + (c / 7) % 400;
  f.A(0).Y = 60 + ((c / 7) / 400 % 2 ? 300 : 0) + (c / 3) % 40;
  if (c % 97 == 0) f.Hit(lib, c % 2 ? 72 : 9);
}

// Two fights run by one loaded library, call for call interleaved, end exactly as each run
// alone: the library remembers nothing between calls.
TEST(LateBossFiles, NoMemoryOutsideTheActorTableAndThePhase) {
  for (const BossCase& c : kLateBosses) {
    SCOPED_TRACE("Gorlith" + std::to_string(c.library));
    BossLibrary lib(c.library);
    ASSERT_TRUE(lib.complete());
    Fight alone(300, 240, 1, -1), a(300, 240, 1, -1), b(120, 400, 0, 2);
    int shots = 0;
    bool diverged = false;
    for (int i = 0; i < 5000; ++i) {
      Script(alone, lib);
      shots += alone.Step(lib).count > 0;
      Script(a, lib);
      a.Step(lib);
      Script(b, lib);
      b.A(0).X += 137;  // the second fight's player walks elsewhere
      b.Step(lib);
      diverged = diverged || b.body().X != a.body().X || b.body().Y != a.body().Y;
    }
    EXPECT_EQ(a.phase, alone.phase);
    for (size_t i = 0; i < alone.actors.size(); ++i) {
      const TActorRec &x = a.actors[i], &y = alone.actors[i];
      EXPECT_TRUE(SameRec(x, y)) << "slot " << i << ": " << Show(x) << " / " << Show(y);
    }
    EXPECT_GT(shots, 3);
    EXPECT_TRUE(diverged);  // the second fight went its own way meanwhile
  }
}

// Handed a table shorter than its slots, a library moves nothing and touches nothing beyond.
TEST(LateBossFiles, NothingBeyondTheTableHandedOver) {
  for (const BossCase& c : kLateBosses) {
    SCOPED_TRACE("Gorlith" + std::to_string(c.library));
    BossLibrary lib(c.library);
    ASSERT_TRUE(lib.complete());
    for (int32_t high : {-1, 0, 1, 2, 3}) {
      std::vector<TActorRec> table(kActorHigh + 1);
      for (size_t i = 0; i < table.size(); ++i) {
        table[i].State = 1;
        table[i].X = table[i].Y = 100 + static_cast<int32_t>(i);
      }
      const std::vector<TActorRec> before = table;
      uint8_t phase = 0, count = 9, dy = 9, dx = 9;
      for (uint16_t t = 1; t <= 100; ++t)
        lib.move(table.data(), high, &phase, &count, &dy, &dx, t % 100, 300, 300);
      lib.toAttack(table.data(), high, 72);
      lib.toAttack(table.data(), high, 9);
      for (size_t i = std::max<int32_t>(high + 1, 0); i < table.size(); ++i)
        EXPECT_EQ(0, std::memcmp(&table[i], &before[i], sizeof(TActorRec)))
            << "slot " << i << " with high " << high;
    }
  }
}

}  // namespace
}  // namespace bosstest
