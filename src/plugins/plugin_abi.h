#pragma once
// The binary interface between the game and its stage and boss libraries. Both sides include
// this header and nothing else of each other: the libraries are ELF shared objects opened with
// dlopen(RTLD_NOW | RTLD_LOCAL) and called through the plain C calling convention.
//
// Rules for every library:
//   - each export is extern "C" with default visibility; everything else is hidden;
//   - no C++ types cross the boundary and no exception leaves an export;
//   - no state: no globals, no statics that change; everything lives in the game's bytes and
//     the actor records handed over at each call;
//   - by-reference bytes may alias (the warp hands one scratch byte for three parameters), so
//     a library never caches one parameter's value across a write to another.
#include <cstddef>
#include <cstdint>

#ifdef __cplusplus
#define TAMRISK_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define TAMRISK_PLUGIN_EXPORT __attribute__((visibility("default")))
#endif

// One actor of the game's table: natural alignment, 28 bytes, the same in the game's memory and
// in every library that walks it.
struct TActorRec {
  uint8_t State;
  int32_t X;
  int32_t Y;
  uint8_t Frame;
  int32_t DX;
  int32_t DY;
  uint8_t Extra;
};
static_assert(sizeof(TActorRec) == 28, "actor record layout");
static_assert(offsetof(TActorRec, X) == 4 && offsetof(TActorRec, Y) == 8, "actor record layout");
static_assert(offsetof(TActorRec, Frame) == 12 && offsetof(TActorRec, DX) == 16,
              "actor record layout");
static_assert(offsetof(TActorRec, DY) == 20 && offsetof(TActorRec, Extra) == 24,
              "actor record layout");

// The highest actor index handed to a boss library with the table.
enum : int32_t { kActorHigh = 138 };

// ---- Stage libraries: Lib/Stage<n>.erg ------------------------------------------------------
// FindKind on entry to ItemFound.
enum : uint8_t { fkTile = 0, fkCleared = 1 };
// FindKind on return (fkNothing shares 0 with fkTile, fkItem shares 1 with fkCleared).
enum : uint8_t { fkNothing = 0, fkItem = 1, fkMapChange = 2 };
// SpanX on entry to MapChange: the player stands on a warp cell.
enum : uint8_t { WarpRequest = 99 };

using StageInitializeFn = uint8_t (*)(uint8_t* startX, uint8_t* startY, uint8_t* darkFlag);
using BossFoundFn = uint8_t (*)(uint8_t roomX, uint8_t roomY, uint8_t progress);
using ItemFoundFn = uint8_t (*)(uint8_t roomX, uint8_t roomY, uint8_t* progress,
                                uint8_t* findKind);
using MapChangeFn = uint8_t (*)(uint8_t* roomX, uint8_t* roomY, uint8_t* cellX, uint8_t* cellY,
                                uint8_t* spanX, uint8_t* spanY);

// ---- Boss libraries: Lib/GORLITH<n-1>.erg ---------------------------------------------------
// ShotDY value asking for a fan of shots.
enum : uint8_t { ShotFan = 99 };
// Steps per BossMove call that ShotDY and ShotDX select with the indexes 0, 1, 2.
inline constexpr int32_t ShotSteps[3] = {-1, 0, 1};
// BossFromAttack's answer: the status effect a touch gives.
enum : uint8_t { ecNone = 0, ecParalysis = 1, ecHypnosis = 2, ecCurse = 3 };
// BossDead's answer.
enum : uint8_t { bdNone = 0, bdStageClear = 1, bdDropItem = 2, bdEnding = 255 };

using BossMoveFn = int32_t (*)(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                               uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                               uint16_t bossTick, uint16_t targetX, uint16_t targetY);
using BosstoAttackFn = int32_t (*)(TActorRec* actors, int32_t high, uint8_t hitter);
using BossFromAttackFn = uint8_t (*)(uint8_t* effectSlot, uint8_t* reserved);
using ZakotoAttackFn = uint8_t (*)(TActorRec* actors, int32_t high, uint8_t reserved);
using BossDeadFn = uint8_t (*)(uint8_t* reserved, uint8_t* deadArg);
