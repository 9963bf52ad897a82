#pragma once
// Weapon attacks: one actor record placed in front of its holder that moves by the rule of
// its weapon kind for a few frames and goes. The own attack lives in slot 72 and always
// moves by the player's current Weapon; network player k's attack lives in slot 73 + k,
// moves by the kind it was thrown with (AttackKinds) and is held by actor 100 + k.
//
// Kinds: 0 short swing, 1 long swing, 2 boomerang, 3 thrown blade, 4 floor slide, 5 and 6
// a short or long swing that turns into a throw. Directions: 0 up, 1 right, 2 down, 3 left.
#include <cstdint>

constexpr int32_t kThrowStep = 8;       // pixels per frame of every moving kind
// The attacks' playfield: the moving kinds go as soon as they leave it.
constexpr int32_t kAttackFieldMin = 24, kAttackFieldMaxX = 592, kAttackFieldMaxY = 432;

void SpawnAttack(uint8_t Kind, uint8_t Slot, uint8_t Dir, int32_t X, int32_t Y);
// The weapon attack in slot Slot (72, and 73..92 for the network players).
void UpdateAttack(uint8_t Slot);

// The unit step of direction Dir (0 up, 1 right, 2 down, 3 left); any other code leaves
// both as they are.
void DirVector(uint8_t Dir, int32_t& DY, int32_t& DX);

// The actor whose position a swing follows and a boomerang returns to: 0 for slot 72,
// Slot + 27 for 73..92; 255 for any other slot.
uint8_t AttackHolder(uint8_t Slot);

void InitSwing(uint8_t Slot, uint8_t Long, uint8_t Dir, int32_t X, int32_t Y);
void InitSwingThrow(uint8_t Slot, uint8_t Kind, uint8_t Dir, int32_t X, int32_t Y);
void InitThrow(uint8_t Slot, uint8_t Dir, int32_t X, int32_t Y);
void InitSlide(uint8_t Slot, uint8_t Dir, int32_t X, int32_t Y);

void StepSwing(uint8_t Slot, uint8_t Long);
void StepSwingThrow(uint8_t Slot, uint8_t Kind);
void StepBoomerang(uint8_t Slot);
void StepThrow(uint8_t Slot);
void StepSlide(uint8_t Slot);
