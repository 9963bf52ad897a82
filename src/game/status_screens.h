#pragma once
// The parameter, option and level-up screens (modes 6, 8, 9). Drawing and keys are in
// game/menu_screens.h.
#include <cstdint>

// Stat 0 Attack, 1 Luck, 2 Mind, 3 Capacity: + Delta in byte arithmetic (255 lowers by 1);
// other stats nothing.
void AddStat(uint8_t Stat, uint8_t Delta);
