#pragma once
// The rain magics (kinds 11..26, code = kind - 11): six drops fall over the player, and
// when the first passes the bottom the rain's effect follows once: healing, cures, a
// revival, enemies strengthened or frozen, the aura.
#include <cstdint>

constexpr uint8_t kRainDrops = 6;  // actors 120..125
constexpr uint8_t kRainCodeLast = 15;

void StartRain(uint8_t Code);
void UpdateRain();
// Code 0/1 strengthen the first / every live enemy by Amount, 2/3 freeze them Amount * 10
// frames, 4..6 cure the player, 9 the large aura; other codes nothing.
void ApplyHealing(uint8_t Code, uint8_t Amount);
