// The stage's tile set as the real form loads it: the "STAGE" bitmap of each stage library,
// and the fall-backs when a library is broken or its bitmap unusable.
#include <gtest/gtest.h>

#include <fstream>

#include "form_support.h"
#include "game/boss_fight.h"
#include "game/game_state.h"
#include "game/stage_load.h"
#include "platform/app/error.h"
#include "platform/video/bmp.h"
#include "platform/video/surface.h"

namespace formtest {
namespace {

class StageTiles : public FormFixture {
 protected:
  TForm2& Ready() {
    TForm2& f = StartForm();
    Game().StandAlone = 1;
    Game().GameMode = gmPlay;
    return f;
  }
  // A stage 9 whose map and enemies are the town's, and whose library is `library`.
  void MakeStage9(const fs::path& library) {
    fs::copy_file(gameDir_ / "Data" / "Mapdat0.dat", gameDir_ / "Data" / "Mapdat9.dat");
    fs::copy_file(gameDir_ / "Data" / "Enemyda.dat", gameDir_ / "Data" / "Enemyd9.dat");
    if (!library.empty()) fs::copy_file(library, gameDir_ / "Lib" / "Stage9.erg");
  }
  static fs::path TestPlugin(const std::string& name) { return fs::path(TAMRISK_BUILD_DIR) / "test_plugins" / name; }
  static void Enter(uint8_t stage) {
    Game().Area = stage;
    Game().PlayerData.NextStage = stage;
    LoadStage(0);
  }
  std::pair<int, int> TileSize(TForm2& f) {
    plat::Surface* t = f.WorkSurface(sfTiles);
    return t ? std::pair{t->width(), t->height()} : std::pair{0, 0};
  }
  std::pair<int, int> FallbackSize() {
    auto bmp = plat::ReadBmpFile((gameDir_ / "Stage").string());
    return bmp ? std::pair{bmp->width, bmp->height} : std::pair{-1, -1};
  }
};

TEST_F(StageTiles, EachStageBringsItsOwnTileSet) {
  TForm2& f = Ready();
  const struct { uint8_t stage; int w, h; } cases[] = {{1, 502, 480}, {2, 464, 432}, {3, 450, 432}};
  for (const auto& c : cases) {
    Enter(c.stage);
    EXPECT_EQ(TileSize(f), (std::pair{c.w, c.h})) << int(c.stage);
  }
  Enter(0);  // the town's tiles come from Glimmet again
  EXPECT_EQ(TileSize(f), FallbackSize());
}

TEST_F(StageTiles, UnusableLibrariesFallBackToTheStageFile) {
  TForm2& f = Ready();
  ASSERT_NE(FallbackSize().first, -1);
  // A text file named Stage9.erg: no library, so the tiles come from the file "STAGE".
  MakeStage9({});
  std::ofstream(gameDir_ / "Lib" / "Stage9.erg") << "not a library\n";
  Enter(9);
  EXPECT_EQ(TileSize(f), FallbackSize());
  EXPECT_EQ(Game().RoomX, 0);
  EXPECT_EQ(Game().GameMode, gmPlay);
  // A library whose "STAGE" is a 24-bit picture: the same.
  fs::copy_file(TestPlugin("StageEdge24.erg"), gameDir_ / "Lib" / "Stage9.erg", fs::copy_options::overwrite_existing);
  Enter(1);
  ASSERT_EQ(TileSize(f), (std::pair{502, 480}));
  Enter(9);  // its start room holds boss 7, whose sheet stands in for the tiles in the fight
  ASSERT_EQ(Game().BossActive, 1);
  EndBoss();  // the stage is reloaded with its own tiles
  EXPECT_EQ(TileSize(f), FallbackSize());
}

TEST_F(StageTiles, NoBitmapAnywhereRaisesAndKeepsTheOldTiles) {
  TForm2& f = Ready();
  MakeStage9({});
  Enter(1);
  fs::remove(gameDir_ / "Stage");
  Game().Area = 9;
  Game().PlayerData.NextStage = 9;
  try {
    LoadStage(0);
    FAIL() << "no error";
  } catch (const EGameError& e) {
    EXPECT_NE(std::string(e.what()).find("Unable to load bitmap STAGE"), std::string::npos) << e.what();
  }
  EXPECT_EQ(TileSize(f), (std::pair{502, 480}));
}

}  // namespace
}  // namespace formtest
