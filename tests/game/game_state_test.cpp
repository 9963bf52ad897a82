// The game state block: the random generator and the reset at the start of a game.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "game/chat.h"
#include "game/game_state.h"
#include "platform/app/clock.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(GameRandom, FollowsTheLinearCongruenceAndScalesTheSeed) {
  RandSeed = 1;
  // seed 1 -> 134775814; (10 * 134775814) div 2^32 = 0
  EXPECT_EQ(Random(10), 0u);
  EXPECT_EQ(RandSeed, 134775814u);
  // The seed wraps modulo 2^32 and the result is (n * seed) div 2^32.
  RandSeed = 0xFFFFFFFFu;
  const uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
  EXPECT_EQ(Random(1000), static_cast<uint32_t>((uint64_t{1000} * next) >> 32));
  EXPECT_EQ(RandSeed, next);
  // Every draw advances the seed, whatever n is; 0 and 1 give 0.
  for (uint32_t n : {0u, 1u}) {
    const uint32_t before = RandSeed;
    EXPECT_EQ(Random(n), 0u);
    EXPECT_EQ(RandSeed, before * 134775813u + 1u);
  }
  for (int i = 0; i < 1000; ++i) EXPECT_LT(Random(7), 7u);
}

TEST(GameRandom, RandomizeTakesTheTimeOfDay) {
  plat::SetTimeOfDaySource([] { return 12345678u; });
  RandSeed = 0;
  Randomize();
  plat::SetTimeOfDaySource({});
  EXPECT_EQ(RandSeed, 12345678u);
}

TEST(GameStateLayout, ProgressIsEntryFiveOfTheFlags) {
  std::memset(GameFlags, 0, sizeof(GameFlags));
  Progress = 7;
  EXPECT_EQ(GameFlags[5], 7);
  EXPECT_EQ(StageEventBlock[0], 7);
  EXPECT_EQ(&StageEventBlock[4], &GameFlags[9]);
  EXPECT_EQ(&HelpPage, &GameFlags[4]);
  EXPECT_EQ(&PendingHouseKind, &GameFlags[12]);
  EXPECT_EQ(&DropAmounts[0], &Options[8]);
  Progress = 0;
}

class InitGameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(TAMRISK_GAME_DIR) / "Data" / "Mapdat0.dat"));
    scratch_.rememberCurrentFolder();
    fs::current_path(TAMRISK_GAME_DIR);
  }
  void TearDown() override { plat::SetTimeOfDaySource({}); }
  ScratchFolder scratch_{"tamrisk_state"};
};

TEST_F(InitGameStateTest, ResetsToTheStartOfAGame) {
  // A game in full flight.
  PlayerDown = 1;
  MenuCursor = 5;
  SubCursor = 6;
  RoomX = 3;
  RoomY = 4;
  SpellTimer = 9;
  SpellIdle = 0;
  RainIdle = 0;
  BossActive = 1;
  BossDying = 1;
  NetDialogPending = 1;
  Area = 42;
  GameMode = gmPlay;
  for (TActorRec& a : ActorTable) a = TActorRec{3, 1, 2, 4, 5, 6, 7};
  for (int k = 0; k < 20; ++k) PlayerData.Items[k] = TItemRec{static_cast<uint8_t>(k + 1), 1, 2, 3};
  for (THouseRec& h : HouseTable) h = THouseRec{4, 0, 100, 200, 2, 0};
  std::memset(Options, 0, sizeof(Options));
  std::memset(GameFlags, 0x22, sizeof(GameFlags));
  ChatLines[0].Text = "left over";
  ChatLines[0].Free = 0;
  plat::SetTimeOfDaySource([] { return 4242u; });

  InitGameState();

  EXPECT_EQ(PlayerDown, 0);
  EXPECT_EQ(MenuCursor, 0);
  EXPECT_EQ(SubCursor, 0);
  EXPECT_EQ(RoomX, 0);
  EXPECT_EQ(RoomY, 2);
  EXPECT_EQ(SpellTimer, 0);
  EXPECT_EQ(SpellIdle, 1);
  EXPECT_EQ(RainIdle, 1);
  EXPECT_EQ(BossActive, 0);
  EXPECT_EQ(BossDying, 0);
  EXPECT_EQ(NetDialogPending, 0);
  EXPECT_EQ(Area, 0);
  EXPECT_EQ(GameMode, gmNetProvider);

  const TActorRec& me = ActorTable[actPlayer];
  EXPECT_EQ(me.State, 1);
  EXPECT_EQ(me.X, 200);
  EXPECT_EQ(me.Y, 250);
  EXPECT_EQ(me.DX, 0);
  EXPECT_EQ(me.DY, 0);
  EXPECT_EQ(me.Frame, 4);  // not part of the reset
  for (int k = 1; k < kActorCount; ++k) EXPECT_EQ(ActorTable[k].State, k <= 19 ? 0 : 3) << "actor " << k;
  EXPECT_EQ(ActorTable[5].X, 1);  // only the State goes

  EXPECT_EQ(PlayerData.Items[0].Id, 1);  // entry 0 is kept
  for (int k = 1; k < 20; ++k) {
    EXPECT_EQ(PlayerData.Items[k].Id, 0) << k;
    EXPECT_EQ(PlayerData.Items[k].HerbCost, 0) << k;
  }
  for (const THouseRec& h : HouseTable) {
    EXPECT_EQ(h.Owner, 0);
    EXPECT_EQ(h.CellX, 100);  // only the owner byte
  }
  for (uint8_t o : Options) EXPECT_EQ(o, 1);
  for (uint8_t g : GameFlags) EXPECT_EQ(g, 0);
  EXPECT_EQ(RandSeed, 4242u);
  EXPECT_EQ(ChatLines[0].Free, 1);

  // The home town's map is loaded: the start room exists.
  EXPECT_NE(CurrentRoom(), 0);
}

}  // namespace
