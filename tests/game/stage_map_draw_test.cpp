// The stage select's picture: the map, the cursor on its place, the blinking dot of the
// current area and the cleared marks of stages 1 and 2.
#include <gtest/gtest.h>

#include "game/game_state.h"
#include "game/recording_form.h"
#include "game/stage_load.h"
#include "support/scoped_game_state.h"

namespace {

class StageMapDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    form_.MakeSurfaces(0);
    plat::Surface& parts = *form_.surfaces[sfMapParts];
    parts.fillRect({0, 0, 296, 216}, 1);      // the map
    parts.fillRect({0, 216, 32, 248}, 2);     // the cursor
    parts.fillRect({32, 216, 36, 224}, 3);    // the current-area dot
    parts.fillRect({40, 216, 72, 248}, 4);    // cleared mark, blink phase
    parts.fillRect({72, 216, 104, 248}, 5);   // cleared mark, other frames
    Game().GameMode = gmStageSelect;
  }
  uint8_t At(int x, int y) { return form_.surfaces[sfMap]->at(x, y); }
  void Draw() {
    back().fill(0);
    DrawStageMap(back(), *form_.surfaces[sfMapParts], *form_.surfaces[sfStatus]);
  }
  // The back buffer stand-in: a 640 x 480 surface of the recording form.
  plat::Surface& back() { return *form_.surfaces[sfMap]; }

  ScopedGameState state_;
  RecordingForm form_;
};

TEST_F(StageMapDraw, CursorDotAndClearedMarks) {
  form_.surfaces[sfMap] = std::make_shared<plat::Surface>(640, 480);
  TGameState& g = Game();
  g.Area = 0;
  g.MenuCursor = 3;
  g.PlayerData.StageBits = 1u << 2;  // stage 1 cleared
  int dotFrames = 0, markA = 0;
  for (int frame = 0; frame < 13; ++frame) {
    Draw();
    EXPECT_EQ(At(172 + 296 - 20, 108 + 5), 1);                 // the map
    EXPECT_EQ(At(172 + 128 + 10, 108 + 48 + 10), 2);           // the cursor on place 3
    dotFrames += At(188 + 254 + 1, 124 + 80 + 1) == 3;         // the dot on the town
    const uint8_t mark = At(172 + 112 + 10, 108 + 96 + 10);    // stage 1's mark
    EXPECT_TRUE(mark == 4 || mark == 5);
    markA += mark == 4;
    EXPECT_EQ(At(172 + 160 + 10, 108 + 128 + 10), 1);          // stage 2 not cleared
  }
  EXPECT_EQ(dotFrames, 2);  // one frame in six: the 7th and the 13th
  EXPECT_EQ(markA, 2);
}

}  // namespace
