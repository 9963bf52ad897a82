/*
 * Frees actor slots left from the previous room, draws the new one, then starts its boss fight or
 * enemies, sends the arrival and sets its hazard. A room index of -1 skips the steps that read the
 * room tables.
 */
#include "game/game_room_entry.h"

#include "game/enemy_scripts.h"
#include "game/game_state.h"
#include "game/magic_spell_kinds.h"
#include "game/net_players.h"
#include "game/player_hazard.h"
#include "game/stage_boss.h"
#include "game/view_map.h"
#include "media/ddcanvas.h"
#include "platform/video/surface.h"

void EnterRoom(TGameForm& form) {
  TGameState& g = Game();
  // A shot magic (kinds below 5) clears the shots in flight.
  if (SpellKind(g.PlayerData.MagicSlot) < 5) {
    // Slots 63..74 go past the last shot at 71, so the own weapon attack and those of network
    // players 0 and 1 end too.
    for (int slot = actShot; slot <= actEntryClearLast; ++slot) g.ActorTable[slot].State = 0;
  }
  for (int slot = actMagic; slot <= actMagicLast; ++slot) g.ActorTable[slot].State = 0;

  const int room0 = CurrentRoomIndex();
  if (room0 >= 0) {
    RedrawRoom(form, room0);
  } else if (plat::Surface* map = form.WorkSurface(sfMap)) {
    // No room here: show nothing rather than the room left behind.
    map->fill(0);
  }

  if (g.Area < 99 && room0 >= 0) {
    CheckBossFound();  // it may start a boss fight
    // A boss fight keeps its body and parts in the enemy slots, so the room's enemies must not be
    // put there.
    if (!g.BossActive) SpawnScreenEnemies(static_cast<uint8_t>(room0));
  }
  SendEnterScreen();

  if (room0 >= 0 && g.RoomHazards[room0][0] != 0) {
    // The table stores type, then position; the call takes the position first.
    StartHazard(g.RoomHazards[room0][1], g.RoomHazards[room0][0]);
  } else {
    g.ActorTable[actHazard].State = 0;
  }
  for (int slot = actRoomObject; slot <= actRoomObjectLast; ++slot) g.ActorTable[slot].State = 0;
  Randomize();
  g.ExpPool = 0;
}

void RedrawRoom(TGameForm& form, int room0) {
  if (room0 < 0 || room0 >= kMaxRooms) return;
  plat::Surface* map = form.WorkSurface(sfMap);
  plat::Surface* tiles = form.WorkSurface(sfTiles);
  plat::Surface* mapParts = form.WorkSurface(sfMapParts);
  if (!map || !tiles || !mapParts) return;
  RenderMapLayer(room0, *map, *tiles, *mapParts);
}
