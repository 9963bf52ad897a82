#pragma once
// A town visit for a test: a fresh game state, a recording form with plain surfaces, and a
// scratch game folder (the current folder while the test runs) holding the sample data files
// the facilities read and write.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/game_key_dispatch.h"
#include "game/game_state.h"
#include "game/town_facilities.h"
#include "platform/files/files.h"
#include "platform/text/cp932.h"
#include "recording_form.h"
#include "support/scoped_game_state.h"
#include "support/scratch_folder.h"

class TownVisit : public ::testing::Test {
 protected:
  TownVisit() {
    namespace fs = std::filesystem;
    fs::create_directories(scratch_.path() / "Data");
    for (const char* f : {"Shopdat0.dat", "Shopdat1.dat", "Mapdat0.dat", "HomeMap0.dat", "HomeMap1.dat",
                          "Enemyda.dat"})
      fs::copy_file(fs::path(TAMRISK_GAME_DIR) / "Data" / f, scratch_.path() / "Data" / f);
    scratch_.enterAsCurrentFolder();
    form_.MakeSurfaces();
    TPlayerData& p = g.PlayerData;
    p.Life = p.MaxLife = 25;
    p.Money = 100;
    p.Capacity = 20;  // five usable entries
    p.Luck = 0;       // no luck roll ever wins: Random(0) is 0
    g.StandAlone = 1;
    g.GameMode = gmPlay;
  }

  // Line i of the facility message, as UTF-8.
  std::string Line(int i) const { return plat::Cp932ToUtf8(g.FacilityLines[i].str()); }
  std::vector<std::string> Menu() const {
    std::vector<std::string> items;
    for (int i = 0; i <= g.MenuHigh; ++i) items.push_back(plat::Cp932ToUtf8(g.MenuItems[i].str()));
    return items;
  }
  // Confirm with the menu cursor on item Sub (and the cell cursor on Cell, when given).
  void Confirm(int Sub, int Cell = -1) {
    g.SubCursor = Sub;
    if (Cell >= 0) g.MenuCursor = Cell;
    FacilityStep();
  }
  std::vector<uint8_t> FileBytes(const std::string& name) const {
    std::vector<uint8_t> b;
    plat::ReadFileWhole(scratch_.path() / "Data" / name, b);
    return b;
  }

  ScopedGameState state_;
  TGameState& g = state_.state();
  RecordingForm form_;
  ScratchFolder scratch_{"tamrisk-town"};
};
