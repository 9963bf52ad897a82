// The built game headless: a saved character with a full experience gauge prays in the
// church; the level-up screen it opens holds against the menu keys, so walking out and
// praying again gives no second level.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/game_state.h"
#include "support/playtest_run.h"
#include "support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(ChurchPlaythrough, TheMenuKeysGiveNoFreeLevels) {
  ScratchFolder scratch{"church-play"};
  const fs::path dir = scratch.path();
  fs::copy(TAMRISK_GAME_DIR, dir / "game", fs::copy_options::recursive);
  TPlayerData p{};
  p.Life = p.MaxLife = 40;
  p.ExpGauge = 100;
  p.Level = 3;
  p.Attack = 25;
  p.Luck = p.Mind = p.Capacity = 20;
  p.WeaponBits = 1;
  WriteSavedCharacter(dir / "game", p);

  // Up through the church's door (--place puts the character just below it), pray, P, down
  // out of the door, up into it again, pray.
  const std::string keys = std::string(kContinueAlone) +
                           "wait:5 down:38 wait:12 up:38 wait:5 press:16 wait:2 press:80 wait:2 "
                           "down:40 wait:14 up:40 wait:3 down:38 wait:16 up:38 wait:5 press:16 wait:3";
  int status = -1;
  auto s = RunPlaytest(dir, 200, keys, "--place 0,0,296,184", &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(s["Level"], "4");
  EXPECT_EQ(s["GameMode"], std::to_string(gmLevelUp)) << "left only through its done row";
  EXPECT_EQ(s["Exp"], "100") << "the gauge drains only once the screen is done";
}

}  // namespace
