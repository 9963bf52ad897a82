#pragma once
// The parameter, option and level-up screens (modes 6, 8, 9).
#include <cstdint>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// Stat 0 Attack, 1 Luck, 2 Mind, 3 Capacity: + Delta in byte arithmetic (255 lowers by 1);
// other stats nothing.
void AddStat(uint8_t Stat, uint8_t Delta);

void DrawStatusScreen(plat::Surface& Dest, const plat::Surface& Src);
void DrawOptionScreen(plat::Surface& Dest, const plat::Surface& Src, TDDCanvas& Canvas);
void DrawLevelUpScreen(plat::Surface& Dest, const plat::Surface& Src);

// Key 0 up, 1 left, 2 right, 3 down.
void OptionMenuInput(uint8_t Key);
void ToggleOption();
// Key 0 up, 1 left, 2 right, 3 down; 20 gives the stat under the cursor a point, 10 takes
// one back.
void StatPointInput(uint8_t Key);
