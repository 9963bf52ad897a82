#pragma once
// The own player's death and what follows: the spirit rising from the bottom of the screen
// (mode 14, started by the HUD once life is 0), the revival in the home town with its
// penalties, and the continue menu (mode 10) the rests open.
#include <cstdint>

#include "platform/video/surface.h"

// Where the revived player stands: room (0, 0) of the home town.
constexpr int32_t kReviveX = 312, kReviveY = 270;

// Life to half, cured; in play alone a stat, the Guard and a level are lost (only the
// experience gauge at level 0 and in network play); then the home town is loaded.
void RevivePlayer();

// Mode 14's step of the rising spirit, and the confirm key that hurries it.
void DeathAnimStep();
void DeathAnimKey();

void DrawContinueMenu(plat::Surface& Dest, const plat::Surface& Src, uint8_t Kind);
// Key 0 up, 1 left, 2 right, 3 down, 10 confirm.
void ContinueMenuInput(uint8_t Key);
