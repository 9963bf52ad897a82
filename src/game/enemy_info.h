#pragma once
// The enemy information screen (mode 1); its drawing and keys are declared with the other
// play screens (DrawEnemyCursor, EnemyInfoInput in game/menu_screens.h).
#include <cstdint>
#include <string>

#include "game/menu_screens.h"

// The message-window text about the enemy in Slot for a roll of Roll against the skill
// level: its attribute always, its life and strength above 10, its special ability above 20.
std::string EnemyInfoText(uint8_t Slot, uint32_t Roll);
