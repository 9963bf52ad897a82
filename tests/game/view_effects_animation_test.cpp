// Effect bursts, dying enemies and the drops they leave, money bags and hearts.
#include <gtest/gtest.h>

#include <vector>

#include "game/view_effects.h"
#include "sprites_support.h"
#include "support/scoped_game_state.h"

using namespace drawtest;

namespace {

// One call of ActorStateSink, recorded by the fixture's sink so a test can check how many messages
// went out and what each one carried.
struct Sent {
  uint8_t actor, state, frame;
};
std::vector<Sent> g_sent;
// Trait answered for each actor slot. SetUp zeroes it, so an enemy has a special trait only where
// a test sets one.
uint8_t g_traits[kActorCount];

// SetUp points the two global hooks at g_traits and g_sent, and each test then places actors,
// steps the animation and reads the actor table back. The hooks outlive the fixture, so TearDown
// must clear them or later tests would still call into these arrays.
class EffectsTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ResetDrawState();
    g_sent.clear();
    std::fill(std::begin(g_traits), std::end(g_traits), 0);
    EnemyTraitSource = [](uint8_t slot) { return g_traits[slot]; };
    ActorStateSink = [](uint8_t a, uint8_t s, uint8_t f) { g_sent.push_back({a, s, f}); };
  }
  void TearDown() override {
    EnemyTraitSource = nullptr;
    ActorStateSink = nullptr;
  }
};

// What Random(20) will answer next, without using it up.
uint32_t PeekRandom20() {
  // Random moves RandSeed on, so the seed is put back and the code under test then draws this same
  // number.
  const uint32_t seed = Game().RandSeed;
  const uint32_t r = Random(20);
  Game().RandSeed = seed;
  return r;
}

// Starting from frame 0, six calls show 1 to 6 and the seventh frees the slot.
TEST_F(EffectsTest, AnEffectShowsPicturesZeroToSixThenGoes) {
  Place(actEffect, 1, 0, 0, 0);
  for (int f = 1; f <= 6; ++f) {
    AnimateEffects();
    EXPECT_EQ(Game().ActorTable[actEffect].State, 1);
    EXPECT_EQ(Game().ActorTable[actEffect].Frame, f);
  }
  AnimateEffects();
  EXPECT_EQ(Game().ActorTable[actEffect].State, 0);
}

// Frame 6 is the last picture, so the next step frees the slot. A frame far beyond it, such as 40,
// must be freed in the same call and not counted further.
TEST_F(EffectsTest, EffectStartedAtSixIsFreedAfterOneFrameAndOneBeyondAtOnce) {
  Place(actEffect + 5, 1, 0, 0, 6);
  Place(actShot - 1, 1, 0, 0, 40);
  Place(actEffect + 6, 2, 0, 0, 3);  // not running: left alone
  AnimateEffects();
  EXPECT_EQ(Game().ActorTable[actEffect + 5].State, 0);
  EXPECT_EQ(Game().ActorTable[actShot - 1].State, 0);
  EXPECT_EQ(Game().ActorTable[actEffect + 6].Frame, 3);
  EXPECT_EQ(Game().ActorTable[actShot].Frame, 0);  // shots are not effects
}

// From frame 11 four steps reach 15 with the state unchanged, and the fifth picks the outcome. Of
// the 20 possible numbers, 0 to 2 give money, 3 to 16 nothing and 17 to 19 a heart.
TEST_F(EffectsTest, DyingLastsFiveFramesThenTheOutcomeFollowsTheRandomNumber) {
  int seen[3] = {0, 0, 0};  // money, nothing, heart
  for (uint32_t seed = 1; seed < 400; seed += 7) {
    ResetDrawState();
    Place(4, esDying, 10, 10, 11);
    Game().RandSeed = seed;
    for (int i = 0; i < 4; ++i) AnimateEffects();
    ASSERT_EQ(Game().ActorTable[4].State, esDying);
    ASSERT_EQ(Game().RandSeed, seed);  // no number drawn while dying
    const uint32_t r = PeekRandom20();
    AnimateEffects();
    if (r < 3) {
      EXPECT_EQ(Game().ActorTable[4].State, esMoney);
      EXPECT_EQ(Game().ActorTable[4].Frame, kMoneyFirst);
      ++seen[0];
    } else if (r < 17) {
      EXPECT_EQ(Game().ActorTable[4].State, esFree);
      ++seen[1];
    } else {
      EXPECT_EQ(Game().ActorTable[4].State, esHeart);
      EXPECT_EQ(Game().ActorTable[4].Frame, kHeartFirst);
      ++seen[2];
    }
  }
  // Without these counts the test could pass although the seeds never reached one of the branches.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
}

TEST_F(EffectsTest, TreasureTraitAlwaysGivesABoxYetDrawsANumber) {
  g_traits[6] = kTreasureTrait;
  Place(6, esDying, 0, 0, 15);
  Game().RandSeed = 12345;
  AnimateEffects();
  EXPECT_EQ(Game().ActorTable[6].State, esBox);
  EXPECT_EQ(Game().ActorTable[6].Frame, kBoxFrame);
  // One direct draw gives the seed expected afterwards, then the death is replayed from the same
  // start. The box ignores the number, but drawing it keeps the sequence the same for whatever
  // draws next.
  Game().RandSeed = 12345;
  Random(20);
  const uint32_t after = Game().RandSeed;
  Game().RandSeed = 12345;
  Place(6, esDying, 0, 0, 15);
  AnimateEffects();
  EXPECT_EQ(Game().RandSeed, after);
}

TEST_F(EffectsTest, EveryDyingEnemyDrawsInSlotOrder) {
  Place(2, esDying, 0, 0, 15);
  Place(8, esDying, 0, 0, 15);
  Game().RandSeed = 777;
  const uint32_t first = PeekRandom20();
  AnimateEffects();
  // Slot 2 used the first number, slot 8 the second.
  const uint8_t expect2 = first < 3 ? esMoney : first < 17 ? esFree : esHeart;
  EXPECT_EQ(Game().ActorTable[2].State, expect2);
  // Slot 8 is checked through the seed: after the replay it must stand exactly two draws on, one
  // for each dying enemy.
  Game().RandSeed = 777;
  Random(20);
  Random(20);
  const uint32_t two = Game().RandSeed;
  Game().RandSeed = 777;
  Place(2, esDying, 0, 0, 15);
  Place(8, esDying, 0, 0, 15);
  AnimateEffects();
  EXPECT_EQ(Game().RandSeed, two);
}

TEST_F(EffectsTest, OutcomeIsSentInNetworkPlayOnlyWithTheNewStateAndFrame) {
  Game().StandAlone = 1;
  Place(3, esDying, 0, 0, 15);
  AnimateEffects();
  EXPECT_TRUE(g_sent.empty());
  Game().StandAlone = 0;
  // The treasure trait fixes the outcome as a box, so the expected message does not depend on the
  // seed.
  g_traits[3] = kTreasureTrait;
  Place(3, esDying, 0, 0, 15);
  AnimateEffects();
  ASSERT_EQ(g_sent.size(), 1u);
  EXPECT_EQ(g_sent[0].actor, 3);
  EXPECT_EQ(g_sent[0].state, esBox);
  EXPECT_EQ(g_sent[0].frame, kBoxFrame);
}

TEST_F(EffectsTest, MoneyBagsAndHeartsCycleTheirPictures) {
  Place(2, esMoney, 0, 0, 16);
  Place(3, esHeart, 0, 0, 19);
  Place(4, esBox, 0, 0, 61);
  Place(5, esLive, 0, 0, 3);
  const uint8_t money[] = {17, 18, 16, 17};
  const uint8_t heart[] = {20, 21, 22, 23, 24, 19, 20};
  // Seven steps take the heart through its wrap from 24 to 19 and one step on. The money list
  // covers four steps, enough to pass its own wrap from 18 to 16.
  for (int i = 0; i < 7; ++i) {
    AnimateDrops();
    if (i < 4) {
      EXPECT_EQ(Game().ActorTable[2].Frame, money[i]) << i;
    }
    EXPECT_EQ(Game().ActorTable[3].Frame, heart[i]) << i;
  }
  EXPECT_EQ(Game().ActorTable[4].Frame, 61);
  EXPECT_EQ(Game().ActorTable[5].Frame, 3);
}

TEST_F(EffectsTest, AHeartAt24StepsTo19) {
  Place(7, esHeart, 0, 0, 24);
  AnimateDrops();
  EXPECT_EQ(Game().ActorTable[7].Frame, 19);
}

}  // namespace
