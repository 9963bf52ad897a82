#pragma once
// The routines of other subsystems that received records call: the houses, the shop stock,
// the rain and the healing, the treasure box's enemy, the boss's life and end, and the kind
// of the other players' projectile groups. Each forwards to its subsystem.
#include <cstdint>

#include "game/game_state.h"

// House House (0..5) recorded and saved; the town map changes only unless ReceivedOnly.
void NetSetHouse(uint8_t CellX, uint8_t CellY, uint8_t Kind, uint8_t Owner, uint8_t House, bool ReceivedOnly);
void NetApplyShopStockChange(const TItemRec& Rec);
void NetStartRain(uint8_t Code);
void NetApplyHealing(uint8_t Code, uint8_t Amount);
// The box's enemy comes back in enemy slot Slot.
void NetSpawnFromBox(uint8_t Slot);
uint8_t NetBossLife();
void NetSetBossLife(uint8_t Life);
void NetBossDefeated(uint8_t Remote);
void NetApplyBossDeadResult(uint8_t DeadCode, uint8_t DeadArg);
void NetSetRemoteSpellKind(uint8_t Group, uint8_t Kind);
