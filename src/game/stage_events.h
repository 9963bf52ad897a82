#pragma once
// The stage library's part in play: the boss found on room entry, the events of the event
// cells and cleared rooms, its map changes and warps. Filled in by the stages issue.
#include <cstdint>

#include "plugins/plugin_abi.h"  // fkTile, fkCleared

// On room entry in a stage: asks the stage library whether this room holds the boss and
// starts the fight when it does.
void CheckBossFound();
// The stage library's answer to an event: 0 nothing left to do, 1 an item (the caller
// sends the stage state), 2 a map change with code 0 left to the caller, or the library's
// own kind.
uint8_t CallItemFound(uint8_t Kind);
void CallMapChange(uint8_t Code, uint8_t X, uint8_t Y);
// A warp cell: non-zero when the stage library moved the player.
uint8_t WarpByStagePlugin();
