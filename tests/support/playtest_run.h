#pragma once
// One run of the built playtest in a scratch folder's copy of the game, and a saved character
// for it to continue.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "game/game_state.h"
#include "support/playtest_state.h"

// The provider screen's "play alone", then "continue" on the title menu.
inline constexpr const char* kContinueAlone =
    "wait:3 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:40 wait:1 press:16 wait:2 "
    "press:40 wait:1 press:16 wait:3 ";

// The game folder `dir`/game (copied there before) run for `frames` frames with seed 3, the
// key store in `dir`/keys; the state lines, empty when the run wrote none. `*status` gets
// the runner's exit status.
inline std::map<std::string, std::string> RunPlaytest(const std::filesystem::path& dir, int frames,
                                                      const std::string& keys, const std::string& extra,
                                                      int* status) {
  const std::filesystem::path state = dir / "state.txt";
  const std::string cmd = std::string("\"") + TAMRISK_BUILD_DIR + "/playtest\" --dir \"" + (dir / "game").string() +
                          "\" --frames " + std::to_string(frames) + " --seed 3 --keys \"" + keys + "\" --state \"" +
                          state.string() + "\" --keystore \"" + (dir / "keys").string() + "\" " + extra +
                          " 2>/dev/null";
  std::filesystem::remove(state);
  *status = std::system(cmd.c_str());
  return ReadPlaytestState(state);
}

// `p` as the saved character of the game folder `game` (its lower-case twin removed).
inline void WriteSavedCharacter(const std::filesystem::path& game, const TPlayerData& p) {
  std::filesystem::remove(game / "Data" / "player.dat");
  std::ofstream out(game / "Data" / "Player.dat", std::ios::binary);
  out.write(reinterpret_cast<const char*>(&p), sizeof p);
}
