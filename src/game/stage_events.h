#pragma once
// The stage library's part in play: the events of the event cells and cleared rooms, its
// map changes and warps (the boss of a room is game/stage_boss.h). Each asks the current stage's
// library once (game/stage_library.h) and then carries out the answer.
#include <cstdint>

#include "plugins/plugin_abi.h"  // fkTile, fkCleared

// The stage library's answer to an event: 0 nothing left to do, 1 an item (the caller
// sends the stage state), 2 a map change with code 0 left to the caller, or the library's
// own kind. Without a library the answer is Kind itself.
// A full bag on an event cell (Kind fkTile) is announced once for each visit to the cell.
uint8_t CallItemFound(uint8_t Kind);
// The player's step met a cell that is no event cell: the next full bag is announced again.
void LeaveEventCell();
// Asks MapChange for room (X, Y) with trigger Code and writes its rectangle into the map;
// nothing is written outside the 40 x 30 cells of a room on the grid.
// The cells it changes are written through TGameState::SetRoomCell, so the room's overlay
// blits follow them.
void CallMapChange(uint8_t Code, uint8_t X, uint8_t Y);
// A warp cell: non-zero when the stage library moved the player to another room.
uint8_t WarpByStagePlugin();
// The last enemy of the room is beaten: what the stage makes of a cleared room.
void CallRoomCleared();
