#pragma once
// The HUD of the play screen: the dropped items, the join marker, the quick items, the play
// time, the status panel with the life and experience gauges and the weapon and magic icons,
// and the spell timer. It also starts the own player's death (player_death.h) once life is 0, and
// runs the gauge animation by which life refills or the experience gauge drains a step a
// frame.
#include <cstdint>

#include "platform/video/surface.h"

// The status panel's corner.
constexpr int32_t kHudX = 96, kHudY = 368;

void DrawHud(plat::Surface& Back, const plat::Surface& Status);
void DrawSelectedIcons(plat::Surface& Back, const plat::Surface& Status);
void DrawPlayTime(plat::Surface& Back, const plat::Surface& Status);
// Kind 0 life, 1 the experience gauge; the low byte of Step is added each frame.
void StartGaugeAnim(uint8_t Kind, int8_t Step);
