// Boss 7, the dark lord: the last boss, whose death starts the ending.
//
// Its energy (the body's Extra byte) rules the fight. With energy from 18 up it cycles phases
// 1 to 4, gliding and hopping in 1 and 3 and firing aimed shots at ticks 20 and 80. Hits drain
// the energy; below 18 it awakens (phase 5: frames 1, 2, 3 at the next three ticks 50) and
// from then on cycles 6 (move), 7 (aimed bullets from its hands), 8 (drops a paralysing
// thunder orb) and 9 (gains 2 energy). Whenever the player comes near its level it fills up
// to 50 and turns to phase 10: bullets and a charge at the player for ticks 21 to 29, each
// step costing 1 energy, until it leaves the box, runs low or loses the player.
//
// Frames: 0 to 3 the body (dormant to fully awake), 4 the thunder orb, 5 to 10 the bullets by
// their flight (5 down-left, 6 down-right, 7 up-left, 8 up-right, 9 left, 10 right).
// Memory: the phase byte and the records of the body (its Extra the energy), the orb and the
// bullets.
#include "plugins/boss/boss_common.h"

using namespace bosscommon;

namespace {

constexpr int kOrb = 3, kFirstBullet = 4, kLastBullet = 7;

bool BulletTick(uint16_t t) { return t == 20 || t == 40 || t == 60 || t == 80; }

// A bullet from the body's hands toward the player: diagonal when the player is well above or
// below, three times as fast sideways when roughly level.
void FireBullet(TActorRec& b, const TActorRec& body, const TActorRec& player) {
  b.X = Add(body.X, 48);
  b.Y = Add(body.Y, 32);
  b.State = 1;
  const int64_t dx = Diff(player.X, b.X), dy = Diff(player.Y, b.Y);
  b.DX = dx < 0 ? -1 : +1;
  b.DY = dy < -16 ? -3 : dy > 64 ? +3 : 0;
  if (b.DY == 0) b.DX = 3 * b.DX;
  if (b.DX == 3) b.Frame = 10;
  else if (b.DX == -3) b.Frame = 9;
  else if (b.DX == -1 && b.DY == 3) b.Frame = 5;
  else if (b.DX == 1 && b.DY == 3) b.Frame = 6;
  else if (b.DX == -1) b.Frame = 7;
  else b.Frame = 8;
}

}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t, uint16_t) {
  if (!actors || !BeginMove(actors, high, kLastBullet, bossPhase, shotCount, shotDY, shotDX))
    return 0;
  uint8_t& phase = *bossPhase;
  TActorRec& body = actors[2];
  TActorRec& orb = actors[kOrb];
  const TActorRec& player = actors[0];
  uint8_t& energy = body.Extra;
  const uint16_t t = bossTick;

  // Energy 0: the fight's first call, or hits that drained it exactly.
  if (energy == 0) {
    body.Frame = 0;
    body.DX = 3;
    body.DY = 2;
    energy = 25;
  }
  // Awakening. The frame stops at 3: a body that reaches this phase again already awake (the
  // phase byte can run round through 255 while the player keeps away) would otherwise count
  // its frame through every value, past its own pictures.
  if (t == 50 && phase == 5) {
    if (body.Frame < 3) ++body.Frame;
    if (body.Frame >= 3) phase = 6;
  }
  if (t == 10) {
    if (phase == 4) phase = 0;
    if (phase != 5) ++phase;
  }
  if ((t == 20 || t == 80) && phase < 5) AimedShots(actors, shotCount, shotDY, shotDX);

  switch (phase) {
    case 1:
    case 3:
    case 6:
      if (t == 20) {
        body.Y = Add(body.Y, body.DY);
        body.DY = Neg(body.DY);
      }
      if (t == 10 || t == 30 || t == 60 || t == 80) body.X = Add(body.X, body.DX);
      break;
    case 7:
    case 10:
      if (BulletTick(t)) {
        TActorRec& b = actors[t / 20 + 3];
        if (b.State == 0) FireBullet(b, body, player);
      }
      if (phase == 10 && t > 20 && t < 30) {
        body.DX = body.X < player.X ? +1 : -1;
        body.DY = body.Y < player.Y ? +1 : -1;
        body.X = Add(body.X, body.DX);
        body.Y = Add(body.Y, body.DY);
        if (body.X < 32 || body.X > 496 || body.Y < 32 || body.Y > 336) phase = 6;
        --energy;
        if (energy < 10) {
          phase = 6;
          energy = 10;
        }
      }
      break;
    case 8:
      if (orb.State == 0) {
        orb.X = Add(body.X, 48);
        orb.Y = Add(body.Y, 32);
        orb.State = 1;
        orb.Frame = 4;
        orb.DY = 3;
      }
      break;
    case 9:
      energy = static_cast<uint8_t>(energy + 2);
      if (energy > 52) energy = 15;
      phase = 6;
      break;
    default:
      break;
  }

  for (int s = kFirstBullet; s <= kLastBullet; ++s) {
    TActorRec& b = actors[s];
    if (b.State == 0) continue;
    b.X = Add(b.X, b.DX);
    b.Y = Add(b.Y, b.DY);
    if (b.X < 16 || b.X > 608 || b.Y < 16 || b.Y > 448) b.State = 0;
  }
  orb.Y = Add(orb.Y, orb.DY);
  if (orb.Y > 400) orb.State = 0;

  if (body.X < 64 || body.X > 516) body.DX = Neg(body.DX);
  if (body.Y < 64 || body.Y > 392) body.DY = Neg(body.DY);
  if (body.Y < 64) body.Y = 72;
  if (body.Y > 336) body.Y = 334;
  if (body.X < 64) body.X = 72;
  if (body.X > 516) body.X = 504;

  if (phase > 5) {
    const int64_t d = Diff(player.Y, body.Y);
    if (d > -48 && d < 80) {
      energy = 50;
    } else if (phase == 10) {
      energy = 10;
      phase = 6;
    }
  }
  if (energy < 18 && phase < 5) phase = 5;
  if (energy > 49 && phase > 5 && phase != 10) phase = 10;
  return 0;
}

// The weapon deals 1, anything else 2; the hitter is used up and the energy drops as much.
TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec* actors, int32_t high, uint8_t hitter) {
  const uint8_t damage = hitter == 72 ? 1 : 2;
  if (TableReaches(actors, high, hitter)) actors[hitter].State = 0;
  if (TableReaches(actors, high, 2))
    actors[2].Extra = static_cast<uint8_t>(actors[2].Extra - damage);
  return damage;
}

// The thunder orb paralyses.
TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  if (!effectSlot || !reserved) return ecNone;
  return Effect(effectSlot, reserved, kOrb, ecParalysis);
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec*, int32_t, uint8_t) { return 0; }

TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  if (!reserved || !deadArg) return bdNone;
  return Death(reserved, deadArg, 16, bdEnding);
}
