// The fight inside the real stages: started by the room entry, ended by reloading the stage
// in place, recorded as a cleared stage the stage select refuses, and never outliving a
// stage load. Also the stage item that a full bag cannot hold, and how often that is said.
#include <algorithm>

#include "boss_fight_support.h"
#include "game/player_move.h"
#include "game/stage_events.h"
#include "game/stage_load.h"
#include "game/text_chat.h"

namespace bossfight_test {
namespace {

class BossInStage : public BossFightFixture {};

TEST_F(BossInStage, Stage1sFirstBossWonAndTheStageReloadedInPlace) {
  EnterStageRoom(1, 1, 2);
  ASSERT_EQ(Game().BossActive, 1);  // boss 1 waits in room (1, 2)
  EXPECT_EQ(Game().BossLife, 6);
  Me().X = 450;
  Me().Y = 380;
  ASSERT_GT(StrikeUntilDead(), 0);
  EXPECT_EQ(Game().Progress(), 1);
  ASSERT_GT(RunUntilOver(), 0);

  EXPECT_EQ(Game().Progress(), 1);
  EXPECT_EQ(Game().RoomX, 1);
  EXPECT_EQ(Game().RoomY, 2);
  EXPECT_EQ(Me().X, 450);
  EXPECT_EQ(Me().Y, 380);
  EXPECT_EQ(Game().BossModule, nullptr);
  EXPECT_EQ(Game().BossDying, 0);
  EXPECT_EQ(form_.tileSets.back(), "STAGE");
  EXPECT_EQ(A(127).State, 7);  // the herbs boss 1 left

  // Back in the room, boss 1 does not come again; boss 3 waits in room (0, 1) now.
  EnterRoom(*Form2);
  EXPECT_EQ(Game().BossActive, 0);
  Game().RoomX = 0;
  Game().RoomY = 1;
  EnterRoom(*Form2);
  EXPECT_EQ(Game().BossActive, 1);
  EXPECT_GT(Game().BossLife, 0);
  EXPECT_EQ(form_.tileSets.back(), "Bossg");
}

TEST_F(BossInStage, AStageLoadLetsAHeldLibraryGo) {
  Game().Area = 0;
  StartBoss(kScriptedBoss);
  ASSERT_NE(Game().BossModule, nullptr);
  Game().Area = 2;
  Game().PlayerData.NextStage = 2;
  LoadStage(0);
  EXPECT_EQ(Game().BossActive, 0);
  EXPECT_EQ(Game().BossModule, nullptr);
}

TEST_F(BossInStage, ClearedStagesOneAndTwoAreShownAndRefusedByTheStageSelect) {
  for (uint8_t stage : {1, 2}) {
    Game().Area = stage;
    Game().PlayerData.NextStage = stage;
    LoadStage(0);
    StartBoss(stage == 1 ? 2 : 4);  // the bosses that clear them
    DamageBoss(255);
    ASSERT_GT(RunUntilOver(), 0);
    EXPECT_EQ(Game().Progress(), 255);
  }
  EXPECT_EQ(Game().PlayerData.StageBits, (1 << 2) | (1 << 3));
  EXPECT_TRUE(StageBitSet(1));
  EXPECT_TRUE(StageBitSet(2));
  EXPECT_FALSE(StageBitSet(3));

  Game().Area = 0;
  Game().GameMode = gmStageSelect;
  for (int place : {1, 2}) {
    form_.sounds.clear();
    Game().MenuCursor = place;
    StageSelectInput(10);
    EXPECT_EQ(Game().GameMode, gmStageSelect) << place;
    EXPECT_EQ(Game().Area, 0) << place;
    EXPECT_EQ(form_.sounds, (std::vector<RecordingForm::Sound>{{0, 1}})) << place;
  }
  Game().MenuCursor = 3;
  StageSelectInput(10);
  EXPECT_EQ(Game().Area, 3);
}

TEST_F(BossInStage, TheBonusBossClearsNoStage) {
  Game().Area = 0;
  Game().Progress() = 0;
  StartBoss(6);
  DamageBoss(255);
  ASSERT_GT(RunUntilOver(), 0);
  EXPECT_EQ(Game().PlayerData.StageBits, 0);
  EXPECT_EQ(Game().Progress(), 1);
}

TEST_F(BossInStage, TheBonusBossMeetsAPlayerComingHomeWithItem32) {
  EnterStageRoom(2, 1, 2);
  Game().PlayerData.Items[0] = TItemRec{32, 0, 0, 0};
  Me().X = 8 + 16 * 10;  // standing on cell (10, 10)
  Me().Y = 8 + 16 * 10;
  Game().RoomBuffer[RoomCellIndex(CurrentRoomIndex(), 10, 10)] = cellExitA;
  form_.music.clear();
  TileEvents(0);
  EXPECT_EQ(Game().Area, 0);
  EXPECT_EQ(Game().BossActive, 1);
  EXPECT_EQ(Game().BossLife > 0, true);
  EXPECT_EQ(form_.music.back(), "bgm3");
  EXPECT_EQ(form_.tileSets.back(), "Bossg");
}

// Stage 2's event cell in room (2, 0) gives item 32, the bonus boss's key, once.
TEST_F(BossInStage, AStageItemThatAFullBagCannotHoldStaysToBeFound) {
  Game().Area = 2;
  Game().StageLibName.assign("Stage2");
  Game().RoomX = 2;
  Game().RoomY = 0;
  Game().Progress() = 0;
  Game().PlayerData.Capacity = 0;  // one usable entry, taken
  Game().PlayerData.Items[0] = TItemRec{1, 0, 0, 0};

  EXPECT_EQ(CallItemFound(fkTile), fkItem);
  EXPECT_EQ(Game().Progress(), 0);
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 1);
  EXPECT_EQ(Game().ChatLines[0].Text, "Your bag is full!");

  Game().PlayerData.Items[0] = TItemRec{};
  EXPECT_EQ(CallItemFound(fkTile), fkItem);
  EXPECT_EQ(Game().Progress(), 1);
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 32);
  EXPECT_EQ(Game().ChatLines[1].Text, "You got a Item!");
}

// Standing on that cell with a full bag asks the library twice a frame: the bag is said to
// be full once for each visit to the cell, with one sound.
TEST_F(BossInStage, AFullBagIsSaidOnceForEachVisitToTheItemCell) {
  EnterStageRoom(2, 2, 0);
  Game().Progress() = 0;
  Game().PlayerData.Capacity = 0;
  Game().PlayerData.Items[0] = TItemRec{1, 0, 0, 0};
  const int room0 = CurrentRoomIndex();
  ASSERT_GE(room0, 0);
  Game().SetRoomCell(room0, 10, 10, cellEventA);
  Game().SetRoomCell(room0, 10, 12, 0);
  auto said = [] {
    int n = 0;
    for (const TChatLine& line : Game().ChatLines) n += line.Text == "Your bag is full!";
    return n;
  };
  auto stand = [](int row) {
    Me().State = 1;
    Me().X = 8 + 16 * 10;
    Me().Y = 8 + 16 * row;
    Me().DX = Me().DY = 0;
  };
  auto frames = [](int n) {
    for (int f = 0; f < n; ++f) {
      TileEvents(0);
      TileEvents(1);
    }
  };
  ClearChat();
  form_.sounds.clear();
  stand(10);
  frames(5);
  EXPECT_EQ(said(), 1);
  EXPECT_EQ(std::count(form_.sounds.begin(), form_.sounds.end(), RecordingForm::Sound{3, 1}), 1);
  EXPECT_EQ(Game().Progress(), 0) << "the item still waits there";

  stand(12);  // off the cell, then back on it
  frames(1);
  stand(10);
  frames(3);
  EXPECT_EQ(said(), 2);
  EXPECT_EQ(std::count(form_.sounds.begin(), form_.sounds.end(), RecordingForm::Sound{3, 1}), 2);
}

}  // namespace
}  // namespace bossfight_test
