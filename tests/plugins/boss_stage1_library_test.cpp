// What every stage 1 boss library shares: its exports, its small answers, its sheet and boss
// file, and the rules of the interface (no state of its own, only the boss slots written,
// nothing touched beyond the table handed over).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <vector>

#include "platform/video/bmp.h"
#include "plugins/boss/boss_common.h"
#include "plugins/boss_stage1_harness.h"

namespace {

using stage1boss::BossLibrary;
using stage1boss::Fight;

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

std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class StageOneBoss : public testing::TestWithParam<Boss> {
 protected:
  BossLibrary lib_{GetParam().library};
};

TEST_P(StageOneBoss, LoadsWithAllFiveExports) { ASSERT_TRUE(lib_.complete()); }

TEST_P(StageOneBoss, DamageByHitter) {
  ASSERT_TRUE(lib_.complete());
  Fight f;
  EXPECT_EQ(lib_.toAttack(f.actors.data(), kActorHigh, 72), GetParam().weaponDamage);
  for (uint8_t magic = 9; magic <= 14; ++magic)
    EXPECT_EQ(lib_.toAttack(f.actors.data(), kActorHigh, magic), GetParam().magicDamage)
        << "magic projectile " << int(magic);
  // A hit changes nothing in the table, and a part's hit is answered with 0.
  Fight untouched;
  EXPECT_EQ(lib_.zako(f.actors.data(), kActorHigh, 0), 0);
  for (int i = 0; i <= kActorHigh; ++i)
    EXPECT_TRUE(stage1boss::SameRec(f.actors[i], untouched.actors[i])) << "slot " << i;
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
  const std::vector<uint8_t> file = ReadFile(stage1boss::BossFilePath(GetParam().number));
  ASSERT_FALSE(file.empty());
  const int cells = file[0];
  Fight f;
  f.script = stage1boss::WalkingPlayer;
  const Fight before;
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
    ASSERT_TRUE(stage1boss::SameRec(f.actors[i], before.actors[i])) << "slot " << i;
  EXPECT_TRUE(stage1boss::SameRec(f.actors[1], before.actors[1]));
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
  Fight a, b, aloneA, aloneB;
  a.script = aloneA.script = stage1boss::WalkingPlayer;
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
    EXPECT_TRUE(stage1boss::SameRec(a.actors[i], aloneA.actors[i])) << "slot " << i;
    EXPECT_TRUE(stage1boss::SameRec(b.actors[i], aloneB.actors[i])) << "slot " << i;
  }
}

// Handed a table that ends before its last slot, a boss moves nothing and asks for no shots,
// and never writes past the end.
TEST_P(StageOneBoss, ShortTableIsLeftAlone) {
  ASSERT_TRUE(lib_.complete());
  const int high = GetParam().lastSlot - 1;
  std::vector<TActorRec> table(16, stage1boss::Rec(1, 300, 200, 1, 2, 2));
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
    EXPECT_TRUE(stage1boss::SameRec(table[i], before[i])) << "slot " << i;
  uint8_t phase = 0, shots = 0;
  EXPECT_EQ(lib_.move(nullptr, kActorHigh, &phase, &shots, &shots, &shots, 10, 0, 0), 0);
  EXPECT_EQ(shots, 0);
}

// The shot bytes may be one and the same byte of the game; the fight still runs.
TEST_P(StageOneBoss, SharedShotBytes) {
  ASSERT_TRUE(lib_.complete());
  Fight f;
  for (uint16_t tick = 1; tick <= 100; ++tick) {
    uint8_t shared = 0;
    lib_.move(f.actors.data(), kActorHigh, &f.phase, &shared, &shared, &shared, tick % 100, 320,
              400);
    EXPECT_TRUE(shared == 0 || shared == ShotFan) << tick;
  }
}

TEST_P(StageOneBoss, SheetIsEightBitsAtItsSize) {
  ASSERT_TRUE(lib_.complete());
  const auto dib = plat::LoadResource(lib_.module(), "Bossg", "BITMAP");
  ASSERT_TRUE(dib);
  std::string why;
  const auto bmp = plat::ReadDib(*dib, &why);
  ASSERT_TRUE(bmp) << why;
  EXPECT_EQ(bmp->width, GetParam().sheetW);
  EXPECT_EQ(bmp->height, GetParam().sheetH);
  EXPECT_EQ(bmp->bitsPerPixel, 8);
}

// The boss file's cells lie inside the sheet, and each cell the library uses holds a picture
// on the transparent key (index 255).
TEST_P(StageOneBoss, BossFileFitsTheSheet) {
  ASSERT_TRUE(lib_.complete());
  const std::vector<uint8_t> file = ReadFile(stage1boss::BossFilePath(GetParam().number));
  ASSERT_GE(file.size(), 1u);
  const int k = file[0];
  ASSERT_EQ(file.size(), 20u + 4u * k);
  ASSERT_GE(k, GetParam().framesUsed);
  const int life = file[1 + 4 * k];
  EXPECT_GT(life, 0);
  EXPECT_LT(life, 250);

  const auto bmp = plat::ReadDib(*plat::LoadResource(lib_.module(), "Bossg", "BITMAP"));
  ASSERT_TRUE(bmp);
  for (int cell = 0; cell < GetParam().framesUsed; ++cell) {
    const uint8_t* r = &file[1 + 4 * cell];
    ASSERT_GT(r[2], 0);
    ASSERT_GT(r[3], 0);
    ASSERT_LE(r[0] + r[2], bmp->width) << "cell " << cell;
    ASSERT_LE(r[1] + r[3], bmp->height) << "cell " << cell;
    int keyed = 0, drawn = 0;
    for (int y = r[1]; y < r[1] + r[3]; ++y)
      for (int x = r[0]; x < r[0] + r[2]; ++x)
        (bmp->pixels[static_cast<size_t>(y) * bmp->width + x] == 255 ? keyed : drawn)++;
    EXPECT_GT(drawn, r[2] * r[3] / 5) << "cell " << cell << " is nearly empty";
    EXPECT_GT(keyed, 0) << "cell " << cell << " has no transparent pixels";
  }
}

INSTANTIATE_TEST_SUITE_P(Bosses, StageOneBoss, testing::ValuesIn(kBosses), BossName);

TEST(Stage1BossCommon, HelpersAnswerTheShotBytes) {
  uint8_t count = 9, dy = 9, dx = 9;
  bosscommon::RequestShotFan(&count, &dy, &dx, 3);
  EXPECT_EQ(stage1boss::ShotRequest({count, dy, dx}), stage1boss::ShotRequest({3, ShotFan, 0}));
  bosscommon::ClearShotRequest(&count, &dy, &dx);
  EXPECT_EQ(stage1boss::ShotRequest({count, dy, dx}), stage1boss::ShotRequest({0, 0, 0}));
  TActorRec t[3]{};
  EXPECT_TRUE(bosscommon::TableReaches(t, 2, 2));
  EXPECT_FALSE(bosscommon::TableReaches(t, 1, 2));
  EXPECT_FALSE(bosscommon::TableReaches(nullptr, 138, 2));
  EXPECT_EQ(bosscommon::UnitToward(5, 5), 1);
  EXPECT_EQ(bosscommon::UnitToward(6, 5), -1);
}

}  // namespace
