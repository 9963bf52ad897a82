#pragma once
// The boss fight: the library loaded for the fight (game/boss_start.h) moves the boss on the
// actor table seven times a frame and asks for shots; the game tests touches and hits, takes
// the damage the library decides, blows the boss up at life 0 and carries out what its death
// yields (a cleared stage, a dropped item, the ending), and at the end of the explosion
// reloads the stage.
#include <cstdint>

#include "game/boss_start.h"
// The drop of bdDropItem: the first room-object slot, at this place.
constexpr int32_t kBossDropX = 340, kBossDropY = 200;
// Body states during the explosion: 10 exploding, 12 done, 9 coming back (network only).
constexpr uint8_t kBossExploding = 10, kBossExplosionOver = 12, kBossReturning = 9;

// Per play frame while BossActive (in place of UpdateEnemies).
void BossFrame();
// One BossMove call with its shots.
void BossStep();
void SpawnBossShot(uint8_t Shot, uint8_t Animated, uint8_t DYIndex, uint8_t DXIndex);
void SpawnBossShotFan(uint8_t Shot, uint8_t Animated);
void MoveBossShots();
// Boss actor BossSlot's touch on the own player.
void CheckBossHitsPlayer(uint8_t BossSlot);
// The own actor Hitter (72 the weapon, 9..14 magic) against boss actor BossSlot.
void CheckPlayerHitsBoss(uint8_t BossSlot, uint8_t Hitter);
void CallBosstoAttack(uint8_t Hitter);
void CallZakotoAttack();
// Damage 255 stands for the whole remaining life.
void DamageBoss(uint8_t Damage);
// Remote 1: the death was decided on another player's machine (no BossDead here).
void BossDefeated(uint8_t Remote);
void ApplyBossDeadResult(uint8_t DeadCode, uint8_t DeadArg);
// Per frame while BossDying.
void BossDeathStep();
void BossExplosionStep();
// Ends the fight from any state: the library freed, the stage reloaded in place.
void EndBoss();
