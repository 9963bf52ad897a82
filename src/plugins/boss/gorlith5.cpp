// Boss 6, the mirror twins: the bonus boss that waits in the home town for a player who comes
// back from a stage holding the treasure.
//
// The body and its shadow twin start on one spot; phase by phase (one step at every tick 10,
// cycle 0..5) they drift apart up and down (phase 1) and sideways (phase 2), bounce off the box
// 64..516 x 64..392, fire aimed shots at ticks 20, 40, 60 and 80, and in phase 5 drop bombs
// from the body instead. Only the body can be hurt, and every hit makes the two swap places.
//
// Frames: 0 and 1 the body, 2 and 3 the twin, 4 a bomb. Memory: the phase byte, the records of
// the body and the twin (a free twin slot means the twins are not placed yet) and the bombs.
#include "plugins/boss/boss_common.h"

using namespace bosscommon;

namespace {

constexpr int kTwin = 3, kFirstBomb = 4, kLastBomb = 7;

bool ShotTick(uint16_t t) { return t == 20 || t == 40 || t == 60 || t == 80; }

// Keeps one twin inside the box: a step out of it turns that axis round.
void Bounce(TActorRec& a) {
  if (a.X < 64 || a.X > 516) a.DX = Neg(a.DX);
  if (a.Y < 64 || a.Y > 392) a.DY = Neg(a.DY);
  if (a.Y < 64) a.Y = 72;
  if (a.Y > 392) a.Y = 384;
  if (a.X < 64) a.X = 72;
  if (a.X > 516) a.X = 504;
}

}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t, uint16_t) {
  if (!actors || !BeginMove(actors, high, kLastBomb, bossPhase, shotCount, shotDY, shotDX))
    return 0;
  uint8_t& phase = *bossPhase;
  TActorRec& body = actors[2];
  TActorRec& twin = actors[kTwin];
  const uint16_t t = bossTick;

  if (twin.State == 0) {
    twin.State = 1;
    twin.X = body.X;
    twin.Y = body.Y;
    twin.Frame = 2;
    twin.DX = -1;
    twin.DY = 0;
    body.DX = 1;
  }
  if (t == 10) ++phase;
  if (t == 50) {
    const uint8_t f = body.Frame == 1 ? 0 : 1;
    body.Frame = f;
    twin.Frame = static_cast<uint8_t>(2 + f);
  }
  if (ShotTick(t) && phase != 5) AimedShots(actors, shotCount, shotDY, shotDX);

  switch (phase) {
    case 1:
      body.Y = Add(body.Y, body.DY);
      twin.Y = Add(twin.Y, twin.DY);
      break;
    case 2:
      body.X = Add(body.X, body.DX);
      twin.X = Add(twin.X, twin.DX);
      break;
    case 5:
      if (ShotTick(t)) {
        // Placed whether the slot is free or not: a bomb still falling is taken over.
        TActorRec& bomb = actors[t / 20 + 3];
        bomb.State = 1;
        bomb.X = Add(body.X, 30);
        bomb.Y = Add(body.Y, 10);
        bomb.Frame = 4;
      }
      break;
    case 6:
      phase = 0;
      break;
    default:
      break;
  }

  for (int s = kFirstBomb; s <= kLastBomb; ++s) {
    actors[s].Y = Add(actors[s].Y, 3);
    if (actors[s].Y > 448) actors[s].State = 0;
  }
  Bounce(body);
  Bounce(twin);
  return 0;
}

// The weapon deals 1, anything else 2; then the twins trade places.
TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec* actors, int32_t high, uint8_t hitter) {
  const int32_t damage = hitter == 72 ? 1 : 2;
  if (TableReaches(actors, high, kTwin)) {
    TActorRec& body = actors[2];
    TActorRec& twin = actors[kTwin];
    const int32_t x = body.X, y = body.Y;
    body.X = twin.X;
    body.Y = twin.Y;
    twin.X = x;
    twin.Y = y;
  }
  return damage;
}

// Touching the twins only hurts.
TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  if (!effectSlot || !reserved) return ecNone;
  return Effect(effectSlot, reserved, 2, ecNone);
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec*, int32_t, uint8_t) { return 0; }

TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  if (!reserved || !deadArg) return bdNone;
  return Death(reserved, deadArg, 3, bdStageClear);
}
