// A boss fight drawn by the real form on the null display: the body is cut from the boss's
// own sheet (which replaced the tile set) by the boss file's rectangle of its Frame.
#include <gtest/gtest.h>

#include "form_support.h"
#include "game/boss_fight.h"
#include "game/view_sprite_tables.h"

namespace formtest {
namespace {

// Boss 1 started in play alone, the player far from its start place (200, 32).
class BossFightScreen : public FormFixture {
 protected:
  TForm2& StartBossOne() {
    TForm2& form = StartForm();
    Game().StandAlone = 1;
    Game().GameMode = gmPlay;
    Game().ActorTable[actPlayer].X = 500;
    Game().ActorTable[actPlayer].Y = 400;
    StartBoss(1);
    return form;
  }
};

TEST_F(BossFightScreen, DrawsTheBodyFromItsSheet) {
  TForm2& form = StartBossOne();
  ASSERT_EQ(Game().BossActive, 1);
  form.FrameRoutine();  // drawn at the start place, then moved

  const plat::Surface& sheet = *form.FSurfaces[sfTiles];
  ASSERT_EQ(sheet.width(), 256);  // Gorlith0's sheet
  ASSERT_EQ(sheet.height(), 129);
  const TEnemyRect r = Game().EnemyRects[1];
  const plat::Surface& frame = *display_.LastFrame();
  int shown = 0, same = 0;
  for (int v = 0; v < r.Height; ++v) {
    for (int u = 0; u < r.Width; ++u) {
      const uint8_t p = sheet.at(r.X + u, r.Y + v);
      if (p == 255) continue;
      ++shown;
      same += frame.at(200 + u, 32 + v) == p;
    }
  }
  EXPECT_GT(shown, 800);  // most of the 40 x 40 cell
  EXPECT_GT(same, shown * 9 / 10);  // the map overlay may lie over a corner
}

// A swing that hits the body is drawn over it (the weapon attacks come after the boss parts),
// in the frame whose test counts the hit.
TEST_F(BossFightScreen, TheSwingShowsOverTheBodyItHits) {
  TForm2& form = StartBossOne();
  ASSERT_EQ(Game().BossActive, 1);
  TActorRec& sword = Game().ActorTable[actWeapon];
  sword.State = 5;  // mid-swing, pointing down
  sword.Frame = 7;
  sword.X = 200 + 8;
  sword.Y = 32 + 8;
  const uint8_t life = Game().BossLife;
  form.FrameRoutine();
  EXPECT_EQ(Game().BossLife, life - 1);  // the hit counted

  const plat::Surface& sprites = *form.FSurfaces[sfSprites];
  const plat::Surface& sheet = *form.FSurfaces[sfTiles];
  const plat::Rect a = AttackRect(7);
  const TEnemyRect b = Game().EnemyRects[1];
  const plat::Surface& frame = *display_.LastFrame();
  int over = 0, shown = 0;
  for (int v = 0; v < a.height(); ++v) {
    for (int u = 0; u < a.width(); ++u) {
      const uint8_t p = sprites.at(a.left + u, a.top + v);
      const int bu = 8 + u, bv = 8 + v;  // the same pixel in the body's picture
      if (p == 255 || bu >= b.Width || bv >= b.Height || sheet.at(b.X + bu, b.Y + bv) == 255) continue;
      ++over;
      shown += frame.at(208 + u, 40 + v) == p;
    }
  }
  EXPECT_GT(over, 20);  // the blade lies over the beetle
  EXPECT_EQ(shown, over);
}

}  // namespace
}  // namespace formtest
