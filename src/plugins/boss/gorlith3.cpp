// Boss 4, the armoured scorpion that guards stage 2 and clears it.
//
// It walks up and down the room between y 64 and 408 until it is level with the player, rears
// its tail for a moment, fires a fan of six shots and charges sideways at 4 pixels a call to the
// wall, springs back and walks again. Its sting paralyses; whatever hits it is used up.
//
// Frames: 0 and 4 walking (facing right), 1 and 5 walking (facing left), 2 and 3 rearing
// (facing right and left). Memory: the phase byte and the body's record.
#include "plugins/boss/boss_common.h"

using namespace bosscommon;

namespace {

enum : uint8_t { kPatrol = 0, kLevel = 1, kRear = 2, kCharge = 5 };

}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t, uint16_t) {
  if (!actors || !BeginMove(actors, high, 2, bossPhase, shotCount, shotDY, shotDX))
    return 0;
  uint8_t& phase = *bossPhase;
  TActorRec& body = actors[2];
  const TActorRec& player = actors[0];

  if (bossTick == 10 && phase > 0) ++phase;

  if (phase == kPatrol) {
    body.Y = Add(body.Y, body.DY);
    if (body.Y > 408) body.DY = -1;
    if (body.Y < 64) body.DY = +1;
    const int64_t d = Diff(body.Y, player.Y);
    if (d > -32 && d < 2) phase = kLevel;
  } else if (phase == kRear) {
    const uint8_t f = body.Frame;
    body.Frame = (f == 0 || f == 2 || f == 4) ? 2 : 3;
  } else if (phase == kCharge) {
    RequestShotFan(shotCount, shotDY, shotDX, 5);
    if (body.Frame == 2) {
      body.Frame = 0;
      body.DX = +4;
    } else {
      body.Frame = 1;
      body.DX = -4;
    }
    phase = kCharge + 1;
  } else if (phase > kCharge) {
    body.X = Add(body.X, body.DX);
    if (body.X > 454 || body.X < 32) {
      body.Frame = body.DX > 0 ? 1 : 0;
      body.X = Add(body.X, -2 * body.DX);
      phase = kPatrol;
    }
  }

  // The walking step, every 100 calls while it patrols.
  if (bossTick == 9 && phase == kPatrol) {
    switch (body.Frame) {
      case 0: body.Frame = 4; break;
      case 1: body.Frame = 5; break;
      case 4: body.Frame = 0; break;
      case 5: body.Frame = 1; break;
      default: break;
    }
  }
  return 0;
}

// Whatever hits the scorpion is used up (a magic projectile too) and deals 1.
TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec* actors, int32_t high, uint8_t hitter) {
  if (TableReaches(actors, high, hitter)) actors[hitter].State = 0;
  return 1;
}

// The body's sting paralyses.
TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  if (!effectSlot || !reserved) return ecNone;
  return Effect(effectSlot, reserved, 2, ecParalysis);
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec*, int32_t, uint8_t) { return 0; }

// Stage 2 is cleared.
TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  if (!reserved || !deadArg) return bdNone;
  return Death(reserved, deadArg, 2, bdStageClear);
}
