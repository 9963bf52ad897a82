// The next weapon (E), the stats each kind needs, and the special skill slot.
#include <gtest/gtest.h>

#include "game/fight_weapon_choice.h"
#include "magic_support.h"

namespace {

using magictest::MagicFixture;

// Bit k of `bits` marks weapon kind k as owned, so 0x0B owns kinds 0, 1 and 3; `from` and `to` are
// the selection before and after, where 10 is the special slot.
struct NextCase {
  uint8_t bits, skill, from, to;
};

class NextWeaponTable : public MagicFixture, public ::testing::WithParamInterface<NextCase> {};

// Slot 4 must sound exactly once even in the cases where the selection ends where it began.
TEST_P(NextWeaponTable, StepsToTheNextOwnedKindOrTheSpecialSlot) {
  const NextCase& c = GetParam();
  p.WeaponBits = c.bits;
  p.SkillKind = c.skill;
  p.Weapon = c.from;
  NextWeapon();
  EXPECT_EQ(p.Weapon, c.to) << "bits " << int(c.bits) << " skill " << int(c.skill) << " from " << int(c.from);
  ASSERT_EQ(form_.sounds.size(), 1u);
  EXPECT_EQ(form_.sounds[0].slot, 4);
}

// With 0x0B, a step from 1 skips the unowned 2 and lands on 3; from 3 no higher kind is owned, so
// skill 0 leads to slot 10. Skills 1 and 5 pass over that slot, so 0x0A with skill 5 wraps from 3
// to 1. A selection of 9 also wraps to an owned kind.
INSTANTIATE_TEST_SUITE_P(
    Cases, NextWeaponTable,
    ::testing::Values(NextCase{0x01, 0, 0, 10}, NextCase{0x01, 0, 10, 0},   // 0 and the slot
                      NextCase{0x01, 5, 0, 0},                              // no slot with skill 5
                      NextCase{0x01, 1, 0, 0},                              // nor with skill 1
                      NextCase{0x0B, 0, 1, 3}, NextCase{0x0B, 0, 3, 10},
                      NextCase{0x0A, 5, 3, 1},                              // round to 1
                      NextCase{0x40, 0, 10, 6},                             // kind 6 from the slot
                      NextCase{0x40, 5, 6, 6}, NextCase{0x00, 5, 0, 0},     // nothing else owned
                      NextCase{0x00, 0, 0, 10}, NextCase{0x02, 0, 9, 1}));

// Both stats count: at Attack 10, raising Mind from 10 to 15 is enough to admit kind 4. Numbers
// past kind 6 are refused even with both stats at 100.
TEST_F(MagicFixture, WeaponKindsNeedAttackAndMind) {
  p.Attack = 10;
  p.Mind = 10;
  const bool at10[7] = {true, false, false, true, false, false, false};
  for (uint8_t k = 0; k < 7; ++k) EXPECT_EQ(CanUseWeapon(k), at10[k]) << int(k);
  p.Mind = 15;
  EXPECT_TRUE(CanUseWeapon(4));
  p.Attack = 50;
  p.Mind = 40;
  EXPECT_TRUE(CanUseWeapon(5));
  EXPECT_TRUE(CanUseWeapon(6));
  EXPECT_FALSE(CanUseWeapon(1));
  p.Attack = p.Mind = 100;
  EXPECT_TRUE(CanUseWeapon(1));
  EXPECT_FALSE(CanUseWeapon(7));
  EXPECT_FALSE(CanUseWeapon(10));
}

class SpecialSlotTest : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    p.Weapon = 10;
    // Two charges let a test tell one use, which leaves 1, from a slot that was emptied.
    g.GameFlags[10] = 2;
  }
};

// Skill 3 would otherwise mend and train, so the charge check has to come before both.
TEST_F(SpecialSlotTest, NoChargesNothingAtAll) {
  g.GameFlags[10] = 0;
  p.SkillKind = 3;
  UseSpecialSlot();
  EXPECT_TRUE(form_.sounds.empty());
  EXPECT_EQ(p.SkillLevel, 0);
}

TEST_F(SpecialSlotTest, MonsterKnowledgeOpensTheEnemyInformation) {
  p.SkillKind = 2;
  g.MenuCursor = 5;
  UseSpecialSlot();
  EXPECT_EQ(g.GameMode, gmEnemyInfo);
  EXPECT_EQ(g.MenuCursor, 0);
  EXPECT_EQ(g.GameFlags[10], 1);
  EXPECT_EQ(p.SkillLevel, 1);
}

// The state carries over from the town pass to the boss pass, so a charge lost in either one would
// show.
TEST_F(SpecialSlotTest, MonsterKnowledgeKeepsItsChargeInTownAndAgainstABoss) {
  p.SkillKind = 2;
  for (int boss : {0, 1}) {
    g.Area = boss ? 2 : 0;
    g.BossActive = static_cast<uint8_t>(boss);
    form_.sounds.clear();
    UseSpecialSlot();
    EXPECT_EQ(g.GameMode, gmPlay);
    EXPECT_EQ(g.GameFlags[10], 2);
    EXPECT_EQ(p.SkillLevel, 0);
    ASSERT_EQ(form_.sounds.size(), 1u);
    EXPECT_EQ(form_.sounds[0].slot, 3);
  }
}

// 0x05 owns kinds 0 and 2, so kind 1 keeps its 7. At level 100 the equal results show that one
// random draw serves every owned weapon, not one draw each.
TEST_F(SpecialSlotTest, SmithingMendsEveryOwnedWeaponAlike) {
  p.SkillKind = 3;
  p.WeaponBits = 0x05;
  for (uint8_t& d : p.Durability) d = 7;
  UseSpecialSlot();
  EXPECT_EQ(p.Durability[0], 50);  // level 0: Random(0) + 50
  EXPECT_EQ(p.Durability[2], 50);
  EXPECT_EQ(p.Durability[1], 7);
  p.SkillLevel = 100;
  UseSpecialSlot();
  EXPECT_GE(p.Durability[0], 50);
  EXPECT_LE(p.Durability[0], 149);
  EXPECT_EQ(p.Durability[0], p.Durability[2]);
  EXPECT_EQ(p.SkillLevel, 100);  // stops at 100
  EXPECT_EQ(g.GameFlags[10], 0);
}

TEST_F(SpecialSlotTest, PrayerCuresAtTheTopLevelAndTakesACharge) {
  p.SkillKind = 4;
  p.SkillLevel = 99;
  p.Condition = 1;
  UseSpecialSlot();
  EXPECT_EQ(p.Condition, 0);
  EXPECT_EQ(p.SkillLevel, 100);
  EXPECT_EQ(g.GameFlags[10], 1);
}

// The circle starts on the magic slot in use, hence SubCursor 3.
TEST_F(SpecialSlotTest, MagicKnowledgeOpensTheCompoundingCircle) {
  p.SkillKind = 6;
  p.MagicSlot = 3;
  UseSpecialSlot();
  EXPECT_EQ(g.GameMode, gmCompound);
  EXPECT_EQ(g.SubCursor, 3);
  EXPECT_EQ(g.MenuCursor, 0);
}

TEST_F(SpecialSlotTest, OtherSkillsStillUseTheCharge) {
  for (uint8_t skill : {0, 1, 5}) {
    p.SkillKind = skill;
    // Refilled on each pass, because the use before it spent the only charge.
    g.GameFlags[10] = 1;
    UseSpecialSlot();
    EXPECT_EQ(g.GameFlags[10], 0) << int(skill);
    EXPECT_EQ(g.GameMode, gmPlay);
  }
}

}  // namespace
