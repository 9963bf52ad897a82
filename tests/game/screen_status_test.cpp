// The parameter, option and level-up screens: their keys, the options kept in the settings
// key across a restart, and the points of a level-up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "form_support.h"
#include "game/game_key_dispatch.h"
#include "game/game_settings.h"
#include "game/screen_status.h"
#include "game/view_sprite_tables.h"
#include "magic_support.h"
#include "platform/input/keys.h"

namespace {

using magictest::MagicFixture;

enum : uint8_t { kUp = 0, kLeft = 1, kRight = 2, kDown = 3, kCancelKey = 10, kConfirmKey = 20 };

class LevelUpTest : public MagicFixture {
 protected:
  void SetUp() override {
    MagicFixture::SetUp();
    // As the church leaves it after a prayer.
    g.GameMode = gmLevelUp;
    g.LevelUpPoints = 3;
    g.MenuCursor = 3;
    g.SubCursor = 0;
    p.Guard = 5;
  }
};

TEST_F(LevelUpTest, PointsGoOnAndComeBack) {
  for (int i = 0; i < 3; ++i) StatPointInput(kConfirmKey);
  EXPECT_EQ(p.Attack, 23);
  EXPECT_EQ(g.MenuCursor, 0);
  StatPointInput(kConfirmKey);  // none left
  EXPECT_EQ(p.Attack, 23);
  StatPointInput(kDown);
  StatPointInput(kCancelKey);  // taken back from Luck
  EXPECT_EQ(p.Luck, 19);
  EXPECT_EQ(g.MenuCursor, 1);
  StatPointInput(kCancelKey);
  StatPointInput(kCancelKey);
  StatPointInput(kCancelKey);  // never more than were granted
  EXPECT_EQ(g.MenuCursor, 3);
  EXPECT_EQ(p.Luck, 17);
  EXPECT_EQ(g.GameMode, gmLevelUp);
}

TEST_F(LevelUpTest, CursorRowsAndTheDoneRow) {
  for (int i = 0; i < 6; ++i) StatPointInput(kDown);
  EXPECT_EQ(g.SubCursor, 4);
  StatPointInput(kRight);  // right steps up, like up
  EXPECT_EQ(g.SubCursor, 3);
  StatPointInput(kLeft);
  StatPointInput(kConfirmKey);  // done with points left: they are lost
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_GE(p.Guard, 6);
  EXPECT_LE(p.Guard, 15);
  EXPECT_EQ(p.Attack, 20);
  EXPECT_TRUE(Played(3));
}

TEST_F(LevelUpTest, StatsStayInsideTheirByte) {
  p.Mind = 255;
  p.Capacity = 0;
  g.SubCursor = 2;
  StatPointInput(kConfirmKey);
  EXPECT_EQ(p.Mind, 255);
  EXPECT_EQ(g.MenuCursor, 3);
  g.SubCursor = 3;
  StatPointInput(kConfirmKey);
  StatPointInput(kCancelKey);
  StatPointInput(kCancelKey);  // nothing left on Capacity to take back
  EXPECT_EQ(p.Capacity, 0);
  EXPECT_EQ(g.MenuCursor, 3);
}

TEST_F(MagicFixture, OptionCursorAndFonts) {
  g.GameMode = gmOptions;
  g.FontCount = 3;
  g.MenuCursor = 0;
  OptionMenuInput(kUp);
  EXPECT_EQ(g.MenuCursor, 0);
  for (int i = 0; i < 5; ++i) OptionMenuInput(kDown);
  EXPECT_EQ(g.MenuCursor, 3);
  g.MenuCursor = 2;
  OptionMenuInput(kLeft);
  EXPECT_EQ(g.FontIndex, 1);
  OptionMenuInput(kRight);
  EXPECT_EQ(g.FontIndex, 2);
  OptionMenuInput(kRight);  // past the last font: the first
  EXPECT_EQ(g.FontIndex, 0);
}

TEST_F(MagicFixture, MusicKindNeedsTheWaveFiles) {
  g.GameMode = gmOptions;
  g.Options[4] = 0;
  g.Area = 2;
  ScratchFolder folder{"magic-options"};
  folder.rememberCurrentFolder();
  std::filesystem::current_path(folder.path());
  OptionMenuInput(kRight);
  EXPECT_EQ(g.Options[4], 0);
  ASSERT_EQ(form_.music.size(), 1u);
  EXPECT_EQ(form_.music[0], "bgm2");
  std::filesystem::create_directories(folder.path() / "Wave");
  std::ofstream(folder.path() / "Wave" / "bgm0.wav") << "RIFF";
  OptionMenuInput(kLeft);
  EXPECT_EQ(g.Options[4], 1);
  EXPECT_EQ(form_.sounds.back().slot, 8);
  EXPECT_EQ(form_.sounds.back().mode, -1);
  OptionMenuInput(kLeft);  // back to MIDI: the wave music stops
  EXPECT_EQ(g.Options[4], 0);
}

class OptionsRestart : public formtest::FormFixture {};

TEST_F(OptionsRestart, ToggledOptionsAndTheFontSurviveARestart) {
  TForm2& f = StartForm();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  TGameState& g = Game();
  g.GameMode = gmPlay;
  KeyDispatch('O');
  ASSERT_EQ(g.GameMode, gmOptions);
  // Play time and quick items off (rows 1 and 3), the next font.
  KeyDispatch(plat::VK_DOWN);
  KeyDispatch(plat::VK_SHIFT);
  KeyDispatch(plat::VK_DOWN);
  KeyDispatch(plat::VK_DOWN);
  KeyDispatch(plat::VK_SHIFT);
  const uint8_t font = g.FontCount > 1 ? 1 : 0;
  KeyDispatch(plat::VK_RIGHT);
  EXPECT_EQ(g.FontIndex, font);
  EXPECT_EQ(g.Options[1], 0);
  EXPECT_EQ(g.Options[3], 0);
  app_->Step();  // the screen as drawn
  app_->Guard([&] { f.FormDestroy(); });

  TForm2& again = StartForm();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  EXPECT_EQ(Game().Options[0], 1);
  EXPECT_EQ(Game().Options[1], 0);
  EXPECT_EQ(Game().Options[2], 1);
  EXPECT_EQ(Game().Options[3], 0);
  EXPECT_EQ(Game().FontIndex, font);
  app_->Guard([&] { again.FormDestroy(); });
}

TEST_F(MagicFixture, StatusScreenFlashesTheWeaponOnceInSevenFrames) {
  form_.MakeSurfaces();
  plat::Surface& status = *form_.surfaces[sfStatus];
  status.fill(254);
  status.setColorKey(254, 254);
  status.fillRect(kSpecialSlotIconRect, 30);
  p.Weapon = 10;
  plat::Surface back(640, 480);
  int shown = 0;
  for (int frame = 1; frame <= 14; ++frame) {
    back.fill(0);
    DrawStatusScreen(back, status);
    if (back.at(416, 312) == 30) {
      ++shown;
      EXPECT_TRUE(frame == 7 || frame == 14) << frame;
    }
  }
  EXPECT_EQ(shown, 2);
}

}  // namespace
