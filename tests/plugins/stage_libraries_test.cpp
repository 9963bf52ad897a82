// The delivered stage libraries, loaded from the game folder the way the game loads them (Lib/
// under the current folder, one load, one lookup and one call, then freed), asked every row of
// their answer tables; a file that is no library and a library without the exports fail.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/module/module.h"
#include "platform/video/bmp.h"
#include "plugins/plugin_abi.h"
#include "support/game_folder.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

using stage_test::Ask;

// The game folder is the current folder while a test runs, as it is for the game.
class StageLibrary : public ::testing::Test {
 protected:
  InGameFolder inGameFolder_;
};

std::string LibPath(int stage) { return stage_test::StageLibraryPath(stage); }

struct Start {
  bool called;
  uint8_t x, y, dark, result;
};
Start AskStart(const std::string& lib) {
  Start s{};
  // Bytes the library must overwrite: they hold no defined value on entry.
  s.x = s.y = s.dark = 0xAA;
  s.result = Ask<StageInitializeFn>(lib, "StageInitialize", &s.called, &s.x, &s.y, &s.dark);
  return s;
}

TEST_F(StageLibrary, StageInitializeGivesStartRoomAndDarkness) {
  const struct { int stage; uint8_t x, y, dark; } cases[] = {{1, 0, 3, 0}, {2, 1, 2, 1}, {3, 1, 2, 0}};
  for (const auto& c : cases) {
    const Start s = AskStart(LibPath(c.stage));
    ASSERT_TRUE(s.called) << c.stage;
    EXPECT_EQ(s.x, c.x) << c.stage;
    EXPECT_EQ(s.y, c.y) << c.stage;
    EXPECT_EQ(s.dark, c.dark) << c.stage;
    EXPECT_EQ(s.result, 0) << c.stage;
  }
}

TEST_F(StageLibrary, BossFoundByRoomAndProgress) {
  const struct { int stage; uint8_t rx, ry, progress, boss; } cases[] = {
      {1, 1, 2, 0, 1}, {1, 0, 1, 1, 3}, {1, 1, 0, 2, 2},
      // the same rooms at another progress: the boss is beaten or not awake yet
      {1, 1, 2, 1, 0}, {1, 0, 1, 0, 0}, {1, 0, 1, 2, 0}, {1, 1, 0, 1, 0}, {1, 1, 0, 255, 0},
      {1, 0, 3, 0, 0}, {1, 1, 1, 1, 0},
      {2, 1, 1, 1, 4}, {2, 1, 1, 0, 0}, {2, 1, 1, 2, 0}, {2, 2, 0, 1, 0}, {2, 1, 2, 1, 0},
      {3, 3, 0, 3, 5}, {3, 3, 0, 2, 0}, {3, 3, 0, 4, 0}, {3, 3, 0, 255, 0}, {3, 1, 2, 3, 0},
  };
  for (const auto& c : cases) {
    bool called = false;
    const uint8_t boss = Ask<BossFoundFn>(LibPath(c.stage), "BossFound", &called, c.rx, c.ry, c.progress);
    ASSERT_TRUE(called) << c.stage;
    EXPECT_EQ(boss, c.boss) << "stage " << c.stage << " room (" << int(c.rx) << ", " << int(c.ry)
                            << ") progress " << int(c.progress);
  }
}

TEST_F(StageLibrary, ItemFoundByRoomProgressAndKind) {
  // kindOut 0xEE: the library leaves the kind as it came.
  constexpr uint8_t kSame = 0xEE;
  const struct {
    int stage;
    uint8_t rx, ry, progress, kind;
    uint8_t progressOut, kindOut, result;
  } cases[] = {
      // Stage1: nothing, ever.
      {1, 0, 3, 0, fkTile, 0, fkNothing, 0},
      {1, 1, 2, 1, fkCleared, 1, fkNothing, 0},
      {1, 1, 0, 255, fkTile, 255, fkNothing, 0},
      // Stage2: the altar once, the two crypts every time they are cleared.
      {2, 2, 0, 0, fkTile, 1, fkItem, 32},
      {2, 2, 0, 1, fkTile, 1, kSame, 0},
      {2, 2, 0, 0, fkCleared, 0, kSame, 0},
      {2, 0, 1, 0, fkCleared, 0, fkMapChange, 1},
      {2, 0, 1, 7, fkCleared, 7, fkMapChange, 1},
      {2, 0, 0, 1, fkCleared, 1, fkMapChange, 1},
      {2, 0, 1, 0, fkTile, 0, kSame, 0},
      {2, 1, 2, 0, fkCleared, 0, kSame, 0},
      // Stage3, row by row of its table.
      {3, 1, 0, 0, fkTile, 3, fkItem, 32},
      {3, 1, 0, 2, fkTile, 3, fkItem, 32},
      {3, 1, 0, 3, fkTile, 3, kSame, 0},
      {3, 2, 2, 1, fkTile, 2, fkMapChange, 2},
      {3, 2, 2, 2, fkTile, 2, fkMapChange, 2},
      {3, 2, 2, 3, fkTile, 3, fkMapChange, 2},
      {3, 1, 2, 0, fkTile, 1, fkItem, 1},
      {3, 2, 2, 0, fkTile, 0, kSame, 0},
      {3, 1, 2, 1, fkTile, 1, kSame, 0},
      {3, 0, 2, 0, fkTile, 0, fkMapChange, 1},
      {3, 0, 2, 3, fkCleared, 3, fkMapChange, 2},
      {3, 2, 0, 0, fkCleared, 0, fkMapChange, 2},
      {3, 3, 2, 1, fkCleared, 1, fkMapChange, 2},
      {3, 1, 0, 0, fkCleared, 0, kSame, 0},
      {3, 2, 2, 1, fkCleared, 1, kSame, 0},
      {3, 3, 0, 3, fkTile, 3, kSame, 0},
  };
  for (const auto& c : cases) {
    uint8_t progress = c.progress, kind = c.kind;
    bool called = false;
    const uint8_t r = Ask<ItemFoundFn>(LibPath(c.stage), "ItemFound", &called, c.rx, c.ry, &progress, &kind);
    ASSERT_TRUE(called);
    const std::string what = "stage " + std::to_string(c.stage) + " room (" + std::to_string(c.rx) + ", " +
                             std::to_string(c.ry) + ") progress " + std::to_string(c.progress) +
                             " kind " + std::to_string(c.kind);
    EXPECT_EQ(r, c.result) << what;
    EXPECT_EQ(progress, c.progressOut) << what;
    EXPECT_EQ(kind, c.kindOut == kSame ? c.kind : c.kindOut) << what;
  }
}

TEST_F(StageLibrary, MapChangeAnswersARectangleOrAWarp) {
  const struct {
    int stage;
    uint8_t rx, ry, spanXIn;
    uint8_t rxOut, ryOut, cellX, cellY, spanX, spanY, tile;
  } cases[] = {
      // Stage2 ignores the trigger code.
      {2, 0, 1, 0, 0, 1, 16, 0, 7, 6, 3},
      {2, 0, 1, 2, 0, 1, 16, 0, 7, 6, 3},
      {2, 0, 0, 0, 0, 0, 35, 14, 4, 4, 3},
      {2, 0, 0, WarpRequest, 0, 0, 35, 14, 4, 4, 3},
      {2, 1, 2, WarpRequest, 1, 2, 0, 0, 0, 0, 0},
      {2, 2, 0, 0, 2, 0, 0, 0, 0, 0, 0},
      // Stage3, row by row of its table.
      {3, 2, 2, 2, 0, 0, 34, 12, 4, 4, 4},
      {3, 2, 2, WarpRequest, 0, 0, 34, 12, 4, 4, 4},
      {3, 0, 2, 2, 0, 2, 17, 1, 6, 3, 4},
      {3, 0, 2, 0, 0, 2, 17, 1, 6, 3, 112},
      {3, 0, 2, WarpRequest, 0, 2, 17, 1, 6, 3, 112},
      {3, 2, 0, 2, 2, 0, 18, 23, 4, 2, 4},
      {3, 3, 2, 2, 3, 2, 17, 1, 4, 3, 4},
      {3, 0, 1, WarpRequest, 3, 2, 0, 0, 99, 0, 1},
      {3, 2, 1, WarpRequest, 3, 2, 0, 0, 99, 0, 1},
      {3, 0, 1, 2, 0, 1, 0, 0, 2, 0, 0},
      {3, 1, 2, WarpRequest, 1, 2, 0, 0, 99, 0, 0},
      {3, 3, 0, 0, 3, 0, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    uint8_t rx = c.rx, ry = c.ry, cx = 0xAA, cy = 0xAA, sx = c.spanXIn, sy = 0xAA;
    bool called = false;
    const uint8_t t = Ask<MapChangeFn>(LibPath(c.stage), "MapChange", &called, &rx, &ry, &cx, &cy, &sx, &sy);
    ASSERT_TRUE(called);
    const std::string what = "stage " + std::to_string(c.stage) + " room (" + std::to_string(c.rx) + ", " +
                             std::to_string(c.ry) + ") SpanX " + std::to_string(c.spanXIn);
    EXPECT_EQ(t, c.tile) << what;
    EXPECT_EQ(rx, c.rxOut) << what;
    EXPECT_EQ(ry, c.ryOut) << what;
    EXPECT_EQ(cx, c.cellX) << what;
    EXPECT_EQ(cy, c.cellY) << what;
    EXPECT_EQ(sx, c.spanX) << what;
    EXPECT_EQ(sy, c.spanY) << what;
  }
}

// The warp hands one scratch byte for CellX, CellY and SpanY: the answer must not depend on
// the three being apart.
TEST_F(StageLibrary, WarpWithOneScratchByteForThreeParameters) {
  const struct { int stage; uint8_t rx, ry, rxOut, ryOut, result; } cases[] = {
      {3, 0, 1, 3, 2, 1}, {3, 2, 1, 3, 2, 1}, {3, 1, 1, 1, 1, 0}, {3, 2, 2, 0, 0, 4}, {2, 0, 0, 0, 0, 3},
  };
  for (const auto& c : cases) {
    uint8_t rx = c.rx, ry = c.ry, scratch = 0, spanX = WarpRequest;
    bool called = false;
    const uint8_t w = Ask<MapChangeFn>(LibPath(c.stage), "MapChange", &called, &rx, &ry, &scratch, &scratch,
                                       &spanX, &scratch);
    ASSERT_TRUE(called);
    EXPECT_EQ(w, c.result) << int(c.rx) << "," << int(c.ry);
    EXPECT_EQ(rx, c.rxOut) << int(c.rx) << "," << int(c.ry);
    EXPECT_EQ(ry, c.ryOut) << int(c.rx) << "," << int(c.ry);
  }
  // ItemFound with its two bytes as one: the answer still comes from the entry values.
  uint8_t both = fkTile;  // progress 0, kind fkTile
  bool called = false;
  EXPECT_EQ(Ask<ItemFoundFn>(LibPath(3), "ItemFound", &called, uint8_t(1), uint8_t(2), &both, &both), 1);
  EXPECT_EQ(both, fkItem);
}

TEST_F(StageLibrary, ExportsAreExactlyTheOnesEachStageHas) {
  for (int stage = 1; stage <= 3; ++stage) {
    plat::ModuleHandle m = plat::LoadLibrary(LibPath(stage));
    ASSERT_NE(m, nullptr) << stage;
    for (const char* name : {"StageInitialize", "BossFound", "ItemFound"})
      EXPECT_NE(plat::GetProcAddress(m, name), nullptr) << stage << " " << name;
    EXPECT_EQ(plat::GetProcAddress(m, "MapChange") != nullptr, stage != 1) << stage;
    // Names are exact: no other spelling is found.
    EXPECT_EQ(plat::GetProcAddress(m, "stageinitialize"), nullptr) << stage;
    plat::FreeLibrary(m);
  }
}

TEST_F(StageLibrary, TileSetsAreEightBitSheetsOfTheirSize) {
  const struct { int stage, width, height; } cases[] = {{1, 502, 480}, {2, 464, 432}, {3, 450, 432}};
  for (const auto& c : cases) {
    plat::ModuleHandle m = plat::LoadLibrary(LibPath(c.stage));
    ASSERT_NE(m, nullptr);
    for (const char* name : {"STAGE", "Stage", "stage"}) {
      const auto dib = plat::LoadResource(m, name, "BITMAP");
      ASSERT_TRUE(dib) << c.stage << " " << name;
      std::string why;
      const auto bmp = plat::ReadDib(*dib, &why);
      ASSERT_TRUE(bmp) << c.stage << ": " << why;
      EXPECT_EQ(bmp->width, c.width) << c.stage;
      EXPECT_EQ(bmp->height, c.height) << c.stage;
      EXPECT_EQ(bmp->bitsPerPixel, 8) << c.stage;
      // Index 255 is the transparent key: the sheet has some (round the enemies).
      size_t keyed = 0;
      for (uint8_t p : bmp->pixels) keyed += p == 255;
      EXPECT_GT(keyed, 0u) << c.stage;
    }
    plat::FreeLibrary(m);
  }
}

// The stage libraries are built with nothing that can change between calls.
TEST_F(StageLibrary, LibrariesHoldNoWritableData) {
  for (int stage = 1; stage <= 3; ++stage) {
    const std::string cmd = "nm -D --defined-only " + LibPath(stage) + " 2>/dev/null";
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[512];
    std::string exports;
    while (fgets(line, sizeof line, p)) {
      const std::string l(line);
      // Data symbols (B, D, V: bss, data, weak objects) would be state shared across calls;
      // the linker's and the tool chain's own (named from "_") are not the library's.
      const bool own = l.find(" _") == std::string::npos;
      for (const char* kind : {" B ", " D ", " V "})
        ASSERT_FALSE(own && l.find(kind) != std::string::npos) << stage << ": " << l;
      if (l.find(" T ") != std::string::npos) exports += l.substr(l.find(" T ") + 3);
    }
    pclose(p);
    EXPECT_NE(exports.find("StageInitialize"), std::string::npos) << stage;
  }
}

class BrokenStageLibrary : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.enterAsCurrentFolder();
    fs::create_directories("Lib");
  }
  ScratchFolder scratch_{"tamrisk_stage_lib"};
};

TEST_F(BrokenStageLibrary, TextFileNamedLikeALibraryIsNotCalled) {
  std::ofstream("Lib/Stage9.erg") << "StageInitialize BossFound ItemFound MapChange\n";
  EXPECT_EQ(plat::LoadLibrary("Lib/Stage9.erg"), nullptr);
  const Start s = AskStart("Lib/Stage9.erg");
  EXPECT_FALSE(s.called);
  bool called = true;
  EXPECT_EQ(Ask<BossFoundFn>("Lib/Stage9.erg", "BossFound", &called, uint8_t(0), uint8_t(0), uint8_t(0)), 0);
  EXPECT_FALSE(called);
}

TEST_F(BrokenStageLibrary, LibraryWithoutExportsIsLoadedButNotCalled) {
  fs::copy_file(fs::path(TAMRISK_BUILD_DIR) / "test_plugins" / "NoExports.erg", "Lib/Stage8.erg");
  plat::ModuleHandle m = plat::LoadLibrary("Lib/Stage8.erg");
  ASSERT_NE(m, nullptr);
  for (const char* name : {"StageInitialize", "BossFound", "ItemFound", "MapChange"})
    EXPECT_EQ(plat::GetProcAddress(m, name), nullptr) << name;
  // No bitmap either: the tile set must come from elsewhere.
  EXPECT_FALSE(plat::LoadResource(m, "STAGE", "BITMAP"));
  plat::FreeLibrary(m);
  const Start s = AskStart("Lib/Stage8.erg");
  EXPECT_FALSE(s.called);
  uint8_t progress = 5, kind = fkCleared;
  bool called = true;
  EXPECT_EQ(Ask<ItemFoundFn>("Lib/Stage8.erg", "ItemFound", &called, uint8_t(0), uint8_t(0), &progress, &kind), 0);
  EXPECT_FALSE(called);
  EXPECT_EQ(progress, 5);
  EXPECT_EQ(kind, fkCleared);
}

TEST_F(BrokenStageLibrary, MissingLibraryIsNotCalled) {
  const Start s = AskStart("Lib/Stage4.erg");
  EXPECT_FALSE(s.called);
}

}  // namespace
