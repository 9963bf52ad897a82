// The town's house file (Data/<town>/<town>.dat; stand-alone: Data/.dat). What must hold:
// a refused file leaves the house table as it was; a taken one is saved back byte for byte.
#include "game/game_data_files.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::FreshState state;
  TGameState& g = *state;
  fuzzgame::WriteFile("Data/.dat", data, size);
  g.HouseTable[1].Owner = 2;
  const TGameState before = g;
  try {
    LoadHouseFile();
  } catch (const EGameError&) {
    FUZZ_CHECK(fuzzgame::Same(g.HouseTable, before.HouseTable));
    return 0;
  }
  FUZZ_CHECK(size >= sizeof(g.HouseTable) && std::memcmp(g.HouseTable, data, sizeof(g.HouseTable)) == 0);
  SaveHouseFile();
  const std::string saved = fuzzgame::ReadFile("Data/.dat");
  FUZZ_CHECK(saved.size() == sizeof(g.HouseTable) && std::memcmp(saved.data(), data, saved.size()) == 0);
  return 0;
}
