// One run of the built game headless: the provider screen, play alone, a new character, and
// a walk from the start room across the top edge into the next town room; then the picture
// of that room with the character, checked at known pixels against the sample sheets.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/game_data_files.h"
#include "game/game_state.h"
#include "game/player_move.h"
#include "game/view_sprite_tables.h"
#include "platform/video/bmp.h"
#include "support/png_rgb.h"
#include "support/scratch_folder.h"
#include "support/scoped_game_state.h"

namespace fs = std::filesystem;

namespace {

class TownPlaythrough : public ::testing::Test {
 protected:
  ScopedGameState game_;  // the test's own game state
  void SetUp() override {
    // A copy of the game folder: the new character is saved into its Data folder.
    fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
    fs::remove(dir_ / "game" / "Data" / "player.dat");
    fs::remove(dir_ / "game" / "Data" / "Player.dat");
  }

  int Run(int frames, const std::string& keys) {
    const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" +
                            (dir_ / "game").string() + "\" --frames " + std::to_string(frames) +
                            " --seed 3 --keys \"" + keys + "\" --state \"" + (dir_ / "state.txt").string() +
                            "\" --png \"" + (dir_ / "frame.png").string() + "\" --keystore \"" +
                            (dir_ / "keys").string() + "\" 2>\"" + (dir_ / "err.txt").string() + "\"";
    const int status = std::system(cmd.c_str());
    std::ifstream in(dir_ / "state.txt");
    std::string line;
    state_.clear();
    while (std::getline(in, line)) {
      const size_t eq = line.find('=');
      if (eq != std::string::npos) state_[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string Err() {
    std::ifstream in(dir_ / "err.txt");
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  ScratchFolder scratch_{"tamrisk-walk"};
  const fs::path dir_ = scratch_.path();
  std::map<std::string, int> state_;
};

// Down four times to the fifth entry, then Shift (the confirm key).
const char* const kPlayAlone = "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 ";
// New game page, preset 1 (right), up to the start row, confirm.
const char* const kNewCharacter = "press:16 wait:2 press:39 wait:1 press:38 wait:1 press:16 wait:3 ";
// Right to the way north (columns 15..23), then up over the room's top edge and on, until
// the player stands clear above the HUD's status panel.
const char* const kWalkNorth = "down:39 wait:24 up:39 wait:1 down:38 wait:90 up:38 wait:4";

TEST_F(TownPlaythrough, PlayAloneOpensTheTitleMenu) {
  ASSERT_EQ(Run(20, kPlayAlone), 0) << Err();
  EXPECT_EQ(state_["GameMode"], gmTitle);
  EXPECT_EQ(state_["MenuCursor"], 0);
}

TEST_F(TownPlaythrough, NewCharacterWalksIntoTheNextRoom) {
  ASSERT_EQ(Run(170, std::string(kPlayAlone) + kNewCharacter + kWalkNorth), 0) << Err();
  EXPECT_EQ(state_["GameMode"], gmPlay);
  EXPECT_EQ(state_["Area"], 0);
  EXPECT_EQ(state_["Attack"], 25);  // preset 1
  EXPECT_EQ(state_["Capacity"], 10);
  EXPECT_EQ(state_["Life"], 25);
  EXPECT_TRUE(fs::exists(dir_ / "game" / "Data" / "player.dat"));
  // From (0, 2) over the top edge into (0, 1), and on up that room's path.
  EXPECT_EQ(state_["RoomX"], 0);
  EXPECT_EQ(state_["RoomY"], 1);
  EXPECT_GE(state_["X"], 248);
  EXPECT_LE(state_["X"], 351);
  EXPECT_LT(state_["Y"], 416);
  EXPECT_GT(state_["Y"], 200);
  EXPECT_EQ(state_["State"], 1);

  // The picture: the room's cells from the tile sheet, the character from its sheet.
  Rgb png;
  std::string why;
  ASSERT_TRUE(DecodePng(dir_ / "frame.png", png, why)) << why;
  ASSERT_EQ(png.w, 640);
  ASSERT_EQ(png.h, 480);
  const fs::path game = dir_ / "game";
  auto palette = plat::ReadBmpFile((game / "Paletteb.bmp").string());
  auto tiles = plat::ReadBmpFile((game / "Stage").string());
  auto chars = plat::ReadBmpFile((game / "pChr").string());
  ASSERT_TRUE(palette && tiles && chars);
  auto colour = [&](uint8_t index) { return palette->colors[index]; };
  auto same = [&](int x, int y, uint8_t index) {
    const uint8_t* p = png.at(x, y);
    const plat::PaletteEntry c = colour(index);
    return p[0] == c.red && p[1] == c.green && p[2] == c.blue;
  };

  const fs::path old = fs::current_path();
  fs::current_path(game);
  LoadMapFile("Mapdat0.dat");
  fs::current_path(old);
  const int room0 = Game().RoomGrid[0][1] - 1;
  const int px = state_["X"], py = state_["Y"];
  // Cells well away from the player, from the overlay pictures (tree crowns) and from the
  // HUD's quick-item and status panels.
  const int cells[][2] = {{6, 12}, {9, 8}, {28, 18}, {30, 6}, {34, 14}, {3, 14}, {20, 2}};
  for (const auto& cell : cells) {
    const int sx = 16 + 16 * cell[0] + 5, sy = 8 + 16 * cell[1] + 9;
    ASSERT_FALSE(sx >= px - 8 && sx < px + 56 && sy >= py - 8 && sy < py + 56);
    const uint8_t code = RoomCell(room0, cell[0], cell[1]);
    const plat::Rect t = TileRect(code);
    const uint8_t index = tiles->pixels[size_t(t.top + 9) * tiles->width + t.left + 5];
    EXPECT_TRUE(same(sx, sy, index)) << "cell " << cell[0] << "," << cell[1] << " code " << int(code);
  }
  // The character: every pixel of its picture that is not the sheet's key.
  const plat::Rect r = CharacterFrameRect(state_["Frame"]);
  ASSERT_EQ(r.width(), 48);
  int drawn = 0, matching = 0;
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 48; ++x) {
      const uint8_t index = chars->pixels[size_t(r.top + y) * chars->width + r.left + x];
      if (index == 254) continue;
      ++drawn;
      matching += same(px + x, py + y, index);
    }
  EXPECT_GT(drawn, 200);
  EXPECT_EQ(matching, drawn);
}

}  // namespace
