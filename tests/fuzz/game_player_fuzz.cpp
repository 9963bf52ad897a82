// The saved character (Data/player.dat), in a stand-alone and in a network game. What must
// hold: a refused file leaves the player record as it was; a taken one, saved and loaded
// again, gives the same record and the same file.
#include "game/game_data_files.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  for (uint8_t standAlone : {1, 0}) {
    fuzzgame::FreshState state;
    TGameState& g = *state;
    g.StandAlone = standAlone;
    fuzzgame::WriteFile("Data/Fuzzplayer.dat", data, size);
    g.PlayerData.Level = 3;
    const TPlayerData before = g.PlayerData;
    try {
      LoadPlayerFile("Fuzzplayer");
    } catch (const EGameError&) {
      FUZZ_CHECK(fuzzgame::Same(g.PlayerData, before));
      continue;
    }
    const TPlayerData loaded = g.PlayerData;
    SavePlayerFile("Fuzzsaved");
    const std::string saved = fuzzgame::ReadFile("Data/Fuzzsaved.dat");
    FUZZ_CHECK(saved.size() == sizeof(TPlayerData) && std::memcmp(saved.data(), &loaded, sizeof loaded) == 0);
    g.PlayerData = TPlayerData{};
    LoadPlayerFile("Fuzzsaved");
    FUZZ_CHECK(fuzzgame::Same(g.PlayerData, loaded));
  }
  return 0;
}
