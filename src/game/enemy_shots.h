#pragma once
// The room enemies' shots. Enemy slot a owns the one shot slot
// a + 63 and cannot fire again while it is busy; after it is made, a shot's motion is
// chosen by its Frame alone.
#include <cstdint>

// Script code 6: a shot of the enemy's kind Param (1 straight, 2 horizontal, 3 beam, 4..6
// aimed) into its shot slot.
void EnemyShoot(uint8_t Slot);
// An aimed shot: Mode 0 diagonal, 1 level when fired from the target's height, 2 slow.
void EnemyFire(uint8_t Slot, uint8_t Mode);
// One frame of the shot of enemy Slot, and its test against the own player.
void EnemyShotStep(uint8_t Slot);
void MoveEnemyShot(uint8_t Slot);
// The slow shot: one move on every second call.
void BlinkEnemyShot(uint8_t Slot);

// Frames of the shots.
enum : uint8_t {
  kShotStraightFrame = 7, kShotRightFrame = 9, kShotLeftFrame = 10, kShotSlowFrame = 35,
  kBeamLeftFrame = 45, kBeamDownFrame = 46, kBeamUpFrame = 47, kBeamRightFrame = 48,
};
