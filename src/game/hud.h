#pragma once
// The HUD of the play screen: life, experience and money gauges, the gauge animations, and
// the death it starts (GameMode := gmDeath) with its animation. Filled in by the HUD issue.
#include <cstdint>

#include "platform/video/surface.h"

void DrawHud(plat::Surface& Back, const plat::Surface& Status);
// Kind 0 life, 1 experience; Step +1 or -1 per frame.
void StartGaugeAnim(uint8_t Kind, int8_t Step);
// Mode 14: one step of the death animation.
void DeathAnimStep();

// The confirm key during the death (mode 14).
void DeathAnimKey();
