// Room entry and the play frame on the null display.
#include <gtest/gtest.h>

#include <vector>

#include "form_support.h"
#include "game/game_room_entry.h"

namespace {

using formtest::FormFixture;

class FrameTest : public FormFixture {};

// Slots EnterRoom frees, with a shot magic selected and no hazard in the room.
// The network players (100..119) go too: the room entry's announcement clears them, and
// they reappear as the others send their positions.
bool ClearedOnEntry(int slot) {
  return (slot >= 63 && slot <= 74) || (slot >= 9 && slot <= 14) || (slot >= 127 && slot <= 137) ||
         (slot >= 100 && slot <= 119);
}

TEST_F(FrameTest, EnterRoomClearsShotsMagicObjectsAndTheHazard) {
  TForm2& f = StartForm();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  Game().RoomX = 0;
  Game().RoomY = 2;
  ASSERT_NE(CurrentRoom(), 0);
  Game().RoomHazards[CurrentRoom() - 1][0] = 0;
  for (TActorRec& a : Game().ActorTable) a.State = 3;
  Game().ExpPool = 40;
  EnterRoom(f);
  const int room0 = CurrentRoom() - 1;
  for (int slot = 0; slot < kActorCount; ++slot) {
    if (slot >= actEnemy && slot <= actEnemyLast) {
      // The room's enemies: its list's kinds, the others free.
      EXPECT_EQ(Game().ActorTable[slot].State, Game().RoomEnemyLists[room0][slot - 2] ? 1 : 0) << "slot " << slot;
      continue;
    }
    EXPECT_EQ(Game().ActorTable[slot].State, ClearedOnEntry(slot) ? 0 : 3) << "slot " << slot;
  }
  EXPECT_EQ(Game().ExpPool, 0);
}

TEST_F(FrameTest, EnterRoomWithoutARoomTouchesNoRoomTable) {
  TForm2& f = StartForm();
  for (uint8_t bad : {uint8_t{0}, uint8_t{17}, uint8_t{255}}) {
    SCOPED_TRACE(int(bad));
    Game().RoomGrid[4][4] = bad;
    Game().RoomX = 4;
    Game().RoomY = 4;
    f.FSurfaces[2]->fill(77);
    Game().ActorTable[actHazard].State = 1;
    EnterRoom(f);
    EXPECT_EQ(f.FSurfaces[2]->at(100, 100), 0);  // no stale room left on the map surface
    EXPECT_EQ(Game().ActorTable[actHazard].State, 0);
    RedrawRoom(f, bad - 1);  // out of range: nothing
    f.PlayFrame();           // and a frame in it draws without reading past the tables
  }
}

TEST_F(FrameTest, SlowDownFillsGiveTheSamePicture) {
  TForm2& f = StartForm();
  Game().GameMode = gmPlay;
  Game().PlayerData.MaxLife = Game().PlayerData.Life = 25;  // alive: no death starts
  Game().Options[1] = 0;  // no play time, whose seconds may turn between the frames
  Game().SpeedStep = 0;
  f.FrameRoutine();
  ASSERT_NE(display_.LastFrame(), nullptr);
  const plat::Surface first = *display_.LastFrame();
  Game().SpeedStep = 2;
  f.FrameRoutine();
  const plat::Surface second = *display_.LastFrame();
  Game().SpeedStep = 0;
  ASSERT_EQ(first.width(), second.width());
  EXPECT_TRUE(std::equal(first.pixels(), first.pixels() + first.width() * first.height(),
                         second.pixels()));
}

TEST_F(FrameTest, EveryModeDrawsAndPresentsOneFrame) {
  TForm2& f = StartForm();
  for (int mode = 0; mode <= 30; ++mode) {
    Game().GameMode = static_cast<uint8_t>(mode);
    Game().StandAlone = 1;
    const int before = display_.PresentCount();
    f.FrameRoutine();
    EXPECT_EQ(display_.PresentCount(), before + 1) << "mode " << mode;
  }
}

TEST_F(FrameTest, EffectsAnimateOnlyInFreePlay) {
  TForm2& f = StartForm();
  Game().StandAlone = 1;
  Game().RoomX = 0;
  Game().RoomY = 2;
  Game().PlayerData.MaxLife = Game().PlayerData.Life = 25;  // alive: no death starts
  for (uint8_t mode : {gmPlay, gmMenuBar, gmMessage, gmStatus}) {
    SCOPED_TRACE(int(mode));
    Game().GameMode = mode;
    Game().ActorTable[40] = TActorRec{1, 300, 200, 2, 0, 0, 0};
    f.FrameRoutine();
    EXPECT_EQ(Game().ActorTable[40].Frame, mode == gmPlay ? 3 : 2);
  }
}

TEST_F(FrameTest, NetworkEndScreenIsDrawnOverThePlayView) {
  TForm2& f = StartForm();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  Game().StandAlone = 0;
  Game().GameMode = gmEnding;
  Game().RoomX = 0;
  Game().RoomY = 2;
  EnterRoom(f);
  for (int slot = 1; slot < kActorCount; ++slot) Game().ActorTable[slot].State = 0;
  f.FBackBuffer->fill(77);
  f.FrameRoutine();
  Game().StandAlone = 1;
  ASSERT_NE(display_.LastFrame(), nullptr);
  const plat::Surface& shown = *display_.LastFrame();
  const plat::Surface& map = *f.FSurfaces[2];
  int same = 0;
  for (int y = 150; y < 160; ++y)
    for (int x = 520; x < 530; ++x) same += shown.at(x, y) == map.at(x - 16, y - 8);  // beside the result window
  EXPECT_EQ(same, 100);
}

TEST_F(FrameTest, FrameBeforeTheSurfacesExistDrawsNothing) {
  TForm2& f = MakeForm();
  app_->Guard([&] { f.FormCreate(); });
  f.FrameRoutine();
  f.PlayFrame();
  EXPECT_EQ(display_.PresentCount(), 0);
}

}  // namespace

#include "platform/video/png.h"

namespace {

TEST_F(FrameTest, TownPlayFrameShowsTheRoomMapAndThePlayer) {
  TForm2& f = StartForm();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  Game().StandAlone = 1;
  Game().GameMode = gmPlay;
  Game().RoomX = 0;
  Game().RoomY = 2;
  EnterRoom(f);
  for (int slot = 1; slot < kActorCount; ++slot) Game().ActorTable[slot].State = 0;
  f.FrameRoutine();
  ASSERT_NE(display_.LastFrame(), nullptr);
  const plat::Surface& shown = *display_.LastFrame();
  std::error_code ec;
  formtest::fs::create_directories(formtest::fs::path(TAMRISK_BUILD_DIR) / "screenshots", ec);
  plat::WritePng((formtest::fs::path(TAMRISK_BUILD_DIR) / "screenshots" / "town_play.png").string(),
                 shown, display_.LastPalette());
  // Away from every sprite the picture is the room's map layer, placed at (16, 8).
  const plat::Surface& map = *f.FSurfaces[2];
  int same = 0;
  for (int y = 150; y < 160; ++y)
    for (int x = 520; x < 530; ++x) same += shown.at(x, y) == map.at(x - 16, y - 8);  // beside the result window
  EXPECT_EQ(same, 100);
  // The player's sprite changes the picture where it stands.
  int changed = 0;
  for (int y = 250; y < 266; ++y)
    for (int x = 200; x < 216; ++x) changed += shown.at(x, y) != map.at(x - 16, y - 8);
  EXPECT_GT(changed, 0);
}

}  // namespace
