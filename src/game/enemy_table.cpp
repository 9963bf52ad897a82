/*
 * Finds an enemy's statistics by slot and picks the enemies' target; a controller number out of
 * range falls back to the own player.
 */
#include "game/enemy_table.h"

TEnemyStats* EnemyStatsOf(uint8_t Slot) {
  if (Slot < actEnemy || Slot > actEnemyLast) return nullptr;
  return &Game().EnemyStats[Slot - actEnemy];
}

TActorRec& EnemyTarget() {
  TGameState& g = Game();
  if (g.StandAlone == 1 || g.EnemyController == g.MyPlayerNo || g.EnemyController >= kMaxPlayers)
    return g.ActorTable[actPlayer];
  return g.ActorTable[actNetPlayer + g.EnemyController];
}
