#pragma once
// A boss fight on a fresh game state in a scratch game folder: Data/ and Lib/ of the built
// game (the boss and stage libraries among them), plus the scripted test boss as boss 9
// (Lib/GORLITH8.erg with a copy of boss 1's file), a recording form with plain surfaces,
// and a player standing well away from the boss.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/boss_fight.h"
#include "game/game_room_entry.h"
#include "game/game_state.h"
#include "game/stage_load.h"
#include "platform/app/message_box.h"
#include "recording_form.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

namespace bossfight_test {

namespace fs = std::filesystem;

constexpr uint8_t kScriptedBoss = 9;
constexpr int kScript = 138, kLog = 1;

inline fs::path GameDir() { return TAMRISK_GAME_DIR; }
inline fs::path TestPluginDir() { return fs::path(TAMRISK_BUILD_DIR) / "test_plugins"; }

class BossFightFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path root = scratch_.path();
    for (const char* folder : {"Data", "Lib"})
      fs::copy(GameDir() / folder, root / folder, fs::copy_options::recursive);
    fs::copy_file(TestPluginDir() / "ScriptedBoss.erg", root / "Lib" / "GORLITH8.erg");
    fs::copy_file(GameDir() / "Data" / "Boss1.dat", root / "Data" / "Boss9.dat");
    scratch_.enterAsCurrentFolder();
    plat::SetMessageBoxHeadless(true);
    plat::ClearRecordedMessages();
    form_.MakeSurfaces();

    TGameState& g = Game();
    g.StandAlone = 1;
    g.GameMode = gmPlay;
    g.Area = 1;
    g.PlayerData.Life = 25;
    g.PlayerData.MaxLife = 25;
    g.PlayerData.Guard = 30;
    g.PlayerData.Capacity = 20;
    Me().State = 1;
    Me().X = 500;
    Me().Y = 400;
    Log().DX = Log().DY = -1;
  }
  // Puts a library of the build's test_plugins/ into Lib/ under another name.
  void InstallLibrary(const std::string& testPlugin, const std::string& as) {
    fs::copy_file(TestPluginDir() / testPlugin, scratch_.path() / "Lib" / as, fs::copy_options::overwrite_existing);
  }
  // Stage `stage` entered as the stage select does, then room (x, y) of it.
  static void EnterStageRoom(uint8_t stage, uint8_t x, uint8_t y) {
    Game().Area = stage;
    Game().PlayerData.NextStage = stage;
    LoadStage(0);
    Game().RoomX = x;
    Game().RoomY = y;
    EnterRoom(*Form2);
  }
  void TearDown() override {
    ReleaseBossLibrary();
    plat::ClearRecordedMessages();
  }

  static TActorRec& A(int slot) { return Game().ActorTable[slot]; }
  static TActorRec& Me() { return A(actPlayer); }
  static TActorRec& Body() { return A(2); }
  static TActorRec& Script() { return A(kScript); }
  static TActorRec& Log() { return A(kLog); }

  // The own weapon attack laid onto actor `slot` (its top-left corner is what hits).
  static void WeaponOn(int slot) {
    TActorRec& w = A(actWeapon);
    w.State = 1;
    w.X = A(slot).X;
    w.Y = A(slot).Y;
  }
  // Frames of the fight until the boss is dead, striking the body each frame; -1 when the
  // boss still stands after `limit` frames.
  static int StrikeUntilDead(int limit = 2000) {
    for (int f = 1; f <= limit; ++f) {
      WeaponOn(2);
      BossFrame();
      if (Game().BossDying) return f;
    }
    return -1;
  }
  // Frames until the fight is over (BossActive 0); -1 past `limit`.
  static int RunUntilOver(int limit = 20000) {
    for (int f = 1; f <= limit; ++f) {
      BossFrame();
      if (!Game().BossActive) return f;
    }
    return -1;
  }
  static int ShotsInFlight() {
    int n = 0;
    for (int s = kBossShotFirst; s <= kBossShotLast; ++s) n += A(s).State != 0;
    return n;
  }

  ScopedGameState state_;
  ScratchFolder scratch_{"boss-fight"};
  RecordingForm form_;
};

}  // namespace bossfight_test
