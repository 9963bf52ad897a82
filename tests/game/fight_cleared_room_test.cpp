// Beating the last enemy of a room asks the real stage library what the cleared room gives:
// Stage3 opens a way in room (2, 0).
#include <gtest/gtest.h>

#include "game/fight_combat.h"
#include "game/game_data_files.h"
#include "game/stage_events.h"
#include "stage_support.h"

namespace {

class ClearedRoomTest : public stagetest::StageFixture {
 protected:
  void SetUp() override {
    StageFixture::SetUp();
    saved_ = RoomClearedHandler;
    RoomClearedHandler = CallRoomCleared;  // as the form sets it
    LoadMapFile("Mapdat3.dat");
    InStage(3, 2, 0);
    TPlayerData& p = Game().PlayerData;
    p.Weapon = 1;
    p.Durability[1] = 50;
    Game().ActorTable[actPlayer] = TActorRec{1, 300, 300, 0, 0, 0, 0};
  }
  void TearDown() override { RoomClearedHandler = saved_; }

  static void Enemy(int slot, uint8_t vitality) {
    Game().ActorTable[slot] = TActorRec{1, 100 + 40 * slot, 120, 5, 4, 0, 0};
    Game().EnemyStats[slot - actEnemy] = TEnemyStats{vitality, 2, 0, 0, 0, 0, 0, 5, 0};
  }
  static void Strike(int slot) {
    const TActorRec& e = Game().ActorTable[slot];
    Game().ActorTable[actWeapon] = TActorRec{5, e.X, e.Y, 3, 1, 0, 0};
    HitActor(static_cast<uint8_t>(slot), actWeapon, 1);
  }
  // A cell inside the rectangle the cleared room opens: columns 18..22, rows 23..25.
  static uint8_t WayCell() { return Cell(Game().RoomGrid[2][0], 20, 24); }

  RoomClearedFn saved_ = nullptr;
};

TEST_F(ClearedRoomTest, TheLastDefeatOpensTheWay) {
  Enemy(2, 3);
  Enemy(6, 2);
  const uint8_t closed = WayCell();
  ASSERT_NE(closed, 4);
  Strike(2);  // 4 a blow: beaten, but the other still stands
  EXPECT_EQ(Game().ActorTable[2].State, 3);
  EXPECT_EQ(WayCell(), closed);
  EXPECT_FALSE(Played(3));
  Strike(6);
  EXPECT_EQ(Game().ActorTable[6].State, 3);
  EXPECT_EQ(WayCell(), 4);
  EXPECT_TRUE(Played(3));
  EXPECT_EQ(Game().PlayerData.ExpGauge, 1 + 1 + 2);  // two kills and the first one's pool
}

TEST_F(ClearedRoomTest, AHitThatLeavesVitalityAsksNothing) {
  Enemy(2, 9);
  const uint8_t closed = WayCell();
  Strike(2);
  EXPECT_EQ(Game().EnemyStats[0].Vitality, 5);
  EXPECT_EQ(WayCell(), closed);
  EXPECT_EQ(Game().PlayerData.ExpGauge, 0);
}

}  // namespace
