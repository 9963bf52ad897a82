#include "game/magic_spell_hits.h"

#include "game/fight_combat.h"
#include "game/game_state.h"
#include "game/magic_spell_kinds.h"
#include "game/player_room_cells.h"
#include "game/town_house_table.h"
#include "game/town_houses.h"

BossHitFn BossHitHandler = nullptr;

void SpellHitsEnemies(uint8_t A) {
  if (A < actEnemy || A > actEnemyLast) return;
  TGameState& g = Game();
  const uint8_t k = SpellKind(g.CastSlot);
  if (k == skShield) return;  // the shield never hits
  // B4: the shot flies on after a hit.
  const uint8_t endOnHit = HasStone(g.CastSlot, 4, 1) ? 0 : 1;
  if (g.SpellIdle != 0) return;
  for (int i = 0; i < kMagicProjectiles; ++i) {
    if (g.ActorTable[actMagic + i].State == 0) continue;
    const uint8_t shot = static_cast<uint8_t>(actMagic + i);
    if (g.Area == 0) SpellHitsHouse(static_cast<uint8_t>(i), k);
    else if (g.BossActive == 0) HitActor(A, shot, endOnHit);
    else if (BossHitHandler) BossHitHandler(A, shot);
  }
}

void SpellHitsHouse(uint8_t I, uint8_t Kind) {
  if (I >= kMagicProjectiles) return;
  TGameState& g = Game();
  const TActorRec& shot = g.ActorTable[actMagic + I];
  const int c = (shot.X - 8) / 16;
  const int r = (shot.Y - 8) / 16;
  const uint8_t room = CurrentRoom();
  // Only the town's house places (room column 3, rows 0..2) carry houses: another room's door
  // (the inn's, in room 9) is no house's.
  const uint8_t house = HouseIndexAt(c);
  if (house == kNoHouse || room <= 8 || !RoomValid(room)) return;
  if (Kind >= 5 || shot.Frame < 11 || shot.Frame > 15) return;
  if (RoomCell(room - 1, c, r) != cellDoor) return;
  if (g.HouseTable[house].Kind != 1) return;  // stone houses stand
  DemolishHouse(static_cast<uint8_t>(house));
}
