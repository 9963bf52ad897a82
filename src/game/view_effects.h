#pragma once
// Per-frame animation of free play (gmPlay only): the short effect bursts, the dying room
// enemies turning into what they leave behind, and the money bags and hearts on the floor.
#include <cstdint>

#include "game/game_state.h"

constexpr uint8_t kEffectFrames = 7;       // an effect shows pictures 0..6, then goes
constexpr uint8_t kDyingEndFrame = 16;     // a dying enemy is done at this frame

// Frames of the drops' pictures.
constexpr uint8_t kMoneyFirst = 16, kMoneyEnd = 19;   // 16, 17, 18
constexpr uint8_t kHeartFirst = 19, kHeartEnd = 25;   // 19 .. 24
constexpr uint8_t kBoxFrame = 61;

void AnimateEffects();
void AnimateDrops();

// Where AnimateEffects reads a Trait and sends an outcome; null means EnemyTraitOfSlot
// (game/enemy_scripts.h) and SendActorState (game/net_players.h). Tests put their own here.
using EnemyTraitFn = uint8_t (*)(uint8_t Slot);
using ActorStateFn = void (*)(uint8_t Actor, uint8_t State, uint8_t Frame);
extern EnemyTraitFn EnemyTraitSource;
extern ActorStateFn ActorStateSink;
