// The special patterns, timed spells, homing and peers' shots, the magnet, the shield's
// reflection, the wooden houses, and the rain with what it does when it lands.
#include <gtest/gtest.h>

#include <cmath>

#include "game/magic_casting.h"
#include "game/magic_projectiles.h"
#include "game/magic_rain.h"
#include "game/magic_spell_kinds.h"
#include "game/player_touch.h"
#include "magic_support.h"

namespace {

using magictest::MagicFixture;

// One call here is one frame of UpdateSpell. A SpellTimer of 40 runs out after 480 frames, twelve
// for each unit, which is where the frame counts below come from.
void RunFrames(int n) {
  for (int i = 0; i < n; ++i) UpdateSpell();
}

TEST_F(MagicFixture, HiddenPlayerIsShownAgainByItsOwnTimerWhateverIsCastMeanwhile) {
  GiveMagic(0, 3, "B5");  // kind 10: hidden
  GiveMagic(1, 1, "");    // a single shot
  // GiveMagic also selects the entry it fills, so entry 1 is selected by now and entry 0 has to be
  // picked again.
  p.MagicSlot = 0;
  CastSpell(0);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 15);
  EXPECT_EQ(g.SpellTimer, 40);
  RunFrames(2);  // no projectile: the spell is idle again, so another cast is allowed
  ASSERT_EQ(g.SpellIdle, 1);
  CastSpell(1);  // rewrites CastSlot with a shot magic
  EXPECT_EQ(g.CastSlot, 1);
  // With the two frames above this makes 482, just past the 480 the hiding lasts.
  RunFrames(480);
  EXPECT_EQ(g.SpellTimer, 0);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 1);
}

TEST_F(MagicFixture, AShieldCastWhileHiddenEndsTheHiding) {
  GiveMagic(0, 3, "B5");     // hidden
  GiveMagic(1, 5, "B4 A5");  // shield
  CastSpell(0);
  RunFrames(2);
  CastSpell(1);
  // State 1 is what SetUp gives the player. It is back at the cast itself, before any frame has
  // run.
  EXPECT_EQ(g.ActorTable[actPlayer].State, 1);
  EXPECT_EQ(g.GameFlags[3], 10);
  EXPECT_EQ(g.SpellTimer, 40);
  RunFrames(480);
  EXPECT_EQ(g.GameFlags[3], 0);
  EXPECT_EQ(ActiveOwnProjectiles(), 0);
  EXPECT_EQ(g.SpellIdle, 1);
}

TEST_F(MagicFixture, ShieldOrbStaysOnThePlayerUntilItsTimerEnds) {
  GiveMagic(0, 5, "B4 A5");
  CastSpell(0);
  // The player moves after the cast, so the orb can only reach X 100 by following.
  g.ActorTable[actPlayer].X = 100;
  RunFrames(479);
  EXPECT_EQ(g.ActorTable[actMagic].State, 1);
  EXPECT_EQ(g.ActorTable[actMagic].X, 100);
  EXPECT_EQ(g.SpellIdle, 0);  // the orb never counts as gone
  RunFrames(1);
  EXPECT_EQ(g.ActorTable[actMagic].State, 0);
  EXPECT_EQ(g.GameFlags[3], 0);
}

TEST_F(MagicFixture, RingOfThreeStandsAtItsFirstAngles) {
  GiveMagic(0, 3, "A4 B2 A6");
  CastSpell(0);
  ASSERT_EQ(ActiveOwnProjectiles(), 3);
  UpdateSpell();
  const long double pi = 3.14159265358979323846264338327950288L;
  // Shot i starts i quarter turns round the circle, and the one update has added i + 1 steps of
  // pi/32.
  const long double ang[3] = {pi / 32, pi / 2 + 2 * pi / 32, pi + 3 * pi / 32};
  for (int i = 0; i < 3; ++i) {
    // The centre is the player's 300, 200 plus 16 each way. Truncation goes toward zero, which
    // matters left of the centre: shot 2 has -45.9, giving -45 and X 271, where rounding down
    // would give 270.
    EXPECT_EQ(g.ActorTable[9 + i].X, static_cast<int>(std::trunc(std::cos(ang[i]) * 48)) + 316) << i;
    EXPECT_EQ(g.ActorTable[9 + i].Y, static_cast<int>(std::trunc(std::sin(ang[i]) * 48)) + 216) << i;
  }
}

TEST_F(MagicFixture, RowsFollowThePlayer) {
  GiveMagic(0, 3, "A2 B6");  // row over the player, six shots
  CastSpell(0);
  ASSERT_EQ(ActiveOwnProjectiles(), 6);
  g.ActorTable[actPlayer].X = 100;
  UpdateSpell();
  for (int i = 0; i < 6; ++i) {
    // The row starts at the player's new X with 8 between shots, so 100 to 140, and lies 8 above
    // the player's Y of 200.
    EXPECT_EQ(g.ActorTable[9 + i].X, 100 + 8 * i);
    EXPECT_EQ(g.ActorTable[9 + i].Y, 192);
  }
}

TEST_F(MagicFixture, HomingShotWithoutTargetFliesRightAndEndsPast600) {
  GiveMagic(0, 1, "A6");
  // Ten short of the limit: steps of 4 give 594, 598 and 602, so the third update ends the shot.
  g.ActorTable[actPlayer].X = 590;
  CastSpell(0);
  UpdateSpell();
  EXPECT_EQ(g.ActorTable[actMagic].X, 594);
  EXPECT_EQ(g.ActorTable[actMagic].Y, 200);
  UpdateSpell();
  UpdateSpell();  // 602
  EXPECT_EQ(g.ActorTable[actMagic].State, 0);
}

TEST_F(MagicFixture, HomingShotsGoToTheSideOfTheirTarget) {
  GiveMagic(0, 4, "A6 A3");  // six homing shots
  g.ActorTable[3] = TActorRec{1, 100, 100, 0, 0, 0, 0};
  CastSpell(0);
  UpdateSpell();
  // Shots 0 and 1 go for slot 3 (up-left); 2..5 have no target left in 4..6.
  EXPECT_EQ(g.ActorTable[9].X, 296);
  // The step is 4 on each axis whatever the distance: the target is 200 to the left and 100 up,
  // yet X and Y both change by 4.
  EXPECT_EQ(g.ActorTable[9].Y, 196);
  EXPECT_EQ(g.ActorTable[10].X, 296);
  EXPECT_EQ(g.ActorTable[11].X, 304);
  EXPECT_EQ(g.ActorTable[11].Y, 200);
}

TEST_F(MagicFixture, PeersSpreadShotsMoveOncePerFrame) {
  g.RemoteSpellKinds[1] = 3;
  for (int i = 0; i < 6; ++i) {
    TActorRec& a = g.ActorTable[21 + i];
    a.State = 1;
    a.X = 100;
    a.Y = 100;
    a.DX = 4;
    a.DY = -4;
  }
  UpdateRemoteProjectiles();
  for (int i = 0; i < 6; ++i) {
    // A second move within the same frame would show as 108 and 92.
    EXPECT_EQ(g.ActorTable[21 + i].X, 104);
    EXPECT_EQ(g.ActorTable[21 + i].Y, 96);
  }
}

TEST_F(MagicFixture, ARainStartsItsDropsAndACureHealsThePoison) {
  StartRain(4);
  EXPECT_EQ(g.RainIdle, 0);
  // DY of the first drop holds the rain's code, not a speed; the fall uses DX.
  EXPECT_EQ(g.ActorTable[actRain].DY, 4);
  p.Condition = 1;
  ApplyHealing(4, 0);
  EXPECT_EQ(p.Condition, 0);
}

TEST_F(MagicFixture, TheMagnetPullsRoomObjectsAndStopsWhenNoneIsLeft) {
  GiveMagic(0, 1, "B0");
  p.Herbs = 20;
  // Set by hand because StartItemMagnet is called directly here, without the CastSpell that
  // records the slot.
  g.CastSlot = 0;
  StartItemMagnet(0);
  EXPECT_EQ(g.MagnetOn, 0);  // more than 20 herbs are needed
  p.Herbs = 21;
  StartItemMagnet(0);
  EXPECT_EQ(g.MagnetOn, 1);
  EXPECT_EQ(p.Herbs, 1);
  TActorRec& d = g.ActorTable[actRoomObject + 4];
  // The object is level with the player and 100 to the right, so the pull of 2 a frame changes
  // only X.
  d = TActorRec{7, 400, 200, 5, 0, 0, 0};
  UpdateSpell();
  EXPECT_EQ(d.X, 398);
  EXPECT_EQ(d.Y, 200);
  // State 0 takes the object out of the room, and the next update finds nothing left to pull.
  d.State = 0;
  UpdateSpell();
  EXPECT_EQ(g.MagnetOn, 0);
}

TEST_F(MagicFixture, TheShieldTurnsAShotBackAndKeepsItsOrb) {
  GiveMagic(0, 5, "B4 A5");
  CastSpell(0);
  TActorRec& shot = g.ActorTable[65];
  shot.State = 1;
  shot.Frame = 20;
  ReflectShot(65);
  EXPECT_EQ(shot.State, 3);
  EXPECT_EQ(shot.Frame, 11);
  // Turning a shot back does not use the shield up.
  EXPECT_EQ(g.ActorTable[actMagic].State, 1);
  ReflectShot(200);  // no such actor: nothing
}

// ---- Rain ------------------------------------------------------------------------

TEST_F(MagicFixture, EveryRainDropFalls) {
  for (uint32_t seed = 0; seed < 200; ++seed) {
    g.RandSeed = seed;
    StartRain(4);
    // DX is how far a drop falls in one update, so a drop with 0 would hang in the air. The speeds
    // are random, hence the many seeds.
    for (int i = 0; i < 6; ++i) ASSERT_GE(g.ActorTable[actRain + i].DX, 1) << "seed " << seed;
  }
}

TEST_F(MagicFixture, ARainLandsOnceItsFastestDropPasses448) {
  StartRain(4);
  for (int i = 0; i < 6; ++i) {
    // Fixed values replace the random speeds, so that drop 3 alone decides when the rain lands.
    g.ActorTable[actRain + i].DX = 1;
    g.ActorTable[actRain + i].Y = 20;
  }
  g.ActorTable[actRain + 3].DX = 7;
  g.ActorTable[actRain + 3].Y = 440;
  p.Condition = 1;
  UpdateRain();
  EXPECT_EQ(g.RainIdle, 0);  // 447
  // Drop 3 goes from 447 to 454, past 448. The others are still near the top, but the landing
  // clears all six.
  UpdateRain();
  EXPECT_EQ(g.RainIdle, 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(g.ActorTable[actRain + i].State, 0);
  EXPECT_EQ(p.Condition, 0);
}

TEST_F(MagicFixture, CastRainLandsAndCuresThroughTheSpellUpdate) {
  GiveMagic(0, 2, "A3 A4 A5");  // code 8: poison, hypnosis and curse
  p.Condition = 3;  // hypnosis (a cursed player could not cast)
  CastSpell(0);
  EXPECT_EQ(g.RainIdle, 0);
  EXPECT_TRUE(Played(6));
  // The bound keeps a rain that never lands from hanging the test; the check below then fails
  // instead.
  for (int i = 0; i < 500 && g.RainIdle == 0; ++i) UpdateSpell();
  EXPECT_EQ(g.RainIdle, 1);
  EXPECT_EQ(p.Condition, 0);
  UpdateSpell();
  EXPECT_EQ(g.SpellIdle, 1);
}

TEST_F(MagicFixture, RevivalRainOnlyActsOnADownedPlayer) {
  StartRain(2);
  // 447 plus 7 is 454, so this drop lands the rain in a single update, whatever speeds the other
  // drops drew.
  g.ActorTable[actRain].Y = 447;
  g.ActorTable[actRain].DX = 7;
  p.Life = 3;
  UpdateRain();
  EXPECT_EQ(p.Life, 3);
  StartRain(2);
  g.ActorTable[actRain].Y = 447;
  g.ActorTable[actRain].DX = 7;
  p.Life = 0;
  p.Condition = 11;
  g.PlayerDown = 1;
  g.GameMode = gmDeath;
  UpdateRain();
  // MaxLife is 25 from SetUp, and 12 is half of it rounded down.
  EXPECT_EQ(p.Life, 12);
  EXPECT_EQ(p.Condition, 0);
  EXPECT_EQ(g.PlayerDown, 0);
  EXPECT_EQ(g.GameMode, gmPlay);
}

// The stats of the enemy in actor slot n are in EnemyStats[n - 2], so slots 2, 3 and 4 use entries
// 0, 1 and 2.
TEST_F(MagicFixture, HealingRainCodesOnEnemiesAndPlayer) {
  g.ActorTable[2].State = 1;
  g.ActorTable[3].State = 3;  // dying: not counted
  g.ActorTable[4].State = 1;
  g.EnemyStats[0].Vitality = 200;
  g.EnemyStats[2].Vitality = 50;
  // 200 + 100 would be 300. The cap of 255 cuts the amount to 55, and that smaller amount is what
  // the next living enemy receives.
  ApplyHealing(1, 100);
  EXPECT_EQ(g.EnemyStats[0].Vitality, 255);
  EXPECT_EQ(g.EnemyStats[2].Vitality, 105);  // the cut amount, 55
  ApplyHealing(0, 10);
  EXPECT_EQ(g.EnemyStats[0].Vitality, 255);
  EXPECT_EQ(g.EnemyStats[2].Vitality, 105);
  ApplyHealing(2, 7);
  // The freeze is ten times the amount given. Code 2 reaches the first living enemy and leaves the
  // second alone.
  EXPECT_EQ(int{g.EnemyStats[0].FreezeTime}, 70);  // copies: the field is packed
  EXPECT_EQ(int{g.EnemyStats[2].FreezeTime}, 0);
  ApplyHealing(3, 3);
  // Entry 2 belongs to the second living enemy, because the dying one between them is passed over.
  EXPECT_EQ(int{g.EnemyStats[2].FreezeTime}, 30);
  EXPECT_EQ(int{g.EnemyStats[1].FreezeTime}, 0);

  // Each of codes 4, 5 and 6 is tried on the condition it cures and on one it must leave: 1 is
  // poison, 3 hypnosis, 2 the curse. Code 7 leaves poison as it is.
  struct { uint8_t code, before, after; } cures[] = {
      {4, 1, 0}, {4, 3, 3}, {5, 3, 0}, {5, 2, 2}, {6, 2, 0}, {6, 4, 4}, {7, 1, 1}};
  for (const auto& c : cures) {
    p.Condition = c.before;
    ApplyHealing(c.code, 0);
    EXPECT_EQ(p.Condition, c.after) << int(c.code) << " on " << int(c.before);
  }
  ApplyHealing(9, 0);
  EXPECT_EQ(g.GameFlags[11], 2);
}

}  // namespace
