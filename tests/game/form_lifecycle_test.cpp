// The game form's start, stop and failure paths on the null display.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "form_support.h"
#include "game/boss_start.h"
#include "game/game_settings.h"
#include "platform/app/cursor.h"
#include "platform/app/error.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "platform/registry/key_store.h"

namespace {

using formtest::FormFixture;

class FormLifecycle : public FormFixture {};

TEST_F(FormLifecycle, FirstStartWritesTheSettingsKeyWithEveryOptionOn) {
  ASSERT_TRUE(formtest::fs::is_empty(keyStore_));
  TForm2& f = MakeForm();
  app_->Guard([&] { f.FormCreate(); });
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  // Spoil the values in memory; reading the key back must give what was written.
  for (int i = 0; i < 5; ++i) Game().Options[i] = 0;
  Game().FontIndex = 7;
  ASSERT_TRUE(ReadSettings());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Game().Options[i], 1) << "option " << i;
  EXPECT_EQ(Game().FontIndex, 0);
}

TEST_F(FormLifecycle, CreationLeavesTheStartState) {
  Game().PlayerData.Items[0] = {9, 1, 2, 3};
  Game().PlayerData.Items[5] = {4, 0, 0, 0};
  Game().GameFlags[3] = 5;
  Game().MarketPrice = 3;
  Game().NetStageCount = 0;
  TForm2& f = MakeForm();
  app_->Guard([&] { f.FormCreate(); });
  EXPECT_EQ(Game().GameMode, gmNetProvider);
  EXPECT_EQ(Game().Area, 0);
  EXPECT_EQ(Game().RoomX, 0);
  EXPECT_EQ(Game().RoomY, 2);
  EXPECT_EQ(Game().ActorTable[actPlayer].State, 1);
  EXPECT_EQ(Game().ActorTable[actPlayer].X, 200);
  EXPECT_EQ(Game().ActorTable[actPlayer].Y, 250);
  for (uint8_t o : Game().Options) EXPECT_EQ(o, 1);
  for (uint8_t g : Game().GameFlags) EXPECT_EQ(g, 0);
  EXPECT_EQ(Game().PlayerData.Items[0].Id, 9);  // only entry 0 survives
  EXPECT_EQ(Game().PlayerData.Items[5].Id, 0);
  EXPECT_EQ(Game().PlayerCount, 0);
  EXPECT_EQ(Game().MarketPrice, 25);
  EXPECT_EQ(Game().NetStageCount, 2);
  EXPECT_EQ(Game().ScoreReports, 0);
  EXPECT_EQ(Game().FontIndex, 0);
}

TEST_F(FormLifecycle, ShownFormRunsFramesAndPresents) {
  TForm2& f = StartForm();
  EXPECT_LT(plat::CursorDisplayCount(), 0);  // hidden while the game runs
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  EXPECT_TRUE(f.Started());
  EXPECT_EQ(f.FHooked, 1);
  EXPECT_TRUE(app_->Hooked());
  for (int i = 0; i < 3; ++i) app_->Step();
  EXPECT_EQ(display_.PresentCount(), 3);
  ASSERT_NE(display_.LastFrame(), nullptr);
  EXPECT_EQ(display_.LastFrame()->width(), 640);
  EXPECT_EQ(display_.LastFrame()->height(), 480);
  const int hidden = plat::CursorDisplayCount();
  app_->Guard([&] { f.FormDestroy(); });
  EXPECT_EQ(f.FDirectDraw, nullptr);
  EXPECT_EQ(plat::CursorDisplayCount(), hidden + 1);  // shown once at the end
}

// The program can end in the middle of a fight (F10, the window closed): the end frees the
// fight's library with the rest.
TEST_F(FormLifecycle, EndDuringABossFightFreesTheBossLibrary) {
  TForm2& f = StartForm();
  Game().StandAlone = 1;
  Game().GameMode = gmPlay;
  StartBoss(1);
  ASSERT_NE(Game().BossModule, nullptr) << LastMessage();
  app_->Step();
  app_->Guard([&] { f.FormDestroy(); });
  EXPECT_EQ(Game().BossModule, nullptr);
}

struct DisplayFailure {
  const char* name;
  void (*arrange)(plat::NullDisplay&);
  const char* message;
};

class FormDisplayFailure : public FormFixture, public ::testing::WithParamInterface<DisplayFailure> {};

TEST_P(FormDisplayFailure, ErrorBoxNoFrameAndF10Closes) {
  GetParam().arrange(display_);
  TForm2& f = MakeForm("wait:10 down:121", 1000);
  app_->Guard([&] { f.FormCreate(); });
  app_->Run([&] { f.FormShow(); });
  ASSERT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_EQ(LastMessage(), GetParam().message);
  EXPECT_EQ(app_->FramesRun(), 0u);
  EXPECT_EQ(display_.PresentCount(), 0);
  EXPECT_EQ(f.FHooked, 0);
  EXPECT_TRUE(f.Closed());
  app_->Guard([&] { f.FormDestroy(); });
  EXPECT_EQ(plat::RecordedMessages().size(), 1u);  // destroying raised nothing
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormDisplayFailure,
    ::testing::Values(
        DisplayFailure{"NoDriverList", [](plat::NullDisplay& d) { d.failEnumeration = true; },
                       "Failed to Create DirectDraw"},
        DisplayFailure{"NoDevice", [](plat::NullDisplay& d) { d.refuseDevice = true; },
                       "Failed to Create DirectDraw"},
        DisplayFailure{"ModeRefused", [](plat::NullDisplay& d) { d.refuseFullScreen = true; },
                       "Failed to Set Cooperative level"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormLifecycle, MissingTownMapStopsTheStartAndKeepsSavedSettings) {
  // A first run leaves the settings with music off.
  {
    TForm2& f = MakeForm();
    app_->Guard([&] { f.FormCreate(); });
    Game().Options[0] = 0;
    WriteSettings();
  }
  formtest::fs::remove(gameDir_ / "Data" / "Mapdat0.dat");
  plat::ClearRecordedMessages();
  TForm2& f = MakeForm("wait:5 press:121", 1000);
  app_->Guard([&] { f.FormCreate(); });
  app_->Run([&] { f.FormShow(); });
  ASSERT_GE(plat::RecordedMessages().size(), 1u);
  EXPECT_NE(plat::RecordedMessages()[0].text.find("Mapdat0"), std::string::npos)
      << plat::RecordedMessages()[0].text;
  EXPECT_FALSE(f.Started());
  EXPECT_EQ(app_->FramesRun(), 0u);
  EXPECT_TRUE(f.Closed());
  app_->Guard([&] { f.FormDestroy(); });
  // The start-up defaults were not written over the saved settings.
  Game().Options[0] = 1;
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(Game().Options[0], 0);
}

// A start that fails once let keys reach the menus: play alone, new game, and the saved
// character was overwritten; the exit wrote the settings; the box's OK left a black screen.
struct StartFailure {
  const char* name;
  void (*arrange)(const formtest::fs::path& gameDir, plat::NullDisplay&);
};

class FormStartFailure : public FormFixture, public ::testing::WithParamInterface<StartFailure> {};

TEST_P(FormStartFailure, TakesNoKeyButF10WritesNothingAndItsBoxEndsTheProgram) {
  namespace fs = formtest::fs;
  const fs::path saved = gameDir_ / "Data" / "player.dat";
  const std::string savedBytes(sizeof(TPlayerData), '\x5A');
  std::ofstream(saved, std::ios::binary) << savedBytes;
  {
    // A stored option of 2 would be written back as 0 by an exit.
    plat::Registry reg(plat::HKEY_USERS);
    ASSERT_TRUE(reg.OpenKeyAndWrite(std::string(kSettingsKey) + "\\",
                                    {plat::KeyValue::Integer("Key1", 2), plat::KeyValue::Integer("Key2", 1),
                                     plat::KeyValue::Integer("Key3", 1), plat::KeyValue::Integer("Key4", 1),
                                     plat::KeyValue::Integer("Bgm", 0), plat::KeyValue::Integer("Font", 0)}));
  }
  const fs::path hive = plat::HiveFile(plat::HKEY_USERS);
  auto slurp = [](const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string hiveBytes = slurp(hive);
  GetParam().arrange(gameDir_, display_);
  const uint64_t writes = plat::WholeFileWrites();

  TForm2& f = MakeForm("", 1000);
  app_->Guard([&] { f.FormCreate(); });
  app_->Run([&] { f.FormShow(); });
  ASSERT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_TRUE(f.StartFailed());
  EXPECT_FALSE(f.Started());
  EXPECT_TRUE(f.Closed());  // the box's OK ended the program
  EXPECT_TRUE(app_->Terminated());
  EXPECT_EQ(app_->FramesRun(), 0u);
  EXPECT_EQ(display_.PresentCount(), 0);

  // Keys that would play alone and start a new game: none of them acts.
  const uint8_t mode = Game().GameMode;
  for (uint16_t k : {plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_DOWN, plat::VK_SHIFT, plat::VK_SHIFT,
                     plat::VK_RIGHT, plat::VK_UP, plat::VK_SHIFT, plat::VK_F9, plat::VK_F8}) {
    for (plat::EventKind kind : {plat::EventKind::KeyDown, plat::EventKind::KeyUp}) {
      plat::Event e;
      e.kind = kind;
      e.key = k;
      f.DispatchEvent(e);
    }
  }
  EXPECT_EQ(Game().GameMode, mode);
  EXPECT_FALSE(display_.Windowed());
  app_->Guard([&] { f.FormDestroy(); });
  EXPECT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_EQ(slurp(saved), savedBytes);
  EXPECT_EQ(slurp(hive), hiveBytes);
  EXPECT_EQ(plat::WholeFileWrites(), writes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FormStartFailure,
    ::testing::Values(
        StartFailure{"TownMapMissing",
                     [](const formtest::fs::path& dir, plat::NullDisplay&) {
                       formtest::fs::remove(dir / "Data" / "Mapdat0.dat");
                     }},
        StartFailure{"TownMapOneByte",
                     [](const formtest::fs::path& dir, plat::NullDisplay&) {
                       formtest::fs::resize_file(dir / "Data" / "Mapdat0.dat", 1);
                     }},
        StartFailure{"ModeRefused", [](const formtest::fs::path&, plat::NullDisplay& d) { d.refuseFullScreen = true; }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormLifecycle, BadSettingsValueIsReportedAndTheGameStillRunsAndRepairsTheKey) {
  {
    plat::Registry reg(plat::HKEY_USERS);
    ASSERT_TRUE(reg.OpenKey(kSettingsKey, true));
    reg.WriteInteger("Key1", 0);
    reg.WriteInteger("Key2", 1);
    reg.WriteString("Key3", "1");  // not an integer
    reg.WriteInteger("Key4", 1);
    reg.WriteInteger("Bgm", 0);
    // "Font" missing
  }
  TForm2& f = MakeForm("wait:5 press:121", 1000);
  app_->Guard([&] { f.FormCreate(); });
  ASSERT_EQ(plat::RecordedMessages().size(), 1u);
  EXPECT_EQ(LastMessage(), "Invalid data type for 'Key3'");
  EXPECT_EQ(Game().Options[0], 0);  // read before the bad value
  EXPECT_EQ(Game().Options[4], 1);  // after it: the default
  app_->Run([&] { f.FormShow(); });
  EXPECT_TRUE(f.Started());
  EXPECT_GT(app_->FramesRun(), 0u);
  app_->Guard([&] { f.FormDestroy(); });
  // The exit wrote the key whole: the next start reads it without a fault.
  Game().Options[0] = 1;
  ASSERT_TRUE(ReadSettings());
  EXPECT_EQ(Game().Options[0], 0);
  EXPECT_EQ(Game().Options[2], 1);
  EXPECT_EQ(Game().Options[4], 1);
  EXPECT_EQ(Game().FontIndex, 0);
}

TEST_F(FormLifecycle, SetFrameHooksTwiceChangesNothing) {
  TForm2& f = MakeForm();
  f.SetFrameHooks(true);
  f.SetFrameHooks(true);
  EXPECT_EQ(f.FHooked, 1);
  EXPECT_TRUE(app_->OnIdle && app_->OnMessage);
  f.SetFrameHooks(false);
  f.SetFrameHooks(false);
  EXPECT_EQ(f.FHooked, 0);
  EXPECT_FALSE(app_->OnIdle || app_->OnMessage);
}

TEST_F(FormLifecycle, ExceptionHandlerShowsTheTextAndRestoresTheHookState) {
  TForm2& f = StartForm();
  ASSERT_EQ(f.FHooked, 1);
  const int flips = display_.desktopFlips;
  bool hookedInside = true;
  app_->Guard([&] { throw EGameError("first failure"); });
  EXPECT_EQ(LastMessage(), "first failure");
  EXPECT_EQ(f.FHooked, 1);
  EXPECT_EQ(display_.desktopFlips, flips + 1);  // the desktop is shown for the box

  f.SetFrameHooks(false);
  app_->Guard([&] { throw std::runtime_error("second failure"); });
  EXPECT_EQ(LastMessage(), "second failure");
  EXPECT_EQ(f.FHooked, 0);

  // While the box is up no frame may run: the handler switches the hooks off first.
  f.SetFrameHooks(true);
  plat::SetMessageBoxObserver([&](const plat::RecordedMessage&) { hookedInside = app_->Hooked(); });
  app_->Guard([&] { throw EGameError("third"); });
  plat::SetMessageBoxObserver({});
  EXPECT_FALSE(hookedInside);
  EXPECT_TRUE(app_->Hooked());
}

TEST_F(FormLifecycle, FrameExceptionReachesTheHandlerAndFramesGoOn) {
  TForm2& f = StartForm();
  ASSERT_EQ(f.FHooked, 1);
  // A frame that fails: the tile set is gone when the frame draws.
  int calls = 0;
  auto frame = app_->OnIdle;
  app_->OnIdle = [&] {
    if (++calls == 1) throw EGameError("Unable to load bitmap STAGE");
    frame();
  };
  app_->Step();
  EXPECT_EQ(LastMessage(), "Unable to load bitmap STAGE");
  EXPECT_EQ(f.FHooked, 1);
  EXPECT_TRUE(app_->Hooked());
}

TEST_F(FormLifecycle, F10ClosesAndTheLoopEnds) {
  TForm2& f = MakeForm("wait:3 press:121 wait:50", 1000);
  app_->Guard([&] { f.FormCreate(); });
  app_->Run([&] { f.FormShow(); });
  EXPECT_TRUE(f.Closed());
  EXPECT_TRUE(app_->Terminated());
  EXPECT_EQ(app_->FramesRun(), 4u);  // three idle frames, one before the key
}

TEST_F(FormLifecycle, WindowCloseRequestClosesTheForm) {
  TForm2& f = StartForm();
  plat::Event quit;
  quit.kind = plat::EventKind::Quit;
  f.DispatchEvent(quit);
  EXPECT_TRUE(f.Closed());
}

}  // namespace
