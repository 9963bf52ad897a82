/*
 * Rolls the life that touching an enemy costs and sets the player's Condition on the way, so a
 * call is more than a query.
 */
#include "game/fight_contact_damage.h"

#include "game/enemy_table.h"

uint8_t EnemyHitsPlayer(uint8_t Slot) {
  TGameState& g = Game();
  const TEnemyStats* s = EnemyStatsOf(Slot);
  if (!s || g.BossActive == 1) return 1;
  const uint8_t damage = static_cast<uint8_t>(1 + Random(s->Power));
  switch (s->Special / 20) {
    case 1: g.PlayerData.Condition = 1; break;  // poison
    case 2: g.PlayerData.Condition = 2; break;  // curse
    case 3:                                     // paralysis, the longer the smaller the capacity
      g.PlayerData.Condition = 4;
      // Capacity 100 gives a timer of 155.
      g.ParalysisTimer() = static_cast<uint8_t>(255 - g.PlayerData.Capacity);
      break;
    default: break;
  }
  return damage;
}
