#pragma once
// The own player in free play: walking, attacking, the knock-back, the per-frame step with
// its wall test and map cell effects, room changes at the screen edges. The room's bouncing
// hazard that carries the player along is in game/player_hazard.h.
#include <cstdint>

#include "game/game_state.h"
#include "game/player_hazard.h"
#include "game/player_room_cells.h"

// Where the player comes back onto the town map is Game().TownReturnPos.

// Dir: 0 up, 1 left, 2 right, 3 down.
void PlayerWalk(uint8_t Dir);
void PlayerAttack();
void KnockBackStep();
void PlayerStep();
// Axis 0 after the horizontal move, 1 after the vertical move.
void TileEvents(uint8_t Axis);
// Room0: the room number - 1; Col, Row: the player cell (top-left of the 3 x 3 footprint).
bool HitsWall(uint8_t Room0, int Col, int Row);
void HealTile();
// Edge 1 top, 2 bottom, 3 left, 4 right.
void LeaveRoom(uint8_t Edge);
