#pragma once
// The player's attacks against the room enemies and the defeat they lead to. Empty: the
// fight issue fills them in.
#include <cstdint>

// The own attack in slot Hitter against the enemy or object in slot Target; EndOnHit 1
// ends the attack when it hits.
void HitActor(uint8_t Target, uint8_t Hitter, uint8_t EndOnHit);
// The bookkeeping of a defeat; Power is the enemy's. Its last step is CallRoomCleared of
// game/stage_events.h.
void EnemyDefeated(uint8_t Slot, uint8_t Power);
