#pragma once
// The start of a boss fight: the boss file Data/Boss<n>.dat, the boss library
// Lib/GORLITH<n-1>.erg and its sheet, all fetched before anything of the room changes; the
// bonus boss of the home town; and the library handle the fight holds until it ends.
// The fight itself is game/boss_fight.h.
#include <cstdint>
#include <string>

#include "game/game_state.h"
#include "platform/module/module.h"

// Slots of a fight: 2 the body, 3..8 further boss actors, 63..69 the boss's shots, 33 the
// spark at the player, 32 + p the spark on boss actor p, 72 the own weapon attack, 9..14
// the own magic, 127 the dropped item.
// Boss shots occupy these slots; shot i of a request never goes below kBossShotFirst + i.
constexpr int kBossShotFirst = actShot, kBossShotLast = 69;

// Starts boss n in the current room: boss file, library and its sheet first; only when all
// three are there does the fight begin. On failure nothing changes but the error box.
void StartBoss(uint8_t BossNumber);
// Reads Data/<Name> into the boss's sprite rectangles and life; a missing, short or
// oversized file raises EGameError and changes nothing.
void LoadBossFile(const std::string& Name);
// Back in the home town from a stage: the bonus boss comes while item 32 is held.
void CheckBonusBoss();
// Frees the boss library when one is held (the program's end, and every way out of a fight).
void ReleaseBossLibrary();

// An export of the fight's library, looked up afresh at every call; null without a library
// or without that export (the caller then counts the answer as 0).
template <typename Fn>
Fn BossExport(const char* name) {
  return Game().BossModule ? plat::GetProc<Fn>(Game().BossModule, name) : nullptr;
}
