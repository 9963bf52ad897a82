// Boss 1, the first boss of stage 1: a horned war beetle that charges.
//
// It aims at where the target stands, charges diagonally one pixel a call on each axis until it
// meets the edge of its pen (48..496 x 24..336), runs back the other way to the next edge and
// aims again. Every 100 calls it throws four fans of shots (ticks 10, 20, 30, 40) and shows its
// open jaws (frame 1) for ticks 45 to 89, closed (frame 0) otherwise. Every hit takes one life
// and touching it only hurts; its death drops herbs.
#include "plugins/boss/boss_common.h"
#include "plugins/plugin_abi.h"

namespace {

// The phase byte.
enum : uint8_t { kAim = 0, kTurn = 1, kCharge = 10, kRetreat = 20 };

constexpr int32_t kBody = 2;
constexpr int32_t kPenLeft = 48, kPenRight = 496, kPenTop = 24, kPenBottom = 336;
constexpr uint8_t kDropHerbs = 3;

bool OutsidePen(const TActorRec& body) {
  return body.Y > kPenBottom || body.X < kPenLeft || body.X > kPenRight || body.Y < kPenTop;
}

}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t targetX, uint16_t targetY) {
  if (!bosscommon::BeginMove(actors, high, kBody, bossPhase, shotCount, shotDY, shotDX))
    return 0;
  TActorRec& body = actors[kBody];

  if (bossTick == 10 || bossTick == 20 || bossTick == 30 || bossTick == 40)
    bosscommon::RequestShotFan(shotCount, shotDY, shotDX, 3);
  if (bossTick == 45) body.Frame = 1;

  // Aiming, turning and stepping may all happen in one call.
  if (*bossPhase == kAim) {
    body.DX = bosscommon::UnitToward(body.X, targetX);
    body.DY = bosscommon::UnitToward(body.Y, targetY);
    *bossPhase = kCharge;
  }
  if (*bossPhase == kTurn) {
    *bossPhase = kRetreat;
    body.DX = -body.DX;
    body.DY = -body.DY;
  }
  if (*bossPhase == kCharge || *bossPhase == kRetreat) {
    body.X += body.DX;
    body.Y += body.DY;
    if (OutsidePen(body)) {
      body.X -= body.DX;
      body.Y -= body.DY;
      *bossPhase = *bossPhase == kCharge ? kTurn : kAim;
    }
  }

  if (bossTick == 90) body.Frame = 0;
  return 0;
}

TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec*, int32_t, uint8_t) { return 1; }

TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  return bosscommon::Effect(effectSlot, reserved, 0, ecNone);
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec*, int32_t, uint8_t) { return 0; }

TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  return bosscommon::Death(reserved, deadArg, kDropHerbs, bdDropItem);
}
