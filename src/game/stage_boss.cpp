/*
 * Asks the stage's library which boss the current room holds and starts that fight.
 */
#include "game/stage_boss.h"

#include "game/boss_start.h"
#include "game/game_state.h"
#include "game/stage_library.h"

void CheckBossFound() {
  TGameState& g = Game();
  if (g.Area == 0) return;
  StageLibrary library(g.Area);
  auto bossFound = library.Export<BossFoundFn>("BossFound");
  if (!bossFound) return;
  const uint8_t boss = bossFound(g.RoomX, g.RoomY, g.Progress());
  // Freed first, so StartBoss runs with no library held here.
  library.Free();
  if (boss > 0) StartBoss(boss);
}
