// What the rules ask of the form when a game starts and on the F4 key, seen through the
// recording form: the sounds and the music, as the music option chooses them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_key_dispatch.h"
#include "game/game_state.h"
#include "game/screen_title.h"
#include "platform/input/keys.h"
#include "recording_form.h"
#include "support/scoped_game_state.h"

namespace {

using Sounds = std::vector<RecordingForm::Sound>;

class FormRequests : public ::testing::Test {
 protected:
  ScopedGameState state_;
  RecordingForm form_;
};

TEST_F(FormRequests, AStandAloneStartPlaysTheStartSoundAndTheMusicOfTheOption) {
  struct Case {
    uint8_t waveMusic;  // Options[4]
    Sounds sounds;
    std::vector<std::string> music;
  };
  const Case cases[] = {
      {0, {{3, 1}}, {"bgm0"}},          // MIDI music by name
      {1, {{3, 1}, {8, -1}}, {}},       // the wave music looped in slot 8
  };
  for (const Case& c : cases) {
    Game() = TGameState{};
    form_.sounds.clear();
    form_.music.clear();
    Game().StandAlone = 1;
    Game().Options[4] = c.waveMusic;
    StartGame();
    EXPECT_EQ(Game().GameMode, gmPlay);
    EXPECT_EQ(form_.sounds, c.sounds) << int(c.waveMusic);
    EXPECT_EQ(form_.music, c.music) << int(c.waveMusic);
  }
}

TEST_F(FormRequests, F4InPlaySoundsOnceAndOutsidePlayNot) {
  Game().GameMode = gmPlay;
  KeyDispatch(plat::VK_F4);
  EXPECT_EQ(form_.sounds, (Sounds{{3, 1}}));
  form_.sounds.clear();
  Game().GameMode = gmTitle;
  KeyDispatch(plat::VK_F4);
  EXPECT_TRUE(form_.sounds.empty());
}

}  // namespace
