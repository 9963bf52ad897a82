#pragma once
// A boss fight on a fresh game state in a scratch game folder: the boss files and libraries
// of the built game, plus the scripted test boss as boss 9 (Lib/GORLITH8.erg with a copy of
// boss 1's file), a recording form, and a player standing well away from the boss.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/boss_fight.h"
#include "game/game_state.h"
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
    fs::create_directories(root / "Data");
    fs::create_directories(root / "Lib");
    for (const auto& e : fs::directory_iterator(GameDir() / "Data")) {
      const std::string name = e.path().filename().string();
      if (name.rfind("Boss", 0) == 0 || name.rfind("Mapdat", 0) == 0 || name.rfind("Enemyd", 0) == 0)
        fs::copy_file(e.path(), root / "Data" / name);
    }
    for (const auto& e : fs::directory_iterator(GameDir() / "Lib"))
      fs::copy_file(e.path(), root / "Lib" / e.path().filename());
    fs::copy_file(TestPluginDir() / "ScriptedBoss.erg", root / "Lib" / "GORLITH8.erg");
    fs::copy_file(GameDir() / "Data" / "Boss1.dat", root / "Data" / "Boss9.dat");
    scratch_.enterAsCurrentFolder();
    plat::SetMessageBoxHeadless(true);
    plat::ClearRecordedMessages();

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
