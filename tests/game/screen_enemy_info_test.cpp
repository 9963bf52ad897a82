// The enemy information screen: the cursor over the live enemies and the text it shows.
#include <gtest/gtest.h>

#include "enemy_support.h"
#include "game/screen_enemy_info.h"
#include "platform/text/cp932.h"

namespace enemytest {
namespace {

std::string Sjis(const char* utf8) { return plat::Utf8ToCp932(utf8); }

TEST_F(EnemyRoom, InfoTextGrowsWithTheRoll) {
  Place(2, 100, 100, 0, 0, 0, /*trait=*/15);
  EnemyStatsOf(2)->Vitality = 12;
  EnemyStatsOf(2)->Power = 7;
  EnemyStatsOf(2)->Special = 45;
  const std::string head = Sjis(" 敵情報#  #属性：炎#");
  EXPECT_EQ(EnemyInfoText(2, 10), head + "*");
  EXPECT_EQ(EnemyInfoText(2, 15), head + Sjis("体力 12 腕力 7 #") + "*");
  EXPECT_EQ(EnemyInfoText(2, 21), head + Sjis("体力 12 腕力 7 #特殊能力：呪術#") + "*");
  // Values past the two tables read as unknown, never past their ends.
  EnemyStatsOf(2)->Trait = 255;
  EnemyStatsOf(2)->Special = 90;
  EXPECT_EQ(EnemyInfoText(2, 30), Sjis(" 敵情報#  #属性：不明#体力 12 腕力 7 #特殊能力：不明#*"));
  EnemyStatsOf(2)->Trait = 20;
  EnemyStatsOf(2)->Special = 0;
  EXPECT_EQ(EnemyInfoText(2, 30), Sjis(" 敵情報#  #属性：氷#体力 12 腕力 7 #特殊能力：特に無し#*"));
}

TEST_F(EnemyRoom, InfoCursorStepsToTheNextLiveEnemy) {
  TGameState& g = Game();
  g.GameMode = gmEnemyInfo;
  Place(4, 100, 100, 0, 0, 0);
  g.MenuCursor = 2;  // on slot 4, the only live one
  EnemyInfoInput(2);
  EXPECT_EQ(g.MenuCursor, 1);  // six steps on, landing on slot 3
  EnemyInfoInput(0);
  EXPECT_EQ(g.MenuCursor, 2);
  EXPECT_EQ(form_.sounds, (std::vector<RecordingForm::Sound>{{4, 1}, {4, 1}}));
}

TEST_F(EnemyRoom, InfoConfirmShowsTheTextAndCancelLeaves) {
  TGameState& g = Game();
  g.GameMode = gmEnemyInfo;
  Place(2, 100, 100, 0, 0, 0);
  g.MenuCursor = 0;
  g.PlayerData.SkillLevel = 0;  // the roll is 0: the attribute only
  EnemyInfoInput(10);
  EXPECT_EQ(g.GameMode, gmMessage);
  EXPECT_EQ(g.MessageText, Sjis(" 敵情報#  #属性：無し#*"));
  EXPECT_EQ(form_.sounds.back(), (RecordingForm::Sound{3, 1}));
  g.GameMode = gmEnemyInfo;
  EnemyInfoInput(20);
  EXPECT_EQ(g.GameMode, gmPlay);
}

TEST_F(EnemyRoom, InfoCursorBlinksFiveFramesInEleven) {
  form_.MakeSurfaces(7);
  plat::Surface& back = *form_.surfaces[sfMap];
  Place(2, 100, 100, 0, 0, 0);
  Game().MenuCursor = 0;
  // The status sheet's cursor picture in a colour of its own.
  plat::Surface& status = *form_.surfaces[sfStatus];
  for (int y = 32; y < 64; ++y)
    for (int x = 32; x < 80; ++x) status.pixels()[y * status.width() + x] = 9;
  int shown = 0;
  for (int frame = 0; frame < 11; ++frame) {
    back.fill(0);
    DrawEnemyCursor(back, status);
    shown += back.pixels()[110 * back.width() + 110] == 9;
  }
  EXPECT_EQ(shown, 5);
}

}  // namespace
}  // namespace enemytest
