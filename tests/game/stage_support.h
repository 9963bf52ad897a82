#pragma once
// A game folder of the stages' tests: Data/ and Lib/ of the sample game (the real stage
// libraries among them) copied into a scratch folder that is the current folder, a fresh
// game state playing alone, and a recording form with plain work surfaces.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/game_state.h"
#include "game/recording_form.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

namespace stagetest {

namespace fs = std::filesystem;

class StageFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path game = TAMRISK_GAME_DIR;
    for (const char* folder : {"Data", "Lib"})
      fs::copy(game / folder, scratch_.path() / folder, fs::copy_options::recursive);
    scratch_.enterAsCurrentFolder();
    form_.MakeSurfaces();
    Game().StandAlone = 1;
    Game().GameMode = gmPlay;
    Game().Options[0] = 1;
  }

  // Puts a copy of a library of the build's test_plugins/ (or of the game's Lib/) into Lib/
  // under another name.
  void InstallLibrary(const fs::path& from, const std::string& as) {
    fs::copy_file(from, scratch_.path() / "Lib" / as, fs::copy_options::overwrite_existing);
  }
  static fs::path TestPlugin(const std::string& name) { return fs::path(TAMRISK_BUILD_DIR) / "test_plugins" / name; }
  void WriteFile(const fs::path& rel, const std::string& text) {
    std::ofstream(scratch_.path() / rel, std::ios::binary) << text;
  }

  // The cell (column, row) of room number `room` (1-based).
  static uint8_t& Cell(int room, int column, int row) {
    return Game().RoomBuffer[RoomCellIndex(room - 1, column, row)];
  }

  // Stage `stage` is the current one (its library name set), in room (x, y); no file is read.
  static void InStage(uint8_t stage, uint8_t x, uint8_t y) {
    Game().Area = stage;
    Game().StageLibName.assign("Stage" + std::to_string(stage));
    Game().RoomX = x;
    Game().RoomY = y;
  }

  bool Played(int slot, int mode = 1) const {
    for (const auto& s : form_.sounds)
      if (s.slot == slot && s.mode == mode) return true;
    return false;
  }

  ScopedGameState state_;
  ScratchFolder scratch_{"stage-test"};
  RecordingForm form_;
};

}  // namespace stagetest
