// The ending drawn by the real form on the null display: the rising picture and the stars
// come from the map-part sheet, over the last room. The last frame is also written to
// build/screenshots/ending.png for a look.
#include <gtest/gtest.h>

#include "form_support.h"
#include "game/screen_ending.h"
#include "game/view_sprite_tables.h"
#include "platform/video/png.h"

namespace formtest {
namespace {

class EndingScreen : public FormFixture {};

// Whether the frame shows rectangle r of the sheet at (x, y), key pixels left out; the
// number of pixels compared.
int CompareToSheet(const plat::Surface& frame, const plat::Surface& sheet, const plat::Rect& r, int x, int y,
                   bool* same) {
  int n = 0;
  *same = true;
  for (int v = r.top; v < r.bottom; ++v) {
    for (int u = r.left; u < r.right; ++u) {
      const uint8_t p = sheet.at(u, v);
      if (sheet.isKey(p)) continue;
      ++n;
      if (frame.at(x + u - r.left, y + v - r.top) != p) *same = false;
    }
  }
  return n;
}

TEST_F(EndingScreen, ShowsTheRisingPictureAndTheStarsFromTheMapParts) {
  TForm2& form = StartForm();
  ASSERT_TRUE(form.FSurfaces[sfMapParts]);
  Game().StandAlone = 1;
  Game().RandSeed = 99;
  Game().PlayerData.MaxLife = Game().PlayerData.Life = 25;  // alive: the HUD starts no death
  StartEnding();
  // Picture 0 halfway up; then picture 1 at its top place.
  for (int f = 0; f < 200; ++f) form.FrameRoutine();
  const plat::Surface& sheet = *form.FSurfaces[sfMapParts];
  const TActorRec& picture = Game().ActorTable[kEndingPicture];
  ASSERT_EQ(picture.Frame, 0);
  // 100 steps up in 200 frames; the last frame showed it before its step.
  ASSERT_EQ(picture.Y, 316);
  const int shownY = 317;
  bool same = false;
  EXPECT_GT(CompareToSheet(*display_.LastFrame(), sheet, EndingBanners[0], 180, shownY, &same), 100);
  EXPECT_TRUE(same);

  for (int f = 0; f < 900; ++f) form.FrameRoutine();
  ASSERT_EQ(picture.Frame, 1);
  ASSERT_EQ(picture.Y, 231);
  EXPECT_GT(CompareToSheet(*display_.LastFrame(), sheet, EndingBanners[1], 180, 231, &same), 100);
  EXPECT_TRUE(same);

  EXPECT_EQ(Game().GameMode, gmEnding);
  const std::filesystem::path shots = std::filesystem::path(TAMRISK_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(shots);
  std::string error;
  EXPECT_TRUE(plat::WritePng((shots / "ending.png").string(), *display_.LastFrame(), display_.LastPalette(), &error))
      << error;
}

}  // namespace
}  // namespace formtest
