#pragma once
// Small helpers shared by the boss libraries: the shot request every BossMove answers and the
// check that the table handed over reaches the slots a boss uses. Inline and stateless, so a
// library that includes this header still keeps no memory of its own.
#include <cstdint>

#include "plugins/plugin_abi.h"

namespace bosscommon {

// The game reads the three shot bytes after every call; a boss sets them before anything else.
// They may be the same byte as each other or as the phase, so each is written on its own.
inline void ClearShotRequest(uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX) {
  *shotCount = 0;
  *shotDY = 0;
  *shotDX = 0;
}

// A fan of lastShot + 1 shots with the still sprite.
inline void RequestShotFan(uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                           uint8_t lastShot) {
  *shotCount = lastShot;
  *shotDY = ShotFan;
  *shotDX = 0;
}

// True when the table exists and holds every slot up to lastSlot; a boss given less moves
// nothing rather than touch records that are not there.
inline bool TableReaches(const TActorRec* actors, int32_t high, int32_t lastSlot) {
  return actors != nullptr && high >= lastSlot;
}

// One pixel step toward a target along one axis: -1 when past it, +1 otherwise (also when
// level with it).
inline int32_t UnitToward(int32_t from, int32_t to) { return from > to ? -1 : 1; }

}  // namespace bosscommon
