#pragma once
// Actors meeting the own player: enemy bodies and shots, boss shots. Filled in by the fight
// issue.
#include <cstdint>

// Actor Slot (an enemy, an enemy shot or a boss shot) against the own player; Mode is
// accepted and not used.
void TouchPlayer(uint8_t Slot, uint8_t Mode);
