// The death from Life 0 to the revival in the home town with its penalties on the player
// record, the rising spirit and its key, and the continue menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fight_support.h"
#include "game/player_death.h"
#include "game/view_hud.h"
#include "game/view_sprite_tables.h"
#include "platform/video/bmp.h"

namespace {

using fighttest::FightRoom;

// The revival loads the home town: the tests run in the sample game folder (read only).
class DeathTest : public FightRoom {
 protected:
  // The base set-up comes first, then the working folder is switched, with the old one kept for
  // TearDown. The status sheet is filled with its own colour key, so it has no opaque pixels until
  // a test loads the real one. The stats lie well above the largest loss, and the area and room
  // differ from the home town's, so each change made by the revival can be seen.
  void SetUp() override {
    FightRoom::SetUp();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(TAMRISK_GAME_DIR);
    back_.fill(0);
    status_.fill(kPanelKey);
    status_.setColorKey(kPanelKey, kPanelKey);
    TPlayerData& p = Game().PlayerData;
    p.Level = 3;
    p.Attack = 30;
    p.Luck = 20;
    p.Mind = 40;
    p.Guard = 20;
    p.ExpGauge = 50;
    Game().Area = 2;
    Game().RoomX = 3;
    Game().RoomY = 1;
  }
  // The revival's three draws on the current seed: which stat, the raw change, the Guard loss
  // (the last with the stats as the change leaves them).
  struct Penalty {
    int stat, delta, guardLoss;
  };
  // Predicts the penalty without using up the real random numbers: Game() is pointed at a copy of
  // the state, the draws are made there, and the real state is put back. The draws must stay in
  // the same order as in the revival, and nothing may draw between this call and the revival.
  Penalty NextPenalty() {
    TGameState probe = Game();
    TGameState* prev = &Game();
    SetGame(&probe);
    TPlayerData& p = probe.PlayerData;
    Penalty out;
    out.stat = static_cast<int>(Random(3));
    // The remainder is 0 to 9, so the change runs from +1 down to -8: a stat can even gain a
    // point.
    out.delta = 1 - static_cast<int>(Random(p.Mind) % 10);
    uint8_t* stats[3] = {&p.Attack, &p.Luck, &p.Mind};
    const int changed = *stats[out.stat] + out.delta;
    *stats[out.stat] = static_cast<uint8_t>(changed < 0 ? 0 : changed);
    // The range of this draw is Attack plus Mind, so the changed stat must be stored before it.
    // With Attack 30 and Mind 40, a change of -8 to either makes the range 62 instead of 70. The
    // loss is 1 to 10.
    out.guardLoss = static_cast<int>(Random(p.Attack + p.Mind) % 10 + 1);
    SetGame(prev);
    return out;
  }
  void TearDown() override { std::filesystem::current_path(old_); }
  std::filesystem::path old_;
  plat::Surface back_{640, 480};
  plat::Surface status_{640, 480};
};

TEST_F(DeathTest, FromLifeZeroToTheRevivalInTheHomeTown) {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  p.Life = 0;
  Me().X = 280;
  // Drawing the HUD is what notices Life 0 and starts the death.
  DrawHud(back_, status_);
  ASSERT_EQ(g.GameMode, gmDeath);
  ASSERT_EQ(g.PlayerDown, 1);

  // Sideways from a standstill, growing, and the picture flips as the drift turns.
  DeathAnimStep();
  EXPECT_EQ(A(actPlayerSpark).X, 280);
  EXPECT_EQ(A(actPlayerSpark).Frame, 64);
  DeathAnimStep();
  DeathAnimStep();
  EXPECT_EQ(A(actPlayerSpark).X, 277);
  // Three steps of 2 px up from 400.
  EXPECT_EQ(A(actPlayerSpark).Y, 394);

  // A copy is needed because p refers to the live record, which the revival changes.
  const TPlayerData before = p;
  // Counts the three steps already made above.
  int frames = 3;
  Penalty penalty{};
  while (A(actPlayerSpark).State != 0 && frames < 400) {
    // The revival runs inside the final DeathAnimStep, so the prediction has to be made directly
    // before it, while the seed is the one the revival will use. The limit on frames ends the loop
    // if the spirit never finishes.
    if (A(actPlayerSpark).Y - A(actPlayerSpark).DY < 20) penalty = NextPenalty();  // the last step
    DeathAnimStep();
    ++frames;
  }
  // After 190 steps Y is 400 - 380 = 20, which is not yet below 20; step 191 brings it to 18 and
  // ends the rise.
  EXPECT_EQ(frames, 191);  // from 400 at 2 px a frame
  EXPECT_EQ(g.SubCursor, 0);
  EXPECT_TRUE(Played(3));

  // Half the life, cured, a level, a stat and some Guard less; the gauge is kept.
  EXPECT_EQ(p.Life, 12);
  EXPECT_EQ(p.Condition, 0);
  EXPECT_EQ(p.Level, 2);
  const uint8_t TPlayerData::*stats[3] = {&TPlayerData::Attack, &TPlayerData::Luck, &TPlayerData::Mind};
  for (int s = 0; s < 3; ++s) {
    // Only the drawn stat may differ from the copy; the other two must be unchanged.
    const int expect = s == penalty.stat ? std::max(0, before.*stats[s] + penalty.delta) : before.*stats[s];
    EXPECT_EQ(p.*stats[s], expect) << s;
  }
  EXPECT_GE(penalty.delta, -8);
  EXPECT_LE(penalty.delta, 1);
  // Guard starts at 20 and loses at most 10, so the stop at zero plays no part here.
  EXPECT_EQ(p.Guard, before.Guard - penalty.guardLoss);
  EXPECT_EQ(p.ExpGauge, 50);
  EXPECT_EQ(g.Area, 0);
  EXPECT_EQ(g.RoomX, 0);
  EXPECT_EQ(g.RoomY, 0);
  EXPECT_EQ(Me().X, kReviveX);
  EXPECT_EQ(Me().Y, kReviveY);
  // Back in play in the town.
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_EQ(g.PlayerDown, 0);
  EXPECT_EQ(CurrentRoom(), g.RoomGrid[0][0]);
}

TEST_F(DeathTest, LevelZeroOrNetworkPlayCostsOnlyTheGauge) {
  TPlayerData& p = Game().PlayerData;
  // Level 0 in stand-alone play, then level 5 in network play: either condition alone is enough to
  // spare the level and stats.
  for (auto [level, standAlone] : {std::pair{0, 1}, {5, 0}}) {
    SCOPED_TRACE(level);
    p.Level = static_cast<uint8_t>(level);
    Game().StandAlone = static_cast<uint8_t>(standAlone);
    p.ExpGauge = 50;
    p.MaxLife = 25;
    p.Condition = 11;
    Game().Area = 0;
    const TPlayerData before = p;
    RevivePlayer();
    // Here the gauge is emptied, whereas a death that costs a level leaves it as it was.
    EXPECT_EQ(p.ExpGauge, 0);
    // Half of 25, rounded down.
    EXPECT_EQ(p.Life, 12);
    EXPECT_EQ(p.Condition, 0);
    EXPECT_EQ(p.Level, before.Level);
    EXPECT_EQ(p.Guard, before.Guard);
    EXPECT_EQ(p.Attack, before.Attack);
    EXPECT_EQ(p.Mind, before.Mind);
  }
}

TEST_F(DeathTest, PenaltiesStopAtZero) {
  TPlayerData& p = Game().PlayerData;
  p.Attack = p.Luck = p.Mind = 0;
  p.Guard = 0;
  Game().Area = 0;
  for (int i = 0; i < 20; ++i) {
    // Set again each round, because every revival takes a level and at level 0 the stats would no
    // longer be touched.
    p.Level = 5;
    RevivePlayer();
    EXPECT_EQ(p.Guard, 0);
    // Twenty revivals can add at most one point each, so 20 is the ceiling. A byte that wrapped
    // below zero would show up as a value near 255.
    EXPECT_LE(p.Attack, 20);
    EXPECT_LE(p.Luck, 20);
    EXPECT_LE(p.Mind, 20);
  }
}

TEST_F(DeathTest, ElevenPressesMakeTheSpiritRiseFaster) {
  A(actPlayerSpark) = TActorRec{1, 300, 400, 63, 0, 2, 0};
  // The first ten presses leave the speed alone; the eleventh raises it from 2 to 3, and the next
  // step then goes from 400 to 397.
  for (int i = 0; i < 10; ++i) DeathAnimKey();
  EXPECT_EQ(A(actPlayerSpark).DY, 2);
  DeathAnimKey();
  EXPECT_EQ(A(actPlayerSpark).DY, 3);
  EXPECT_EQ(A(actPlayerSpark).DX, 0);
  Game().SubCursor = 0;
  DeathAnimStep();
  EXPECT_EQ(A(actPlayerSpark).Y, 397);
}

TEST_F(DeathTest, TheContinueMenu) {
  TGameState& g = Game();
  g.GameMode = gmContinue;
  g.SubCursor = 0;
  // The cursor stops at the top row instead of wrapping to the last.
  ContinueMenuInput(0);
  EXPECT_EQ(g.SubCursor, 0);
  ContinueMenuInput(3);
  ContinueMenuInput(1);
  ContinueMenuInput(3);
  EXPECT_EQ(g.SubCursor, 2);
  ContinueMenuInput(2);
  EXPECT_EQ(g.SubCursor, 1);
  ContinueMenuInput(20);  // cancel does nothing here
  EXPECT_EQ(g.SubCursor, 1);
  EXPECT_EQ(g.GameMode, gmContinue);

  g.SubCursor = 0;
  ContinueMenuInput(10);
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_TRUE(Played(3));

  g.GameMode = gmContinue;
  g.SubCursor = 2;
  ContinueMenuInput(10);
  // Confirming the last row closes the form, while row 0 goes back to play.
  EXPECT_EQ(form_.closes, 1);
}

TEST_F(DeathTest, TheContinueMenuHighlightsItsRow) {
  std::string why;
  auto bmp = plat::ReadBmpFile(std::string(TAMRISK_GAME_DIR) + "/Status", &why);
  ASSERT_TRUE(bmp) << why;
  // Replaces the blank sheet from SetUp; without real pixels every check below would fail.
  std::copy(bmp->pixels.begin(), bmp->pixels.end(), status_.pixels());
  auto shows = [&](const plat::Rect& r, int x, int y) {
    // Counts the opaque pixels, so a rectangle made of nothing but the colour key does not pass as
    // shown.
    int seen = 0;
    for (int dy = 0; dy < r.height(); ++dy)
      for (int dx = 0; dx < r.width(); ++dx) {
        const uint8_t v = status_.at(r.left + dx, r.top + dy);
        if (v == kPanelKey) continue;
        ++seen;
        if (back_.at(x + dx, y + dy) != v) return false;
      }
    return seen > 0;
  };
  Game().SubCursor = 1;
  DrawContinueMenu(back_, status_, 0);
  EXPECT_TRUE(shows(ContinueItemRect(0, false), 266, 144));
  // Only the row under SubCursor uses the highlighted picture, and each row has its own x
  // position.
  EXPECT_TRUE(shows(ContinueItemRect(1, true), 288, 176));
  EXPECT_TRUE(shows(ContinueItemRect(2, false), 278, 208));
  EXPECT_TRUE(shows(kWindowFillRect, 208, 128));
  EXPECT_TRUE(shows(kWindowFillRect, 408, 248));
}

TEST_F(DeathTest, ADeathInABossFightEndsTheFight) {
  TGameState& g = Game();
  g.BossActive = 1;
  g.BossDying = 1;
  g.ActorTable[2].State = 1;
  g.GameMode = gmDeath;
  g.PlayerDown = 1;
  g.SubCursor = 0;
  ContinueMenuInput(10);
  // The fight must end with the revival: exit cells do nothing while BossActive is set, so a flag
  // left at 1 would keep the player from leaving the town.
  EXPECT_EQ(g.BossActive, 0);
  EXPECT_EQ(g.BossDying, 0);
  EXPECT_EQ(g.Area, 0);
  EXPECT_EQ(g.GameMode, gmPlay);
  EXPECT_EQ(g.PlayerDown, 0);
}

}  // namespace
