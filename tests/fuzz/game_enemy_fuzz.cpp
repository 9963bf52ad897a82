// Enemy files (Enemyda and the stages' Enemyd files). What must hold: a refused file leaves
// the enemy kinds, scripts and rectangles as they were.
#include "game/game_data_files.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::FreshState state;
  TGameState& g = *state;
  fuzzgame::WriteFile("Data/Fuzzenemy.dat", data, size);
  g.EnemyKinds[0].Bytes[0] = 9;
  g.EnemyScripts[3] = 4;
  const TGameState before = g;
  try {
    LoadEnemyFile("Fuzzenemy.dat");
  } catch (const EGameError&) {
    using fuzzgame::Same;
    FUZZ_CHECK(Same(g.EnemyKinds, before.EnemyKinds) && Same(g.EnemyScripts, before.EnemyScripts) &&
               Same(g.EnemyRects, before.EnemyRects));
  }
  return 0;
}
