#pragma once
// What a room enemy's body costs the own player when it touches him.
#include <cstdint>

// The life a touch of Slot costs (1 + Random(Power)) with its status effect by Special div 20
// (poison, curse, paralysis); 1 and no effect for anything but a room enemy 2..8 and during
// a boss fight.
uint8_t EnemyHitsPlayer(uint8_t Slot);
