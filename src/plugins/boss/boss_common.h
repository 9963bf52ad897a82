#pragma once
// Small helpers shared by the boss libraries: the start of every BossMove, the shot requests,
// the check that the table handed over reaches the slots a boss uses, wrapping arithmetic and
// the answers of BossFromAttack and BossDead. Inline and stateless, so a library that includes
// this header still keeps no memory of its own.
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

// The start of every BossMove: nothing happens without the phase and shot bytes; with them no
// shots are asked for, and the boss moves only when the table reaches lastSlot.
inline bool BeginMove(const TActorRec* actors, int32_t high, int32_t lastSlot,
                      const uint8_t* bossPhase, uint8_t* shotCount, uint8_t* shotDY,
                      uint8_t* shotDX) {
  if (!bossPhase || !shotCount || !shotDY || !shotDX) return false;
  ClearShotRequest(shotCount, shotDY, shotDX);
  return TableReaches(actors, high, lastSlot);
}

// One pixel step toward a target along one axis: -1 when past it, +1 otherwise (also when
// level with it).
inline int32_t UnitToward(int32_t from, int32_t to) { return from > to ? -1 : 1; }

// Positions and steps may hold whatever an earlier actor left in a slot; adding wraps like the
// game's 32-bit arithmetic instead of overflowing.
inline int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Neg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline int64_t Diff(int32_t a, int32_t b) { return static_cast<int64_t>(a) - b; }

// 0, 1 or 2: the ShotSteps index that takes a shot from the body toward the player on one axis,
// straight when the two are within 8 pixels.
inline uint8_t Relation(int64_t playerMinusBody) {
  return playerMinusBody > 8 ? 2 : playerMinusBody < -8 ? 0 : 1;
}

// Three shots flying together from the body (slot 2) toward the own player (slot 0).
inline void AimedShots(const TActorRec* a, uint8_t* count, uint8_t* dy, uint8_t* dx) {
  const uint8_t h = Relation(Diff(a[0].X, a[2].X));
  const uint8_t v = Relation(Diff(a[0].Y, a[2].Y));
  *count = 2;
  *dx = h;
  *dy = v;
}

// The answers of BossFromAttack and BossDead. The unused byte is written first, so that the
// byte that matters keeps its value should the game hand the same byte for both; a byte not
// handed (null) is left out.
inline uint8_t Effect(uint8_t* effectSlot, uint8_t* reserved, uint8_t slot, uint8_t code) {
  if (reserved) *reserved = 0;
  if (effectSlot) *effectSlot = slot;
  return code;
}
inline uint8_t Death(uint8_t* reserved, uint8_t* deadArg, uint8_t arg, uint8_t code) {
  if (reserved) *reserved = 0;
  if (deadArg) *deadArg = arg;
  return code;
}

}  // namespace bosscommon
