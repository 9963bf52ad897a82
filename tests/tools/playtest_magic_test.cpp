// The runner on a saved character with magics: continuing it, selecting a magic on the item
// screen and casting it, and the magic's state lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "game/game_state.h"
#include "support/playtest_run.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

class PlaytestMagic : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy(TAMRISK_GAME_DIR, dir_ / "game", fs::copy_options::recursive);
    TPlayerData p{};
    p.Life = p.MaxLife = 40;
    p.Level = 3;
    p.Attack = 25;
    p.Luck = p.Mind = 20;
    p.Capacity = 50;
    p.Herbs = 200;
    p.JewelA = 6;
    p.JewelB = 4;
    p.WeaponBits = 1;
    p.Items[0] = TItemRec{1, 0x04, 0, 2};     // spread shots
    p.Items[1] = TItemRec{3, 0x50, 0x04, 4};  // a ring of three
    p.Items[2] = TItemRec{2, 0x01, 0, 8};     // a healing rain
    WriteSavedCharacter(dir_ / "game", p);
  }

  std::map<std::string, std::string> Run(int frames, const std::string& keys) {
    int status = -1;
    auto s = RunPlaytest(dir_, frames, kContinueAlone + keys, "", &status);
    EXPECT_EQ(status, 0);
    return s;
  }

  ScratchFolder scratch_{"playtest-magic"};
  const fs::path dir_ = scratch_.path();
};

TEST_F(PlaytestMagic, ACastSpreadShowsItsKindCostAndShots) {
  auto s = Run(40, "press:90 wait:4");
  EXPECT_EQ(s["GameMode"], "0");
  EXPECT_EQ(s["MagicSlot"], "0");
  EXPECT_EQ(s["MaskA"], "4");
  EXPECT_EQ(s["SpellKind"], "3");
  EXPECT_EQ(s["Herbs"], "198");
  EXPECT_EQ(s["Projectiles"], "3");
  EXPECT_EQ(s["Projectile1"], "9");
  EXPECT_EQ(s["Projectile3"], "11");
  EXPECT_EQ(s["SpellTime"], "0");
}

TEST_F(PlaytestMagic, TheRainChosenOnTheItemScreenFalls) {
  // I, right to cell 6 (entry 2), Z selects it, Esc back to play, Z casts.
  auto s = Run(60, "press:73 wait:1 press:39 press:39 press:39 press:39 press:39 press:39 press:90 "
                   "press:27 wait:1 press:90 wait:3");
  EXPECT_EQ(s["MagicSlot"], "2");
  EXPECT_EQ(s["MaskA"], "1");
  EXPECT_EQ(s["SpellKind"], "11");
  EXPECT_EQ(s["Projectiles"], "6");
  EXPECT_EQ(s["Projectile1"], "120");
  EXPECT_EQ(s["Herbs"], "192");
}

}  // namespace
