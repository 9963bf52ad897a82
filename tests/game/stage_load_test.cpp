// LoadStage on the sample data: what entering a stage resets and where it puts the player,
// what a reload keeps, and the stage select that leads there.
#include <gtest/gtest.h>

#include "game/enemy_scripts.h"
#include "game/game_data_files.h"
#include "game/game_room_entry.h"
#include "game/stage_events.h"
#include "game/stage_load.h"
#include "stage_support.h"

namespace stagetest {
namespace {

class StageLoad : public StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    TGameState& g = Game();
    g.SoundOK = 1;
    g.PlayerData.Character = 2;
    g.PlayerData.SkillKind = 3;
    g.PlayerData.SkillLevel = 100;
    g.PlayerData.Capacity = 10;
    g.SpellIdle = 0;
    g.BossActive = 1;
    g.BossDying = 1;
    g.PlayerDown = 1;
    g.FacingDX = 4;
    g.FacingDY = 0;
    g.GameMode = gmStageSelect;
    for (int slot = 72; slot <= 125; ++slot) g.ActorTable[slot].State = 1;
  }

  static void ExpectPlayStateReset() {
    const TGameState& g = Game();
    EXPECT_EQ(g.GameMode, gmPlay);
    EXPECT_EQ(g.SpellIdle, 1);
    EXPECT_EQ(g.BossActive, 0);
    EXPECT_EQ(g.BossDying, 0);
    EXPECT_EQ(g.PlayerDown, 0);
    EXPECT_EQ(g.FacingDX, 0);
    EXPECT_EQ(g.FacingDY, 4);
    for (int slot = 72; slot <= 125; ++slot) EXPECT_EQ(g.ActorTable[slot].State, 0) << slot;
    EXPECT_EQ(g.GameFlags[10], 11);  // skill level 100 of a kind other than 6
  }
};

TEST_F(StageLoad, EnteringAStageStartsInItsStartRoom) {
  TGameState& g = Game();
  g.Area = 1;
  g.PlayerData.NextStage = 1;
  g.Progress() = 2;
  LoadStage(0);
  ExpectPlayStateReset();
  EXPECT_EQ(g.StageLibName.str(), "Stage1");
  EXPECT_EQ(g.RoomX, 0);
  EXPECT_EQ(g.RoomY, 3);
  EXPECT_EQ(g.Progress(), 2);  // the stage the player was heading for keeps its progress
  const TActorRec& me = g.ActorTable[actPlayer];
  EXPECT_EQ(me.State, 1);
  EXPECT_EQ(me.X, 312);
  EXPECT_EQ(me.Y, 120);
  EXPECT_EQ(me.Frame, 24);
  ASSERT_EQ(form_.tileSets.size(), 1u);
  EXPECT_EQ(form_.tileSets[0], "STAGE");
  ASSERT_EQ(form_.music.size(), 1u);
  EXPECT_EQ(form_.music[0], "bgm1");
  EXPECT_TRUE(Played(8, -1));
  // The start room stands on floor where the player is put, and its enemies are there.
  const int room0 = g.RoomGrid[0][3] - 1;
  for (int c = 19; c <= 21; ++c)
    for (int r = 7; r <= 9; ++r) EXPECT_LE(Cell(room0 + 1, c, r), g.WallLimit) << c << "," << r;
  int enemies = 0;
  for (int slot = 2; slot <= 8; ++slot) {
    const uint8_t kind = g.RoomEnemyLists[room0][slot - 2];
    EXPECT_EQ(g.ActorTable[slot].State, kind ? 1 : 0) << slot;
    enemies += kind != 0;
  }
  EXPECT_GT(enemies, 0);
}

TEST_F(StageLoad, AnotherStageStartsWithoutProgressAndTheTownKeepsIt) {
  TGameState& g = Game();
  g.PlayerData.NextStage = 1;
  g.Progress() = 2;
  g.GameFlags[9] = 7;
  g.Area = 2;
  LoadStage(0);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(g.StageEventBlock()[i], 0) << i;
  EXPECT_EQ(g.DarkStage, 1);
  EXPECT_EQ(g.RoomX, 1);
  EXPECT_EQ(g.RoomY, 2);
  g.Progress() = 3;
  g.Area = 0;
  LoadStage(0);
  EXPECT_EQ(g.Progress(), 3);
  EXPECT_EQ(g.DarkStage, 0);
  EXPECT_EQ(g.StageLibName.str(), "Stage0");
  EXPECT_EQ(g.RoomX, 0);
  EXPECT_EQ(g.RoomY, 2);
  EXPECT_EQ(form_.music.back(), "bgm0");
}

TEST_F(StageLoad, ReloadKeepsRoomProgressAndPlayerButUndoesMapChanges) {
  TGameState& g = Game();
  g.Area = 2;
  g.PlayerData.NextStage = 2;
  LoadStage(0);
  // Somewhere later in the stage: another room, progress, a map change, enemies beaten.
  g.RoomX = 0;
  g.RoomY = 1;
  g.Progress() = 1;
  const uint8_t room = g.RoomGrid[0][1];
  const uint8_t before = Cell(room, 16, 0);
  CallMapChange(0, 0, 1);
  ASSERT_EQ(Cell(room, 16, 0), 3);
  ASSERT_NE(before, 3);
  for (int slot = 2; slot <= 8; ++slot) g.ActorTable[slot].State = 0;
  g.ActorTable[actPlayer].X = 100;
  g.ActorTable[actPlayer].Y = 200;
  g.ActorTable[actPlayer].State = 4;
  g.BossActive = 1;
  form_.music.clear();
  LoadStage(1);
  EXPECT_EQ(g.RoomX, 0);
  EXPECT_EQ(g.RoomY, 1);
  EXPECT_EQ(g.Progress(), 1);
  EXPECT_EQ(g.ActorTable[actPlayer].X, 100);
  EXPECT_EQ(g.ActorTable[actPlayer].Y, 200);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 4);
  EXPECT_EQ(Cell(room, 16, 0), before);
  EXPECT_EQ(g.BossActive, 0);
  EXPECT_EQ(g.DarkStage, 1);
  for (int slot = 2; slot <= 8; ++slot) EXPECT_EQ(g.ActorTable[slot].State, 0) << "no enemies spawned";
  EXPECT_EQ(form_.music, std::vector<std::string>{"bgm2"});
  EXPECT_EQ(g.GameMode, gmPlay);
}

TEST_F(StageLoad, HouseRoomOnlyResetsThePlayState) {
  TGameState& g = Game();
  LoadMapFile("HomeMap0.dat");
  g.Area = 101;
  g.StageLibName.assign("Stage1");
  g.RoomX = g.RoomY = 0;
  g.PlayerData.SkillKind = 6;
  LoadStage(0);
  EXPECT_TRUE(form_.tileSets.empty());
  EXPECT_TRUE(form_.music.empty());
  EXPECT_EQ(g.StageLibName.str(), "Stage1");
  EXPECT_EQ(g.ActorTable[actPlayer].X, 312);
  EXPECT_EQ(g.GameFlags[10], 3);  // skill level 100 of kind 6
  for (int slot = 2; slot <= 8; ++slot) EXPECT_EQ(g.ActorTable[slot].State, 0);
}

TEST_F(StageLoad, StartRoomOffTheMapFallsBackToTheFirstRoom) {
  InstallLibrary(TestPlugin("StageEdge.erg"), "Stage9.erg");
  std::filesystem::copy_file("Data/Mapdat0.dat", "Data/Mapdat9.dat");
  std::filesystem::copy_file("Data/Enemyda.dat", "Data/Enemyd9.dat");
  TGameState& g = Game();
  g.Area = 9;
  g.PlayerData.NextStage = 9;
  LoadStage(0);
  // StageEdge starts in (5, 4), which the town's 4 x 3 grid lacks; its first room is (0, 0).
  EXPECT_EQ(g.RoomX, 0);
  EXPECT_EQ(g.RoomY, 0);
  EXPECT_NE(CurrentRoom(), 0);
  EXPECT_EQ(g.DarkStage, 0);  // a dark flag other than 1 leaves the stage lit
}

TEST_F(StageLoad, TownPeopleAppearAndSpeak) {
  TGameState& g = Game();
  g.Area = 0;
  LoadStage(0);
  int people = 0;
  uint8_t withPerson[2] = {0, 0};
  for (uint8_t x = 0; x < g.GridWidth; ++x)
    for (uint8_t y = 0; y < g.GridHeight; ++y) {
      if (g.RoomGrid[x][y] == 0) continue;
      g.RoomX = x;
      g.RoomY = y;
      EnterRoom(form_);
      for (uint8_t slot = 2; slot <= 8; ++slot) {
        if (g.ActorTable[slot].State != 1) continue;
        ++people;
        withPerson[0] = x;
        withPerson[1] = y;
        EXPECT_EQ(EnemyStatsOf(slot)->Trait, 255) << "a town person in room (" << int(x) << ", " << int(y) << ")";
      }
    }
  ASSERT_GT(people, 0);
  g.RoomX = withPerson[0];
  g.RoomY = withPerson[1];
  EnterRoom(form_);
  // Walking into one opens its page and pushes the player back; it costs nothing.
  for (uint8_t slot = 2; slot <= 8; ++slot) {
    if (g.ActorTable[slot].State != 1) continue;
    g.ActorTable[actPlayer].X = g.ActorTable[slot].X;
    g.ActorTable[actPlayer].Y = g.ActorTable[slot].Y;
    break;
  }
  g.ActorTable[actPlayer].State = 1;
  g.PlayerData.Life = 25;
  UpdateEnemies();
  EXPECT_EQ(g.GameMode, gmMessage);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 2);
  EXPECT_EQ(g.PlayerData.Life, 25);
}

// ---- Stage select ---------------------------------------------------------------------

TEST_F(StageLoad, StageSelectCursorWrapsOverSixPlaces) {
  TGameState& g = Game();
  g.MenuCursor = 5;
  StageSelectInput(0);
  EXPECT_EQ(g.MenuCursor, 0);
  StageSelectInput(3);
  EXPECT_EQ(g.MenuCursor, 5);
  StageSelectInput(2);
  EXPECT_EQ(g.MenuCursor, 4);
  StageSelectInput(1);
  EXPECT_EQ(g.MenuCursor, 5);
  StageSelectInput(20);  // cancel does nothing
  EXPECT_EQ(g.GameMode, gmStageSelect);
}

TEST_F(StageLoad, StageSelectRefusesPlacesItCannotEnter) {
  TGameState& g = Game();
  g.Area = 0;
  g.PlayerData.StageBits = 1u << 2;  // stage 1 cleared
  for (int place : {0, 1, 4, 5}) {
    form_.sounds.clear();
    g.MenuCursor = place;
    StageSelectInput(10);
    EXPECT_EQ(g.GameMode, gmStageSelect) << place;
    EXPECT_EQ(g.Area, 0) << place;
    EXPECT_EQ(form_.sounds, (std::vector<RecordingForm::Sound>{{0, 1}})) << place;
  }
}

TEST_F(StageLoad, StageSelectEntersAStage) {
  TGameState& g = Game();
  g.Area = 0;
  g.MenuCursor = 3;
  StageSelectInput(10);
  EXPECT_EQ(form_.sounds.front(), (RecordingForm::Sound{5, 1}));
  EXPECT_EQ(g.Area, 3);
  EXPECT_EQ(g.PlayerData.NextStage, 3);
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_EQ(g.RoomX, 1);
  EXPECT_EQ(g.RoomY, 2);
}

// A stage left half-way hands no progress to the next one.
TEST_F(StageLoad, ProgressStaysWithItsStage) {
  TGameState& g = Game();
  g.Area = 0;
  g.MenuCursor = 1;
  StageSelectInput(10);
  ASSERT_EQ(g.Area, 1);
  g.Progress() = 1;  // boss 1 beaten
  g.Area = 0;        // back to town by the returning item, the stage not cleared
  LoadStage(0);
  EXPECT_EQ(g.Progress(), 1);
  // The same stage again keeps its progress.
  g.GameMode = gmStageSelect;
  g.MenuCursor = 1;
  StageSelectInput(10);
  EXPECT_EQ(g.Progress(), 1);
  g.Area = 0;
  LoadStage(0);
  // Another stage starts from 0: stage 2's boss waits for its event.
  g.GameMode = gmStageSelect;
  g.MenuCursor = 2;
  StageSelectInput(10);
  EXPECT_EQ(g.Area, 2);
  EXPECT_EQ(g.Progress(), 0);
}

TEST(StageBits, MaskOfStagePlusOne) {
  ScopedGameState state;
  Game().PlayerData.StageBits = 0x0006;  // stages 0 and 1
  EXPECT_TRUE(StageBitSet(0));
  EXPECT_TRUE(StageBitSet(1));
  EXPECT_FALSE(StageBitSet(2));
  EXPECT_FALSE(StageBitSet(3));
  EXPECT_TRUE(StageBitSet(15));  // past the 16-bit word
  EXPECT_TRUE(StageBitSet(200));
}

}  // namespace
}  // namespace stagetest
