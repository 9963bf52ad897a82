// The stand-alone ending: its stars and rising pictures frame by frame, the confirm key,
// and the whole road to it from a stage whose boss is boss 7 (a test-only stage library).
#include <gtest/gtest.h>

#include "boss_fight_support.h"
#include "game/screen_ending.h"

namespace bossfight_test {
namespace {

class Ending : public BossFightFixture {
 protected:
  void SetUp() override {
    BossFightFixture::SetUp();
    Game().RandSeed = 12345;
  }
  void Frame() { DrawEndingScene(*back_, form_.surfaces, *canvas_); }
  SurfacePtr back_ = std::make_shared<plat::Surface>(640, 480);
  CanvasPtr canvas_ = std::make_shared<TDDCanvas>(back_);
};

TEST_F(Ending, StartsWithEveryStarAtTheRightEdge) {
  StartEnding();
  EXPECT_EQ(Game().GameMode, gmEnding);
  for (int s = 1; s <= 116; ++s) {
    const TActorRec& a = A(s);
    ASSERT_EQ(a.State, 1);
    ASSERT_EQ(a.X, 592);
    ASSERT_TRUE(a.Y >= 32 && a.Y < 432) << a.Y;
    ASSERT_TRUE(a.Frame >= 1 && a.Frame <= 3);
    ASSERT_TRUE(a.DX >= 1 && a.DX <= 5);
    ASSERT_TRUE(a.DY >= 0 && a.DY <= 3);
  }
  EXPECT_EQ(A(117).X, 180);
  EXPECT_EQ(A(117).Y, 416);
  EXPECT_EQ(A(117).Frame, 0);
  EXPECT_EQ(A(117).State, 1);
}

struct StarCase {
  const char* name;
  int32_t x, y, dx, dy;
  int32_t xAfter;  // -1: put back at the right edge with a new y
  int32_t yAfter;
};

class EndingStars : public Ending, public ::testing::WithParamInterface<StarCase> {};

TEST_P(EndingStars, DriftLeftAndComeBackOnTheRight) {
  const StarCase& c = GetParam();
  StartEnding();
  A(5) = TActorRec{1, c.x, c.y, 4, c.dx, c.dy, 0};
  Frame();
  EXPECT_EQ(A(5).Frame, 0);  // 4 wraps to 0
  if (c.xAfter < 0) {
    EXPECT_EQ(A(5).X, 592);
    EXPECT_TRUE(A(5).Y >= 16 && A(5).Y <= 455) << A(5).Y;
  } else {
    EXPECT_EQ(A(5).X, c.xAfter);
    EXPECT_EQ(A(5).Y, c.yAfter);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, EndingStars,
                         ::testing::Values(StarCase{"Drifts", 300, 100, 3, 1, 297, 101},
                                           StarCase{"OnTheLeftEdgeStays", 34, 100, 2, 0, 32, 100},
                                           StarCase{"PastTheLeftEdge", 33, 100, 2, 0, -1, 0},
                                           StarCase{"PastTheBottom", 300, 431, 1, 3, -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Ending, TheTwoPicturesRiseOneAfterTheOther) {
  StartEnding();
  int frames = 0;
  while (A(117).Y > 231) {
    Frame();
    ++frames;
    ASSERT_LT(frames, 1000);
  }
  EXPECT_EQ(frames, 370);
  EXPECT_EQ(A(117).Frame, 0);
  while (A(117).Frame == 0) {
    Frame();
    ++frames;
  }
  EXPECT_EQ(A(117).Y, 432);
  int more = 0;
  while (A(117).Y > 231) {
    Frame();
    ++more;
    ASSERT_LT(more, 1000);
  }
  EXPECT_EQ(more, 402);
  for (int f = 0; f < 50; ++f) Frame();
  EXPECT_EQ(A(117).Y, 231);
  EXPECT_EQ(A(117).Frame, 1);
}

TEST_F(Ending, ConfirmAloneClearsTheSceneAndStartsANewGame) {
  StartEnding();
  for (int s = 1; s <= 117; ++s) A(s).Extra = 7;
  EndScreenConfirm();
  for (int s = 1; s <= 117; ++s) {
    ASSERT_EQ(A(s).X, 0);
    ASSERT_EQ(A(s).Frame, 0);
    ASSERT_EQ(A(s).Extra, 7);  // kept
  }
  EXPECT_EQ(Game().GameMode, gmNetProvider);
  EXPECT_EQ(Game().Area, 0);
  EXPECT_EQ(Me().X, 200);
  EXPECT_EQ(Me().Y, 250);
}

TEST_F(Ending, ConfirmInNetworkPlayReturnsToPlay) {
  StartEnding();
  Game().StandAlone = 0;
  const TActorRec star = A(10);
  EndScreenConfirm();
  EXPECT_EQ(Game().GameMode, gmPlay);
  EXPECT_EQ(A(10).X, star.X);
  EXPECT_EQ(A(10).State, 1);
}

// No delivered stage names boss 7: a test stage does, in every room. Here it stands in for
// stage 1's library, so the stage's own map and enemies are loaded around it.
TEST_F(Ending, ReachedFromAStageWhoseBossIsBoss7) {
  InstallLibrary("Boss7Stage.erg", "Stage1.erg");
  Me().X = 560;
  Me().Y = 420;
  EnterStageRoom(1, 0, 3);  // the room entry asks the stage, and boss 7 comes on
  ASSERT_EQ(Game().BossActive, 1);
  ASSERT_EQ(form_.tileSets.back(), "Bossg");
  Me().X = 560;
  Me().Y = 420;
  ASSERT_GT(StrikeUntilDead(), 0);
  EXPECT_EQ(Game().EndingPending, 255);
  ASSERT_GT(RunUntilOver(), 0);
  EXPECT_EQ(Game().GameMode, gmEnding);
  EXPECT_EQ(Game().BossModule, nullptr);
  EXPECT_EQ(form_.tileSets.back(), "STAGE");  // the stage reloaded under the scene
  EXPECT_EQ(A(117).Y, 416);
  Frame();
  EXPECT_EQ(A(117).State, 2);
}

}  // namespace
}  // namespace bossfight_test
