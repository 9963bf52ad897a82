// The game state block: the random generator and the reset at the start of a game.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "game/game_start.h"
#include "game/game_state.h"
#include "game/text_chat.h"
#include "platform/app/clock.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Pins the generator to one 32-bit step, seed = seed * 134775813 + 1, with the result taken from
// the top of the scaled seed.
TEST(GameRandom, FollowsTheLinearCongruenceAndScalesTheSeed) {
  ScopedGameState state;
  Game().RandSeed = 1;
  // seed 1 -> 134775814; (10 * 134775814) div 2^32 = 0
  EXPECT_EQ(Random(10), 0u);
  EXPECT_EQ(Game().RandSeed, 134775814u);
  // The seed wraps modulo 2^32 and the result is (n * seed) div 2^32.
  Game().RandSeed = 0xFFFFFFFFu;
  // Unsigned arithmetic wraps by itself here: the product plus 1 comes to 4160191484, so the draw
  // below gives 968.
  const uint32_t next = 0xFFFFFFFFu * 134775813u + 1u;
  // Widened to 64 bits before multiplying; a 32-bit product would lose the upper half, which is
  // the result.
  EXPECT_EQ(Random(1000), static_cast<uint32_t>((uint64_t{1000} * next) >> 32));
  EXPECT_EQ(Game().RandSeed, next);
  // Every draw advances the seed, whatever n is; 0 and 1 give 0.
  for (uint32_t n : {0u, 1u}) {
    const uint32_t before = Game().RandSeed;
    EXPECT_EQ(Random(n), 0u);
    EXPECT_EQ(Game().RandSeed, before * 134775813u + 1u);
  }
  for (int i = 0; i < 1000; ++i) EXPECT_LT(Random(7), 7u);
}

TEST(GameRandom, RandomizeTakesTheTimeOfDay) {
  ScopedGameState state;
  plat::SetTimeOfDaySource([] { return 12345678u; });
  Game().RandSeed = 0;
  Randomize();
  // The clock source is set outside the game state, so ScopedGameState does not put it back; left
  // in place, the fixed time would reach later tests.
  plat::SetTimeOfDaySource({});
  EXPECT_EQ(Game().RandSeed, 12345678u);
}

// The accessors are views into the flag and option arrays, not fields of their own. The event
// block starts at flag 5, so its entry 4 is flag 9. Comparing addresses proves the sharing, where
// equal values could be chance.
TEST(GameStateLayout, ProgressIsEntryFiveOfTheFlags) {
  ScopedGameState state;
  Game().Progress() = 7;
  EXPECT_EQ(Game().GameFlags[5], 7);
  EXPECT_EQ(Game().StageEventBlock()[0], 7);
  EXPECT_EQ(&Game().StageEventBlock()[4], &Game().GameFlags[9]);
  EXPECT_EQ(&Game().HelpPage(), &Game().GameFlags[4]);
  EXPECT_EQ(&Game().PendingHouseKind(), &Game().GameFlags[12]);
  EXPECT_EQ(&Game().DropAmounts()[0], &Game().Options[8]);
  Game().Progress() = 0;
}

// Two game instances in one process: each block keeps its own place, tables and seed, and
// SetGame(nullptr) returns to the process's own block.
TEST(GameStateBlocks, TwoBlocksLiveSideBySide) {
  TGameState& process = Game();
  TGameState a, b;
  EXPECT_EQ(a.GameMode, gmNetProvider);
  EXPECT_EQ(a.RoomY, 2);
  EXPECT_EQ(a.MessagePos, kMessageEnd);
  EXPECT_EQ(a.ChatSenders[2], kChatNoSender);

  SetGame(&a);
  Game().RoomX = 3;
  Game().ActorTable[actPlayer].X = 111;
  Game().RandSeed = 1;
  // Steps only a's seed, from 1 to 134775814; the check after b has been seeded with 5 shows that
  // the two sequences do not mix.
  Random(10);
  SetGame(&b);
  EXPECT_EQ(&Game(), &b);
  Game().RoomX = 1;
  Game().RandSeed = 5;
  Game().Progress() = 9;
  SetGame(&a);
  EXPECT_EQ(Game().RoomX, 3);
  EXPECT_EQ(Game().ActorTable[actPlayer].X, 111);
  EXPECT_EQ(Game().RandSeed, 134775814u);
  EXPECT_EQ(Game().Progress(), 0);
  EXPECT_EQ(b.RoomX, 1);
  EXPECT_EQ(b.GameFlags[5], 9);
  // Must come before a and b leave scope, or Game() would keep referring to a destroyed local.
  SetGame(nullptr);
  EXPECT_EQ(&Game(), &process);
  {
    // The scope installs its own fresh block, and its end brings back the one that was current
    // before.
    ScopedGameState scoped;
    EXPECT_EQ(&Game(), &scoped.state());
    EXPECT_EQ(Game().RoomX, 0);
  }
  EXPECT_EQ(&Game(), &process);
}

class InitGameStateTest : public ::testing::Test {
 protected:
  ScopedGameState state_;  // the test's own game state
  void SetUp() override {
    ASSERT_TRUE(fs::exists(fs::path(TAMRISK_GAME_DIR) / "Data" / "Mapdat0.dat"));
    // Called before the folder changes, so that the folder remembered is the one the test started
    // in.
    scratch_.rememberCurrentFolder();
    fs::current_path(TAMRISK_GAME_DIR);
  }
  void TearDown() override { plat::SetTimeOfDaySource({}); }
  ScratchFolder scratch_{"tamrisk_state"};
};

// Every field is first given a value unlike its reset value, so a field the reset skips keeps a
// telltale one.
TEST_F(InitGameStateTest, ResetsToTheStartOfAGame) {
  // A game in full flight.
  Game().PlayerDown = 1;
  Game().MenuCursor = 5;
  Game().SubCursor = 6;
  Game().RoomX = 3;
  Game().RoomY = 4;
  Game().SpellTimer = 9;
  Game().SpellIdle = 0;
  Game().RainIdle = 0;
  Game().BossActive = 1;
  Game().BossDying = 1;
  Game().NetDialogPending = 1;
  Game().Area = 42;
  Game().GameMode = gmPlay;
  // State 3, X 1, Y 2 and Frame 4 are what the checks below look for in the parts the reset leaves
  // alone.
  for (TActorRec& a : Game().ActorTable) a = TActorRec{3, 1, 2, 4, 5, 6, 7};
  for (int k = 0; k < 20; ++k) Game().PlayerData.Items[k] = TItemRec{static_cast<uint8_t>(k + 1), 1, 2, 3};
  for (THouseRec& h : Game().HouseTable) h = THouseRec{4, 0, 100, 200, 2, 0};
  std::memset(Game().Options, 0, sizeof(Game().Options));
  std::memset(Game().GameFlags, 0x22, sizeof(Game().GameFlags));
  Game().ChatLines[0].Text = "left over";
  Game().ChatLines[0].Free = 0;
  // Set before the reset, which draws its random seed from the clock.
  plat::SetTimeOfDaySource([] { return 4242u; });

  InitGameState();

  EXPECT_EQ(Game().PlayerDown, 0);
  EXPECT_EQ(Game().MenuCursor, 0);
  EXPECT_EQ(Game().SubCursor, 0);
  EXPECT_EQ(Game().RoomX, 0);
  EXPECT_EQ(Game().RoomY, 2);
  EXPECT_EQ(Game().SpellTimer, 0);
  // The two idle marks reset to 1, unlike the counters and flags around them, which go to 0.
  EXPECT_EQ(Game().SpellIdle, 1);
  EXPECT_EQ(Game().RainIdle, 1);
  EXPECT_EQ(Game().BossActive, 0);
  EXPECT_EQ(Game().BossDying, 0);
  EXPECT_EQ(Game().NetDialogPending, 0);
  EXPECT_EQ(Game().Area, 0);
  EXPECT_EQ(Game().GameMode, gmNetProvider);

  const TActorRec& me = Game().ActorTable[actPlayer];
  EXPECT_EQ(me.State, 1);
  EXPECT_EQ(me.X, 200);
  EXPECT_EQ(me.Y, 250);
  EXPECT_EQ(me.DX, 0);
  EXPECT_EQ(me.DY, 0);
  EXPECT_EQ(me.Frame, 4);  // not part of the reset
  // The reset clears slots 1 to 19 only: actor 19 ends at 0, while actor 20 still has its 3.
  for (int k = 1; k < kActorCount; ++k) EXPECT_EQ(Game().ActorTable[k].State, k <= 19 ? 0 : 3) << "actor " << k;
  EXPECT_EQ(Game().ActorTable[5].X, 1);  // only the State goes

  EXPECT_EQ(Game().PlayerData.Items[0].Id, 1);  // entry 0 is kept
  for (int k = 1; k < 20; ++k) {
    EXPECT_EQ(Game().PlayerData.Items[k].Id, 0) << k;
    EXPECT_EQ(Game().PlayerData.Items[k].HerbCost, 0) << k;
  }
  for (const THouseRec& h : Game().HouseTable) {
    EXPECT_EQ(h.Owner, 0);
    EXPECT_EQ(h.CellX, 100);  // only the owner byte
  }
  // DropAmounts() begins at Options[8], so this fill also sets the first drop amount to 1.
  for (uint8_t o : Game().Options) EXPECT_EQ(o, 1);
  // This covers Progress(), HelpPage() and PendingHouseKind() too, as they are entries 5, 4 and 12
  // of the same array.
  for (uint8_t g : Game().GameFlags) EXPECT_EQ(g, 0);
  EXPECT_EQ(Game().RandSeed, 4242u);
  EXPECT_EQ(Game().ChatLines[0].Free, 1);

  // The home town's map is loaded: the start room exists.
  EXPECT_NE(CurrentRoom(), 0);
}

}  // namespace
