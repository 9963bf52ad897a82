// The spell kind and herb cost of a magic from its class and stones, and the rules of a cast.
#include <gtest/gtest.h>

#include "game/magic_casting.h"
#include "game/magic_spell_kinds.h"
#include "magic_support.h"

namespace {

using magictest::MagicFixture;

struct KindCase {
  uint8_t Id;
  const char* Stones;
  uint8_t Kind;
  uint8_t Cost;
};

// Item ids 1 and 4 are shot magic, 0 and 2 rain magic, 3 and 5 special magic.
const KindCase kKinds[] = {
    {1, "", 0, 1},
    {1, "A3", 1, 2},
    {1, "A2", 3, 2},
    {1, "A2 A3", 3, 2},
    {4, "A6 A2", 2, 2},
    {1, "A7", 0, 2},
    {1, "A7 B7", 0, 3},
    {3, "A2 B2", 5, 3},
    {5, "A1", 6, 1},
    {3, "A4 B2", 7, 2},
    {3, "B2", 8, 2},
    {5, "B4 A5", 9, 9},
    {3, "B5", 10, 2},
    {5, "", 0, 1},
    {2, "", 0, 4},
    {2, "B6", 1, 8},
    {2, "A0", 11, 8},
    {2, "A0 B6", 12, 12},
    {2, "A0 B0", 13, 12},
    {2, "B0 B6", 14, 12},
    {2, "A3", 15, 8},
    {2, "A3 A4", 17, 8},
    {2, "A3 A4 A5 B6", 20, 12},
    {2, "A3 A4 B6", 18, 12},
    {2, "A4 A5", 0, 8},  // A4 and A5 add nothing without A3
    {2, "A1", 21, 4},
    {2, "A1 A2", 21, 8},
    {2, "A2", 23, 8},
    {2, "A7", 25, 8},
    {2, "A7 B6", 26, 12},
    {2, "B4", 0, 32},
    {0, "A0", 11, 8},
    {2, "A0 A1 A2 A3 A4 A5 A6 A7 B0 B1 B2 B3 B4 B5 B6 B7", 14, 72},
};

class SpellKindTable : public MagicFixture, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SpellKindTable, ClassAndStonesGiveKindAndCost) {
  const KindCase& c = GetParam();
  GiveMagic(3, c.Id, c.Stones);
  g.CastSlot = 3;
  EXPECT_EQ(SpellKind(3), c.Kind) << "id " << int(c.Id) << " stones " << c.Stones;
  EXPECT_EQ(SpellCost(3), c.Cost) << "id " << int(c.Id) << " stones " << c.Stones;
}

INSTANTIATE_TEST_SUITE_P(AllClasses, SpellKindTable, ::testing::ValuesIn(kKinds));

TEST_F(MagicFixture, TheClassComesFromTheCastEntryTheStonesFromTheAskedOne) {
  GiveMagic(0, 3, "");     // special magic, cast last
  GiveMagic(1, 1, "A2 B2"); // a shot magic's stones
  g.CastSlot = 0;
  EXPECT_EQ(SpellKind(1), 5);  // special class with A2
}

TEST_F(MagicFixture, AnIdPastTheMagicClassesCastsNothing) {
  // The inventory shifted: the selected entry now holds a potion.
  p.Items[2] = TItemRec{7, 0xFF, 0xFF, 1};
  p.MagicSlot = 2;
  g.CastSlot = 0;
  CastSpell(2);
  EXPECT_EQ(p.Herbs, 200);
  EXPECT_EQ(ActiveOwnProjectiles(), 0);
  EXPECT_EQ(g.SpellIdle, 1);
  EXPECT_EQ(g.RainIdle, 1);
  EXPECT_TRUE(form_.sounds.empty());
  // Slots past the inventory neither.
  CastSpell(20);
  CastSpell(255);
  EXPECT_EQ(p.Herbs, 200);
  EXPECT_EQ(SpellKind(255), 0);
  EXPECT_FALSE(HasStone(20, 0, 0));
}

TEST_F(MagicFixture, TheCostMustStaySmallerThanTheHerbs) {
  GiveMagic(0, 1, "", 5);
  p.Herbs = 5;
  CastSpell(0);
  EXPECT_EQ(ActiveOwnProjectiles(), 0);
  p.Herbs = 6;
  CastSpell(0);
  EXPECT_EQ(ActiveOwnProjectiles(), 1);
  EXPECT_EQ(p.Herbs, 1);
  EXPECT_TRUE(Played(2));
}

TEST_F(MagicFixture, ACursedPlayerCastsNothing) {
  GiveMagic(0, 1, "");
  p.Condition = 2;
  CastSpell(0);
  EXPECT_EQ(ActiveOwnProjectiles(), 0);
  EXPECT_EQ(p.Herbs, 200);
}

TEST_F(MagicFixture, AStraightShotFliesDownWithoutAFacing) {
  GiveMagic(0, 1, "A4");
  g.FacingDX = g.FacingDY = 0;
  CastSpell(0);
  const TActorRec& s = g.ActorTable[actMagic];
  EXPECT_EQ(s.State, 1);
  EXPECT_EQ(s.DX, 0);
  EXPECT_EQ(s.DY, 8);  // 4, doubled by A4
  EXPECT_EQ(g.ShotSpeed, 6);
  EXPECT_EQ(s.Frame, 19);
}

TEST_F(MagicFixture, SingleShotsWithA7FillThreeSlotsThenWait) {
  GiveMagic(0, 1, "A7");
  CastSpell(0);
  CastSpell(0);
  CastSpell(0);
  EXPECT_EQ(ActiveOwnProjectiles(), 3);
  const uint8_t herbs = p.Herbs;
  CastSpell(0);  // every shot slot busy
  EXPECT_EQ(ActiveOwnProjectiles(), 3);
  EXPECT_EQ(p.Herbs, herbs);
  // Only the shot in 10 still flies: the next goes to 10 again.
  g.ActorTable[9].State = 0;
  g.ActorTable[11].State = 0;
  g.ActorTable[10].Y = 100;
  CastSpell(0);
  EXPECT_EQ(g.ActorTable[10].Y, g.ActorTable[actPlayer].Y);
  EXPECT_EQ(g.ActorTable[9].State, 0);
}

TEST_F(MagicFixture, ARunningPatternTakesOnlyFurtherSingleShots) {
  GiveMagic(0, 1, "A3");  // three-way
  GiveMagic(1, 1, "A2");  // spread
  CastSpell(0);
  EXPECT_EQ(ActiveOwnProjectiles(), 3);
  const uint8_t herbs = p.Herbs;
  CastSpell(1);
  EXPECT_EQ(p.Herbs, herbs);
}

TEST_F(MagicFixture, ARefusedCastLeavesTheFlyingSpellItsOwnMagic) {
  GiveMagic(0, 1, "A6");  // homing
  GiveMagic(1, 2, "A0");  // a rain
  g.ActorTable[4] = TActorRec{1, 100, 100, 0, 0, 0, 0};
  CastSpell(0);
  ASSERT_EQ(g.SpellIdle, 0);
  CastSpell(1);  // refused: a spell runs
  EXPECT_EQ(g.CastSlot, 0);
  EXPECT_EQ(g.RainIdle, 1);
  UpdateSpell();
  // Still moved as a homing shot, toward the enemy up-left.
  EXPECT_EQ(g.ActorTable[actMagic].X, 296);
  EXPECT_EQ(g.ActorTable[actMagic].Y, 196);
}

TEST_F(MagicFixture, SpreadWithA2GoesDownLeftDownRightUpLeft) {
  GiveMagic(0, 1, "A2");
  CastSpell(0);
  ASSERT_EQ(ActiveOwnProjectiles(), 3);
  const int want[3][2] = {{-4, 4}, {4, 4}, {-4, -4}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(g.ActorTable[9 + i].DX, want[i][0]) << i;
    EXPECT_EQ(g.ActorTable[9 + i].DY, want[i][1]) << i;
  }
}

TEST_F(MagicFixture, HomingWithA6AndA2CastsThreeShots) {
  GiveMagic(0, 1, "A6 A2");
  CastSpell(0);
  EXPECT_EQ(ActiveOwnProjectiles(), 3);
  EXPECT_EQ(SpellKind(0), 2);
}

TEST_F(MagicFixture, ProjectilePicturesAndTheirCycles) {
  GiveMagic(0, 1, "B5");
  g.CastSlot = 0;
  uint8_t f = 0;
  ProjectileSprite(f);
  EXPECT_EQ(f, 11);
  GiveMagic(0, 1, "B5 A1");
  ProjectileSprite(f);
  EXPECT_EQ(f, 51);
  const uint8_t cycle[][2] = {{11, 12}, {15, 11}, {23, 19}, {55, 51}, {60, 56}, {32, 33}, {33, 32}, {50, 50}, {0, 0}};
  for (const auto& c : cycle) {
    f = c[0];
    AnimateProjectile(f);
    EXPECT_EQ(f, c[1]) << int(c[0]);
  }
}

TEST_F(MagicFixture, UpdateSpellGoesIdleWhenTheShotsAreGone) {
  GiveMagic(0, 1, "");
  g.ActorTable[actPlayer].Y = 424;
  CastSpell(0);
  EXPECT_EQ(g.SpellIdle, 0);
  UpdateSpell();
  UpdateSpell();  // at 432, the field's last row
  EXPECT_EQ(g.SpellIdle, 0);
  UpdateSpell();  // past it
  EXPECT_EQ(ActiveOwnProjectiles(), 0);
  EXPECT_EQ(g.SpellIdle, 1);
}

}  // namespace
