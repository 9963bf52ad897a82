#pragma once
// The own magic projectiles against what they can hit: the room's enemies, a boss part
// during a fight and, in the town, the wooden houses.
#include <cstdint>

// The own projectiles against actor A (2..8): a room enemy, a boss part or, in the town,
// the houses.
void SpellHitsEnemies(uint8_t A);
// Own projectile 9 + I of a magic of Kind against the wooden house whose door it is on.
void SpellHitsHouse(uint8_t I, uint8_t Kind);
// What an own projectile does to boss part BossSlot: CheckPlayerHitsBoss (boss_fight.h), which
// the boss fight puts here at start-up. The fight calls these hits every frame and reaches the
// stages, which reach the enemies, which call them too, so the hits cannot name it back.
using BossHitFn = void (*)(uint8_t BossSlot, uint8_t Hitter);
extern BossHitFn BossHitHandler;
