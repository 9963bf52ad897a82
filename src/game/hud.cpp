#include "game/hud.h"

// Empty: the HUD fills in the gauges (and the start of the death).
void DrawHud(plat::Surface&, const plat::Surface&) {}
// Empty: the HUD fills in the gauge animation.
void StartGaugeAnim(uint8_t, int8_t) {}
// Empty: the HUD fills in the death animation.
void DeathAnimStep() {}

// Empty: the HUD fills in the key of the death sequence.
void DeathAnimKey() {}
