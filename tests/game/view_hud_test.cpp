// The HUD drawn from the generated status sheet and checked at known pixels (set
// TAMRISK_ART_PNG_DIR to a folder to get the picture as hud.png), the start of the death,
// and the gauge animation.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../tools/gen_sample/palette.h"
#include "fight_support.h"
#include "game/player_move.h"
#include "game/screen_enemy_info.h"
#include "game/view_hud.h"
#include "game/view_sprite_tables.h"
#include "game/view_window_frame.h"
#include "platform/app/clock.h"
#include "platform/video/bmp.h"
#include "platform/video/png.h"

namespace {

using fighttest::FightRoom;

// A file that cannot be read fails the test but still yields a blank sheet, so the fixture never
// holds a null surface. The single copy needs both pixel blocks to hold rows of the same length
// without gaps.
std::unique_ptr<plat::Surface> LoadStatusSheet() {
  std::string why;
  auto bmp = plat::ReadBmpFile(std::string(TAMRISK_GAME_DIR) + "/Status", &why);
  if (!bmp) {
    ADD_FAILURE() << "Status: " << why;
    return std::make_unique<plat::Surface>(640, 480);
  }
  auto s = std::make_unique<plat::Surface>(bmp->width, bmp->height);
  std::copy(bmp->pixels.begin(), bmp->pixels.end(), s->pixels());
  s->setColorKey(kPanelKey, kPanelKey);
  return s;
}

// A test sets fields of Game(), calls Frame to draw the HUD into back_, and asks Shows whether
// pictures of the status sheet landed where expected. Drawing a frame also advances state such as
// the gauge animation and the start of the death, so the number of Frame calls matters. The base
// SetUp runs first because the settings here go on top of the room it prepares.
class HudTest : public FightRoom {
 protected:
  void SetUp() override {
    FightRoom::SetUp();
    status_ = LoadStatusSheet();
    back_ = std::make_unique<plat::Surface>(640, 480);
    back_->fill(0);
    // Everything optional starts switched on. The tests use entry 1 for the play time, 2 for the
    // gauges and 3 for the quick items.
    for (int i = 0; i < 5; ++i) Game().Options[i] = 1;
    // The clock reads ticks_ through this fixture, so TearDown must remove it before the object is
    // gone. With both values at 1000 the play time starts at zero.
    plat::SetTickSource([this] { return ticks_; });
    Game().PlayStartTick = 1000;
    ticks_ = 1000;
  }
  void TearDown() override { plat::SetTickSource({}); }

  // Whether the picture `r` of the sheet lies at (x, y) of the back buffer: every pixel of
  // it that is not the key.
  bool Shows(const plat::Rect& r, int x, int y) const {
    // Counting the compared pixels makes an all-key picture answer false, since it would otherwise
    // match anywhere.
    int seen = 0;
    for (int dy = 0; dy < r.height(); ++dy)
      for (int dx = 0; dx < r.width(); ++dx) {
        const uint8_t v = status_->at(r.left + dx, r.top + dy);
        if (v == kPanelKey) continue;
        ++seen;
        if (back_->at(x + dx, y + dy) != v) return false;
      }
    return seen > 0;
  }
  // The back buffer is not cleared first, so a test that expects something to be absent after an
  // earlier frame must fill it itself.
  void Frame() { DrawHud(*back_, *status_); }
  void Write(const char* name) const {
    const char* dir = std::getenv("TAMRISK_ART_PNG_DIR");
    if (!dir) return;
    std::string why;
    EXPECT_TRUE(plat::WritePng(std::string(dir) + "/" + name, *back_, sample::SamplePalette(), &why)) << why;
  }

  std::unique_ptr<plat::Surface> status_, back_;
  // Milliseconds handed out as the current tick; a test moves time by setting it.
  uint32_t ticks_ = 0;
};

TEST_F(HudTest, TheGaugesStandAtTheirTicks) {
  TPlayerData& p = Game().PlayerData;
  p.Life = 10;
  p.MaxLife = 25;
  p.ExpGauge = 40;
  // The spell icon is found through MagicSlot: slot 0 leads to Items[0], whose first value 3
  // selects MagicIconRect(3). For the quick item the index is one less than the id, so id 7 shows
  // icon 6.
  p.Weapon = 1;
  p.MagicSlot = 0;
  p.Items[0] = TItemRec{3, 1, 0, 2};
  p.QuickItems[1] = TItemRec{7, 0, 0, 0};
  Game().SpellTimer = 12;
  ticks_ = 1000 + (3600 + 2 * 60 + 5) * 1000;  // 1 h 2 min 5 s
  Frame();
  Write("hud.png");

  // Life: full ticks 0..10, empty ticks 11..25, nothing beyond.
  for (int i = 0; i <= 10; ++i) EXPECT_TRUE(Shows(kGaugeFullRect, 208 + 3 * i, 400)) << i;
  for (int i = 11; i <= 25; ++i) EXPECT_TRUE(Shows(kGaugeEmptyRect, 208 + 3 * i, 400)) << i;
  // Tick 25 is the last, at x = 208 + 75 = 283, so x = 286 must hold neither kind of tick.
  EXPECT_FALSE(Shows(kGaugeEmptyRect, 208 + 3 * 26, 400));
  EXPECT_FALSE(Shows(kGaugeFullRect, 208 + 3 * 26, 400));
  // Experience 40: 38 ticks in the first row, 4 in the second.
  for (int i = 0; i <= 37; ++i) EXPECT_TRUE(Shows(kGaugeFullRect, 352 + 3 * i, 396)) << i;
  for (int i = 0; i <= 3; ++i) EXPECT_TRUE(Shows(kGaugeFullRect, 352 + 3 * i, 404)) << i;
  EXPECT_FALSE(Shows(kGaugeFullRect, 352 + 3 * 4, 404));
  // Icons, quick item, spell timer, play time.
  EXPECT_TRUE(Shows(WeaponIconRect(1), 128, 400));
  EXPECT_TRUE(Shows(MagicIconRect(3), 480, 400));
  plat::Rect icon;
  ItemIconRect(6, icon);
  EXPECT_TRUE(Shows(icon, 76, 64));
  // A timer of 12 fills ticks 0 to 11 and leaves 12 to 39 empty, 40 in total.
  for (int i = 0; i < 12; ++i) EXPECT_TRUE(Shows(kTimerFullRect, 288 + 2 * i, 344)) << i;
  for (int i = 12; i <= 39; ++i) EXPECT_TRUE(Shows(kTimerEmptyRect, 288 + 2 * i, 344)) << i;
  // Hours are not shown separately: 1 h 2 min 5 s is 62 minutes and 5 seconds, giving the digits
  // 6, 2, 0, 5.
  for (auto [digit, x] : {std::pair{6, 548}, {2, 564}, {0, 580}, {5, 596}})
    EXPECT_TRUE(Shows(DigitRect(digit), x, 328)) << x;
  // The menu bar's entries are part of the panel.
  EXPECT_TRUE(Shows(plat::Rect{kStatusPanelRect.left + 80, kStatusPanelRect.top + 64,
                               kStatusPanelRect.left + 80 + 48 * 6, kStatusPanelRect.top + 80},
                    176, 432));
}

// The gauge option alone does not decide. Chat shows the panel without ticks whatever the option
// says, the menu bar shows both even with it off, and a facility hides the quick items although
// they are on. The play time follows its own option in each case.
TEST_F(HudTest, TheOptionsAndModesDecideWhatShows) {
  struct {
    const char* name;
    uint8_t gauges, quick, time, mode;
    bool panel, ticks, quickPanel;
  } cases[] = {
      {"all on", 1, 1, 1, gmPlay, true, true, true},
      {"gauges off", 0, 1, 1, gmPlay, false, false, true},
      {"chat", 0, 1, 1, gmChat, true, false, true},
      {"chat with gauges", 1, 1, 1, gmChat, true, false, true},
      {"menu bar", 0, 1, 1, gmMenuBar, true, true, true},
      {"facility", 1, 1, 1, gmFacility, true, true, false},
      {"quick off", 1, 0, 0, gmPlay, true, true, false},
  };
  // Life must be above zero here, or the first frame would start the death and change the mode
  // under test.
  Game().PlayerData.Life = 5;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    back_->fill(0);
    Game().Options[2] = c.gauges;
    Game().Options[3] = c.quick;
    Game().Options[1] = c.time;
    Game().GameMode = c.mode;
    Frame();
    // Only a strip of the panel is compared, because the gauges and icons are drawn over other
    // parts of it.
    EXPECT_EQ(Shows(plat::Rect{kStatusPanelRect.left, kStatusPanelRect.top, kStatusPanelRect.left + 100,
                               kStatusPanelRect.top + 20},
                    96, 368),
              c.panel);
    EXPECT_EQ(Shows(kGaugeFullRect, 208, 400), c.ticks);
    EXPECT_EQ(Shows(plat::Rect{kQuickPanelRect.left, kQuickPanelRect.top + 30, kQuickPanelRect.left + 100,
                               kQuickPanelRect.top + 60},
                    24, 46),
              c.quickPanel);
    EXPECT_EQ(Shows(DigitRect(0), 548, 328), c.time == 1);
  }
}

// 100 minutes and 7 seconds reads 01 and 07: the count goes on from 1 after 99, not from 00.
TEST_F(HudTest, PlayTimeMinutesPast99StartAgain) {
  ticks_ = 1000 + 100 * 60 * 1000 + 7000;
  Frame();
  EXPECT_TRUE(Shows(DigitRect(0), 548, 328));
  EXPECT_TRUE(Shows(DigitRect(1), 564, 328));
  EXPECT_TRUE(Shows(DigitRect(0), 580, 328));
  EXPECT_TRUE(Shows(DigitRect(7), 596, 328));
}

TEST_F(HudTest, SpellTimerAtOneAndPast39) {
  Game().SpellTimer = 1;
  Frame();
  EXPECT_TRUE(Shows(kTimerFullRect, 288, 344));
  for (int i = 1; i <= 39; ++i) EXPECT_TRUE(Shows(kTimerEmptyRect, 288 + 2 * i, 344)) << i;
  back_->fill(0);
  // Above 39 the row grows past its usual 40 places. A value of 45 fills ticks 0 to 45, the last
  // at x = 288 + 90 = 378, and this range includes the tick at the value itself.
  Game().SpellTimer = 45;
  Frame();
  for (int i = 0; i <= 45; ++i) EXPECT_TRUE(Shows(kTimerFullRect, 288 + 2 * i, 344)) << i;
}

TEST_F(HudTest, TheJoinMarkerShowsSevenFramesOfTen) {
  Game().JoinMarker = 1;
  int shown = 0;
  for (int f = 0; f < 10; ++f) {
    // Without the fill, a marker drawn in an earlier frame would still be found in the frames that
    // leave it out.
    back_->fill(0);
    Frame();
    shown += Shows(kJoinMarkerRect, 112, 352) ? 1 : 0;
  }
  EXPECT_EQ(shown, 7);
  EXPECT_EQ(Game().JoinMarker, 1);
}

TEST_F(HudTest, LifeZeroStartsTheDeathOnce) {
  TGameState& g = Game();
  g.PlayerData.Life = 0;
  g.SubCursor = 5;
  Me().X = 280;
  // Ids 4, 5 and 6 fill the three quick slots, so the checks below can tell that the death emptied
  // each one and set the matching room object going.
  for (int q = 0; q < 3; ++q) g.PlayerData.QuickItems[q] = TItemRec{uint8_t(4 + q), 0, 0, 0};
  Frame();
  EXPECT_EQ(g.PlayerDown, 1);
  EXPECT_EQ(g.GameMode, gmDeath);
  EXPECT_EQ(g.SubCursor, 0);
  EXPECT_EQ(g.PlayerData.Condition, 11);
  // The spirit is placed at the player's x near the bottom, and running: drawn and moved.
  const TActorRec& spirit = A(33);
  EXPECT_EQ(spirit.State, 1);
  EXPECT_EQ(spirit.X, 280);
  EXPECT_EQ(spirit.Y, 400);
  EXPECT_EQ(spirit.Frame, 63);
  EXPECT_EQ(spirit.DX, 0);
  EXPECT_EQ(spirit.DY, 2);
  for (int q = 0; q < 3; ++q) {
    EXPECT_EQ(g.PlayerData.QuickItems[q].Id, 0);
    EXPECT_EQ(A(actRoomObject + q).State, 7);
  }
  // Not again in the next frames.
  g.SubCursor = 3;
  // Starting the death sets SubCursor to 0, so the 3 surviving this frame shows that it did not
  // start a second time.
  Frame();
  EXPECT_EQ(g.SubCursor, 3);
}

// Flag 13 turns the death into a refill that begins in the same frame: life reads 1, 2, 3, 4 and
// then stays at 4. The sound is counted to show one for each point gained and none after the gauge
// is full, when the flag is cleared as well.
TEST_F(HudTest, TheRefillFlagFillsLifeInsteadOfTheDeath) {
  TGameState& g = Game();
  g.PlayerData.Life = 0;
  g.PlayerData.MaxLife = 4;
  g.GameFlags[13] = 1;
  for (int f = 1; f <= 6; ++f) {
    Frame();
    EXPECT_EQ(g.PlayerData.Life, f < 4 ? f : 4) << f;
  }
  EXPECT_EQ(g.PlayerDown, 0);
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_EQ(g.GameFlags[13], 0);
  EXPECT_EQ(g.GaugeAnimOn, 0);
  EXPECT_EQ(std::count(form_.sounds.begin(), form_.sounds.end(), RecordingForm::Sound{4, 1}), 4);
}

TEST_F(HudTest, TheExperienceGaugeDrainsToZero) {
  Game().PlayerData.ExpGauge = 3;
  StartGaugeAnim(1, -1);
  // Three frames bring 3 down to 0; the two further ones would reveal a gauge that ran below zero.
  for (int f = 0; f < 5; ++f) Frame();
  EXPECT_EQ(Game().PlayerData.ExpGauge, 0);
  EXPECT_EQ(Game().GaugeAnimOn, 0);
}

// The gauge animation keeps its own step: a screen that counts frames (the enemy cursor's
// blink) drawn meanwhile no longer changes how fast life refills.
TEST_F(HudTest, TheGaugeAnimationKeepsItsPaceUnderTheEnemyCursor) {
  TGameState& g = Game();
  g.GameMode = gmEnemyInfo;
  g.PlayerData.Life = 1;
  g.PlayerData.MaxLife = 25;
  A(2) = TActorRec{1, 200, 200, 5, 0, 0, 0};
  StartGaugeAnim(0, 1);
  // Life goes from 1 to 13 here, well short of 25, so the animation is still running at the end
  // and its step must read 1 throughout.
  for (int f = 0; f < 12; ++f) {
    Frame();
    DrawEnemyCursor(*back_, *status_);
    EXPECT_EQ(g.PlayerData.Life, 2 + f) << f;
    EXPECT_EQ(g.GaugeAnimStep, 1);
  }
}

TEST_F(HudTest, TheHealingCellRefillsLifeThroughTheGauge) {
  TGameState& g = Game();
  g.Area = 0;
  g.PlayerData.Life = 10;
  g.PlayerData.Condition = 1;
  // Stepping on the cell cures the condition at once but only starts the life animation. Life
  // reaches 25 in frame 15, and the last five frames check that it stays there.
  HealTile();
  EXPECT_EQ(g.PlayerData.Condition, 0);
  EXPECT_EQ(g.PlayerData.Life, 10);  // the HUD raises it, a point a frame
  for (int f = 1; f <= 20; ++f) {
    Frame();
    EXPECT_EQ(g.PlayerData.Life, std::min(10 + f, 25)) << f;
  }
  EXPECT_EQ(g.GaugeAnimOn, 0);
}

// A refill started at full life (the inn, a potion) must not lift life one past its maximum.
TEST_F(HudTest, ARefillAtFullLifeStaysAtTheMaximum) {
  TGameState& g = Game();
  g.PlayerData.Life = g.PlayerData.MaxLife = 25;
  StartGaugeAnim(0, 1);
  // The first frame meets a gauge with nothing left to add, and the second would show any late
  // step.
  Frame();
  Frame();
  EXPECT_EQ(g.PlayerData.Life, 25);
  EXPECT_EQ(g.GaugeAnimOn, 0);
}

}  // namespace
