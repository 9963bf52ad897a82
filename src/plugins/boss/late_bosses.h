#pragma once
// Small helpers of the later boss libraries (Gorlith3 to Gorlith6). Header-only and stateless:
// every library is built from its own source and keeps nothing between calls.
#include <cstdint>

#include "plugins/plugin_abi.h"

namespace late_bosses {

// True when the table handed over reaches slot `slot`.
inline bool Holds(int32_t high, int slot) { return high >= slot; }

// Positions and steps may hold whatever an earlier actor left in a slot; adding wraps like the
// game's 32-bit arithmetic instead of overflowing.
inline int32_t Add(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t Neg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
inline int64_t Diff(int32_t a, int32_t b) { return static_cast<int64_t>(a) - b; }

// Every BossMove starts by asking for no shots.
inline void NoShots(uint8_t* count, uint8_t* dy, uint8_t* dx) {
  *count = 0;
  *dy = 0;
  *dx = 0;
}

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

// A fan of n + 1 shots with the still sprite.
inline void Fan(uint8_t n, uint8_t* count, uint8_t* dy, uint8_t* dx) {
  *count = n;
  *dy = ShotFan;
  *dx = 0;
}

// The answers of BossFromAttack and BossDead. The unused byte is written first, so that the
// byte that matters keeps its value should the game hand the same byte for both.
inline uint8_t Effect(uint8_t* effectSlot, uint8_t* reserved, uint8_t slot, uint8_t code) {
  *reserved = 0;
  *effectSlot = slot;
  return code;
}
inline uint8_t Death(uint8_t* reserved, uint8_t* deadArg, uint8_t arg, uint8_t code) {
  *reserved = 0;
  *deadArg = arg;
  return code;
}

}  // namespace late_bosses
