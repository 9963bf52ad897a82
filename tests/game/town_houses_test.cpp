// The houses: their shapes, the build cursor, building on a place, the checks on house data
// from the file or a peer, the doors of the town, and a house built, entered, left with an
// item stored in it, and demolished, in network play.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "game/game_data_files.h"
#include "game/game_key_dispatch.h"
#include "game/item_use.h"
#include "game/magic_projectiles.h"
#include "game/magic_spell_hits.h"
#include "game/net_players.h"
#include "game/net_receive.h"
#include "game/player_move.h"
#include "game/town_facilities.h"
#include "game/town_house_building.h"
#include "game/town_house_table.h"
#include "game/town_houses.h"
#include "game/town_map.h"
#include "platform/app/message_box.h"
#include "platform/files/files.h"
#include "town_support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRoom30 = 11;  // 0-based town room of grid (3, 0)

class Houses : public TownVisit {
 protected:
  void SetUp() override {
    g.StandAlone = 0;  // network play, this machine the host
    g.MyPlayerNo = 0;
    LoadMapFile("Mapdat0.dat");
    g.Area = 0;
    g.RoomX = 3;
    g.RoomY = 0;
  }
  uint8_t At(int room0, int c, int r) const { return g.RoomBuffer[RoomCellIndex(room0, c, r)]; }
  void PlaceCursor(int x, int y) {
    g.ActorTable[actPlayer].X = x;
    g.ActorTable[actPlayer].Y = y;
    UpdateBuildCursor();
  }
  std::vector<uint8_t> RoomBuffer() const { return {std::begin(g.RoomBuffer), std::end(g.RoomBuffer)}; }
};

TEST_F(Houses, ShapesOfBothKinds) {
  ASSERT_TRUE(StampHouse(kRoom30, 1, 3, 6));
  EXPECT_EQ(At(kRoom30, 3, 6), 242);
  for (int c = 5; c <= 12; ++c)
    for (int r = 11; r <= 15; ++r) {
      const bool door = r == 15 && c >= 7 && c <= 9;
      EXPECT_EQ(At(kRoom30, c, r), door ? 11 : 240) << c << "," << r;
    }
  EXPECT_EQ(At(kRoom30, 13, 11), 3);
  EXPECT_EQ(At(kRoom30, 5, 10), 3);

  ASSERT_TRUE(StampHouse(kRoom30 - 1, 2, 3, 6));
  EXPECT_EQ(At(kRoom30 - 1, 3, 6), 243);
  for (int c = 5; c <= 11; ++c)
    for (int r = 9; r <= 17; ++r) {
      const bool door = r == 17 && c >= 7 && c <= 10;
      EXPECT_EQ(At(kRoom30 - 1, c, r), door ? 11 : 240) << c << "," << r;
    }
  EXPECT_EQ(At(kRoom30 - 1, 12, 9), 3);
}

TEST_F(Houses, BuildCursorKeepsToTheBuildingColumns) {
  g.PendingHouseKind() = 1;
  const struct { int x, y, cx, cy; } cases[] = {
      {200, 100, 48, 100}, {500, 100, 416, 100}, {30, 100, 30, 100}, {360, 300, 360, 128}, {48, 128, 48, 128}};
  for (const auto& c : cases) {
    PlaceCursor(c.x, c.y);
    const TActorRec& k = g.ActorTable[actBuildCursor];
    EXPECT_EQ(k.State, 1);
    EXPECT_EQ(k.Frame, kBuildCursorFrame);
    EXPECT_EQ(k.X, c.cx) << c.x;
    EXPECT_EQ(k.Y, c.cy) << c.y;
  }
  // No cursor without a house bought, outside column 3, or below its three rows.
  g.RoomY = 3;
  PlaceCursor(200, 100);
  EXPECT_EQ(g.ActorTable[actBuildCursor].State, 0);
  g.RoomY = 0;
  g.RoomX = 2;
  PlaceCursor(200, 100);
  EXPECT_EQ(g.ActorTable[actBuildCursor].State, 0);
  g.RoomX = 3;
  g.PendingHouseKind() = 0;
  PlaceCursor(200, 100);
  EXPECT_EQ(g.ActorTable[actBuildCursor].State, 0);
}

TEST_F(Houses, BuildingOnATakenPlaceOnlyPlaysTheSword) {
  g.HouseTable[1].Owner = 2;
  g.PendingHouseKind() = 2;
  PlaceCursor(400, 100);  // the right half: house 1
  const std::vector<uint8_t> before = RoomBuffer();
  form_.sounds.clear();
  BuildHouse();
  EXPECT_EQ(form_.sounds, (std::vector<RecordingForm::Sound>{{0, 1}}));
  EXPECT_EQ(g.PendingHouseKind(), 2) << "the house stays pending";
  EXPECT_EQ(RoomBuffer(), before);
  EXPECT_EQ(g.PlayerData.Items[0].Id, 0);
}

TEST_F(Houses, NoBuildingWithoutRoomForTheKey) {
  g.PlayerData.Capacity = 0;
  g.PlayerData.Items[0].Id = 6;
  g.PendingHouseKind() = 1;
  PlaceCursor(48, 96);
  BuildHouse();
  EXPECT_EQ(g.HouseTable[0].Owner, 0);
  EXPECT_EQ(g.PendingHouseKind(), 1);
}

TEST_F(Houses, HouseDataIsCheckedBeforeItIsStamped) {
  const std::vector<uint8_t> before = RoomBuffer();
  EXPECT_FALSE(SetHouse(3, 6, 1, 1, 6, false)) << "no house place 6";
  EXPECT_FALSE(SetHouse(3, 6, 7, 1, 0, false)) << "no kind 7";
  EXPECT_FALSE(SetHouse(30, 6, 1, 1, 0, false)) << "columns up to 39 would leave the room";
  EXPECT_FALSE(SetHouse(3, 18, 2, 1, 0, false)) << "rows up to 29";
  EXPECT_FALSE(StampHouse(16, 1, 3, 6)) << "no room 17";
  EXPECT_FALSE(StampHouse(kRoom30, 1, 0xFFFF, 6));
  EXPECT_EQ(RoomBuffer(), before);
  for (const THouseRec& h : g.HouseTable) EXPECT_EQ(h.Owner, 0);

  // A house file with one good and two bad records stamps the good one only.
  THouseRec file[6] = {};
  file[0] = THouseRec{1, 0, 3, 6, 1, 0};
  file[2] = THouseRec{1, 0, -5, 6, 2, 0};
  file[4] = THouseRec{1, 0, 3, 6, 200, 0};
  plat::WriteFileWhole(plat::GamePath({"Data", ".dat"}), file, sizeof(file));
  LoadHouseFile();
  EXPECT_EQ(At(kRoom30, 3, 6), 242);
  std::vector<uint8_t> after = RoomBuffer();
  for (int i = 0; i < kRoomCells; ++i) after[kRoom30 * kRoomCells + i] = before[kRoom30 * kRoomCells + i];
  EXPECT_EQ(after, before) << "rooms 10 and 9 (houses 2 and 4) are as the map has them";

  // A received house while the player is elsewhere is only recorded.
  const std::vector<uint8_t> now = RoomBuffer();
  EXPECT_TRUE(SetHouse(20, 4, 2, 3, 5, true));
  EXPECT_EQ(RoomBuffer(), now);
  EXPECT_EQ(g.HouseTable[5].Owner, 3);
  EXPECT_EQ(g.HouseTable[5].Kind, 2);
  EXPECT_EQ(FileBytes(".dat").size(), 48u);
}

TEST_F(Houses, HouseIndexOnlyInColumnThreeRowsZeroToTwo) {
  EXPECT_EQ(HouseIndexAt(5), 0);
  EXPECT_EQ(HouseIndexAt(25), 1);
  g.RoomY = 2;
  EXPECT_EQ(HouseIndexAt(25), 5);
  g.RoomY = 3;
  EXPECT_EQ(HouseIndexAt(5), kNoHouse);
  g.RoomY = 0;
  g.RoomX = 2;
  EXPECT_EQ(HouseIndexAt(5), kNoHouse) << "a spell on the item shop's door is no house";
}

TEST_F(Houses, DoorsOfTheTown) {
  g.PlayerData.Items[0].Id = kMasterKey0 + 0;
  g.PlayerData.Items[1].Id = kDuplicateKey0 + 3;
  const struct { uint8_t rx, ry; int x; uint8_t want; } doors[] = {
      {0, 1, 150, 2}, {0, 1, 450, 7}, {0, 1, 320, 1}, {0, 0, 300, 1}, {0, 2, 100, 1},
      {2, 0, 150, 4}, {2, 0, 450, 3}, {2, 0, 320, 0}, {2, 1, 100, 6}, {2, 2, 100, 5}, {2, 3, 100, 0},
      {3, 0, 100, 8}, {3, 0, 400, 0}, {3, 1, 400, 11}, {3, 1, 100, 0}, {3, 3, 100, 0},
      {1, 0, 100, 0}, {4, 0, 100, 0}, {5, 0, 100, 0},
  };
  for (const auto& d : doors) {
    g.RoomX = d.rx;
    g.RoomY = d.ry;
    g.ActorTable[actPlayer].X = d.x;
    EXPECT_EQ(FacilityAtPlayer(), d.want) << int(d.rx) << "," << int(d.ry) << " x " << d.x;
  }
  g.Area = 2;
  g.RoomX = 0;
  EXPECT_EQ(FacilityAtPlayer(), 0) << "no doors outside the town";
}

// Built, entered through its door, left with an item stored inside, entered again, sold back.
TEST_F(Houses, BuiltEnteredLeftWithAnItemAndDemolished) {
  TPlayerData& p = g.PlayerData;
  TActorRec& me = g.ActorTable[actPlayer];
  g.PendingHouseKind() = 1;
  me.State = 1;
  PlaceCursor(200, 96);  // the cursor at (48, 96): the anchor cell (3, 6)
  BuildHouse();
  EXPECT_EQ(g.HouseTable[0].Owner, 1);
  EXPECT_EQ(g.HouseTable[0].CellX, 3);
  EXPECT_EQ(g.HouseTable[0].CellY, 6);
  EXPECT_EQ(g.HouseTable[0].Kind, 1);
  EXPECT_EQ(p.Items[0].Id, kMasterKey0);
  EXPECT_EQ(g.PendingHouseKind(), 0);
  EXPECT_EQ(me.X, 48);
  EXPECT_EQ(me.Y, 96);
  EXPECT_EQ(At(kRoom30, 8, 15), 11);
  const std::vector<uint8_t> houseFile = FileBytes(".dat");
  ASSERT_EQ(houseFile.size(), 48u);
  EXPECT_EQ(houseFile[0], 1);
  EXPECT_EQ(houseFile[2], 3);
  EXPECT_EQ(houseFile[4], 6);
  EXPECT_EQ(houseFile[6], 1);

  // Up into the door (columns 7..9 of row 15) from below it.
  me.X = 8 + 7 * 16;
  me.Y = 8 + 16 * 16;
  me.DX = 0;
  me.DY = -4;
  g.GameMode = gmPlay;
  g.GameFlags[2] = 0;
  PlayerStep();
  ASSERT_EQ(g.Area, 100) << "inside house 0";
  EXPECT_EQ(g.FacilityKind, fkHouse0);
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_EQ(me.X, 280);
  EXPECT_EQ(me.Y, 164);
  EXPECT_EQ(g.TownReturnPos.RoomX, 3);
  EXPECT_EQ(g.TownReturnPos.Y, 8 + 16 * 16 - 4 + 32);  // 32 below where he stood on the door

  // An item put down in the house.
  TActorRec& item = g.ActorTable[actRoomObject];
  item = TActorRec{};
  item.State = 7;
  item.X = 200;
  item.Y = 240;
  item.Frame = 6 + 3;
  item.DX = 5;
  ReturnToTownMap();
  EXPECT_EQ(g.Area, 0);
  EXPECT_EQ(g.RoomX, 3);
  EXPECT_EQ(g.RoomY, 0);
  EXPECT_EQ(me.Y, g.TownReturnPos.Y);
  EXPECT_EQ(At(kRoom30, 3, 6), 242) << "the house is stamped into the town map again";
  const std::vector<uint8_t> room = FileBytes("Room1.dat");
  ASSERT_EQ(room.size(), 60u);
  EXPECT_EQ(room[0], 25);
  EXPECT_EQ(room[1], 30);
  EXPECT_EQ(room[2], 9);
  EXPECT_EQ(room[3], 5);

  // Back in: the item lies where it was.
  EnterFacility(fkHouse0, false);
  EXPECT_EQ(g.ActorTable[actRoomObject].State, 7);
  EXPECT_EQ(g.ActorTable[actRoomObject].X, 200);
  EXPECT_EQ(g.ActorTable[actRoomObject].Frame, 9);
  ReturnToTownMap();

  // Sold back at the dealer: the place is free, its cells plain ground, the key gone.
  g.GameMode = gmPlay;
  EnterFacility(fkHouseDealer, false);
  Confirm(1);
  Confirm(0, 0);
  ASSERT_EQ(g.FacilityState, 4);
  Confirm(0);
  EXPECT_EQ(g.HouseTable[0].Owner, 0);
  EXPECT_EQ(g.HouseTable[0].Kind, kHouseDemolished);
  EXPECT_EQ(p.Items[0].Id, 0);
  EXPECT_EQ(At(kRoom30, 3, 6), 3);
  EXPECT_EQ(At(kRoom30, 8, 15), 3);
  EXPECT_EQ(FileBytes(".dat")[6], kHouseDemolished);
  LoadMapFile("Mapdat0.dat");
  LoadHouseFile();
  EXPECT_EQ(At(kRoom30, 3, 6), 3) << "a demolished house is not stamped again";
}

// A house whose map or room file cannot be read: the door shows the error and the player
// stays in the town as before it, so nothing of the house is saved on the way on.
TEST_F(Houses, AHouseThatCannotBeReadStaysShut) {
  const struct {
    const char* name;
    const char* removed;            // a file taken out of Data/, or nullptr
    std::vector<uint8_t> roomFile;  // Data/Room1.dat as written before the door
    const char* shown;              // part of the error text
  } cases[] = {
      {"no map", "HomeMap0.dat", std::vector<uint8_t>(60, 0), "HomeMap0.dat"},
      {"a short room file", nullptr, std::vector<uint8_t>(10, 9), "Room1.dat"},
  };
  plat::SetMessageBoxHeadless(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TGameState& t = g;
    LoadMapFile("Mapdat0.dat");
    t.Area = 0;
    t.HouseTable[0] = THouseRec{1, 0, 3, 6, 1, 0};
    ASSERT_TRUE(StampHouse(kRoom30, 1, 3, 6));
    t.PlayerData.Capacity = 20;
    t.PlayerData.Items[0].Id = kMasterKey0;
    t.RoomX = 3;
    t.RoomY = 0;
    t.GameMode = gmPlay;
    std::vector<uint8_t> room = c.roomFile;
    room[2] = 9;  // an item lies in the house
    plat::WriteFileWhole(scratch_.path() / "Data" / "Room1.dat", room);
    if (c.removed) fs::remove(scratch_.path() / "Data" / c.removed);
    // An item lying in the town room.
    TActorRec& item = t.ActorTable[actRoomObject];
    item.State = 7;
    item.X = 300;
    item.Frame = 12;
    const std::vector<uint8_t> map = RoomBuffer();
    TActorRec& me = t.ActorTable[actPlayer];
    me.State = 1;
    me.X = 8 + 7 * 16;
    me.Y = 8 + 16 * 16;
    me.DX = 0;
    me.DY = -4;
    plat::ClearRecordedMessages();

    PlayerStep();  // up into the door
    EXPECT_EQ(t.Area, 0);
    EXPECT_EQ(t.RoomX, 3);
    EXPECT_EQ(t.RoomY, 0);
    EXPECT_EQ(me.X, 8 + 7 * 16);
    EXPECT_EQ(me.Y, 8 + 16 * 16 - 4);
    EXPECT_EQ(me.State, 2) << "knocked back off the door, not entering again every frame";
    EXPECT_EQ(RoomBuffer(), map) << "the town map stays";
    EXPECT_EQ(item.State, 7) << "the town's items stay";
    EXPECT_EQ(item.Frame, 12);
    ASSERT_EQ(plat::RecordedMessages().size(), 1u);
    EXPECT_NE(plat::RecordedMessages()[0].text.find(c.shown), std::string::npos) << plat::RecordedMessages()[0].text;

    for (int i = 0; i < 12; ++i) PlayerStep();
    SaveHouseRoomObjects();
    EXPECT_EQ(plat::RecordedMessages().size(), 1u) << "one error box for one door";
    EXPECT_EQ(FileBytes("Room1.dat"), room) << "the house's items are not written over";
    if (c.removed)
      fs::copy_file(fs::path(TAMRISK_GAME_DIR) / "Data" / c.removed, scratch_.path() / "Data" / c.removed);
  }
}

TEST_F(Houses, RestInsideAHouseSavesAndOpensTheContinueMenu) {
  g.HouseTable[0] = THouseRec{1, 0, 3, 6, 1, 0};
  EnterFacility(fkHouse0, false);
  g.PlayerData.Condition = 1;
  FacilityStep();
  EXPECT_EQ(g.GameMode, gmContinue);
  EXPECT_EQ(g.PlayerData.Condition, 0);
  EXPECT_EQ(g.ActorTable[actPlayer].State, 2);
  EXPECT_EQ(g.GameFlags[2], 1);
  EXPECT_EQ(FileBytes("Player.dat").size(), sizeof(TPlayerData));
}

TEST_F(Houses, NoInteriorForAPlaceWithoutAHouse) {
  g.HouseTable[1] = THouseRec{0, 0, 3, 6, kHouseDemolished, 0};
  EnterFacility(fkHouse0 + 1, false);
  EXPECT_EQ(g.Area, 0);
  EXPECT_EQ(g.GameMode, gmPlay);
}

// ---- The room objects on the way out -------------------------------------------------------

TEST_F(Houses, ClientUploadAlwaysOpensWithItsRoom) {
  g.MyPlayerNo = 1;
  g.Area = 101;
  TActorRec& a = g.ActorTable[actRoomObject + 3];
  a.State = 7;
  a.X = 80;
  a.Y = 96;
  a.Frame = 12;
  const std::vector<TRoomUpload> up = HouseUploadRecords();
  ASSERT_EQ(up.size(), 3u);
  EXPECT_EQ(up[0].Field, 101) << "slot 127 is empty, the room is still named";
  EXPECT_EQ(up[0].Rec[2], 0);
  EXPECT_EQ(up[1].Field, 3);
  EXPECT_EQ(up[1].Rec[0], 10);
  EXPECT_EQ(up[1].Rec[2], 12);
  EXPECT_EQ(up[2].Field, 255);

  // The host, which took another room's records last, writes this room's file only.
  ScopedGameState host;
  host.state().RoomTransferNo = 1;
  host.state().RoomTransfer[2] = 33;
  for (const TRoomUpload& u : up) EditRoomObjects(u.Rec, u.Field);
  EXPECT_FALSE(fs::exists(scratch_.path() / "Data" / "Room1.dat"));
  std::vector<uint8_t> room2;
  ASSERT_TRUE(plat::ReadFileWhole(scratch_.path() / "Data" / "Room2.dat", room2));
  EXPECT_EQ(room2[3 * 6 + 2], 12);
  EXPECT_EQ(room2[2], 0);
}

TEST_F(Houses, ReturnByItemFromAHouseSavesItsItemsFirst) {
  g.HouseTable[0] = THouseRec{1, 0, 3, 6, 1, 0};
  EnterFacility(fkHouse0, false);
  ASSERT_EQ(g.Area, 100);
  TActorRec& item = g.ActorTable[actRoomObject + 2];
  item.State = 7;
  item.X = 160;
  item.Y = 160;
  item.Frame = 18;
  ReturnToTownByItem();
  EXPECT_EQ(g.Area, 0);
  const std::vector<uint8_t> room = FileBytes("Room1.dat");
  ASSERT_EQ(room.size(), 60u);
  EXPECT_EQ(room[2 * 6 + 2], 18);

  // During a boss fight the item does nothing.
  g.Area = 100;
  g.BossActive = 1;
  ReturnToTownByItem();
  EXPECT_EQ(g.Area, 100);
}

TEST_F(Houses, QuickReturnStoneInAHouseSavesItsItems) {
  g.HouseTable[0] = THouseRec{1, 0, 3, 6, 1, 0};
  EnterFacility(fkHouse0, false);
  ASSERT_EQ(g.Area, 100);
  TActorRec& item = g.ActorTable[actRoomObject + 1];
  item.State = 7;
  item.X = 120;
  item.Y = 200;
  item.Frame = 14;
  g.PlayerData.QuickItems[0] = TItemRec{15, 0, 0, 0};
  UseItem(0, 1);
  EXPECT_EQ(g.Area, 0);
  const std::vector<uint8_t> room = FileBytes("Room1.dat");
  ASSERT_EQ(room.size(), 60u);
  EXPECT_EQ(room[6 + 2], 14);
}

TEST_F(Houses, ASpellOnADoorPullsDownOnlyAHouse) {
  // House 4 stands (wooden) at room (3, 2); the inn's door is in room (2, 2), whose row is
  // house 4's too.
  g.HouseTable[4] = THouseRec{1, 0, 3, 6, 1, 0};
  TActorRec& shot = g.ActorTable[actMagic];
  shot = TActorRec{};
  shot.State = 1;
  shot.Frame = 11;
  g.RoomX = 2;
  g.RoomY = 2;
  shot.X = 8 + 8 * 16;  // the inn's door, columns 7..9 of row 10
  shot.Y = 8 + 10 * 16;
  ASSERT_EQ(RoomCell(CurrentRoom() - 1, 8, 10), 11);
  SpellHitsHouse(0, 0);
  EXPECT_EQ(g.HouseTable[4].Owner, 1) << "the inn's door is no house's";
  // The house's own door.
  g.RoomX = 3;
  ASSERT_TRUE(SetHouse(3, 6, 1, 1, 4, false));
  shot.X = 8 + 8 * 16;
  shot.Y = 8 + 15 * 16;
  SpellHitsHouse(0, 0);
  EXPECT_EQ(g.HouseTable[4].Owner, 0);
  EXPECT_EQ(g.HouseTable[4].Kind, kHouseDemolished);
}

TEST_F(Houses, PeersHousesAndStockChangesReachTheTownAndTheFiles) {
  g.PlayerCount = 2;
  const uint8_t built[6] = {nmHouse, 2, 3, 6, 1, 0};  // player 1 built house 0 at (3, 6)
  HandleGameMessage(built, 6, 1);
  EXPECT_EQ(g.HouseTable[0].Owner, 2);
  EXPECT_EQ(At(kRoom30, 3, 6), 242) << "stamped: this player is in the town";
  EXPECT_EQ(FileBytes(".dat").size(), 48u);
  const uint8_t gone[6] = {nmHouse, 0, 3, 6, kHouseDemolished, 0};
  HandleGameMessage(gone, 6, 1);
  EXPECT_EQ(g.HouseTable[0].Kind, kHouseDemolished);
  EXPECT_EQ(At(kRoom30, 3, 6), 3);

  const uint8_t removal[5] = {nmShopStock, 7, 0, 255, 0};
  const std::vector<uint8_t> before = FileBytes("Shopdat1.dat");
  HandleGameMessage(removal, 5, 1);
  const std::vector<uint8_t> after = FileBytes("Shopdat1.dat");
  ASSERT_EQ(after.size(), 80u);
  EXPECT_EQ(after[7 * 4], before[8 * 4]) << "entry 7 taken out, 8 moved up";
}

}  // namespace
