#pragma once
// The enemy information screen (mode 1): the cursor over the room's enemies, its keys and
// the text about the enemy chosen.
#include <cstdint>
#include <string>

#include "platform/video/surface.h"

void DrawEnemyCursor(plat::Surface& Dest, const plat::Surface& Src);
// Key 0 up, 1 left, 2 right, 3 down, 10 confirm, 20 cancel.
void EnemyInfoInput(uint8_t Key);

// The message-window text about the enemy in Slot for a roll of Roll against the skill
// level: its attribute always, its life and strength above 10, its special ability above 20.
std::string EnemyInfoText(uint8_t Slot, uint32_t Roll);
