// Boss 5, the gargoyle of stage 3, whose death clears the stage.
//
// Behaviour, one phase step at every tick 10 (the phase byte P runs 1..16, then 1 again; P 0
// only marks the fight's first call, which sets the body up: frame 0, DX +1, DY 0, P 1):
//   P 1..6   glide: flies sideways along the top of the room at 1 pixel a call, bouncing off
//            x 48 and 480, bobbing 1 pixel every fourth call (down for ticks 1..49, up for
//            50..99, 0), flapping (frames 0 and 1 change at ticks 25, 50, 75 and 0), and fires
//            aimed shots (three shots toward the player) at ticks 30 and 70.
//   P 7..9   stone: turns to stone (frame 3) and cannot be hurt; a fan of six shots at tick 50
//            of P 7; at tick 50 of P 8 two stone shards (slots 3 and 4, frame 4) burst out to
//            the left and right, fly up and fall back in an arc.
//   P 10..11 swoop: at its first call (tick 10 of P 10) it takes aim at the player, 2 pixels
//            a call on each axis (right or down when level), then dives (frame 2) until the
//            next step would leave the box 48..480 x 32..352, where it stops.
//   P 12..13 grounded: rests where the swoop ended (frame 1), open to hits.
//   P 14..16 climb: back up to y 48 at 1 pixel a call, flapping, aimed shots at tick 50; the
//            first call of P 14 turns its glide toward the middle of the room.
// Damage: 1 for the weapon, 2 for magic, nothing while it is stone (the body's frame 3 marks
// it). Its claws curse (the body's touch, code 3). Death: stage clear, DeadArg 3.
// Memory: the phase byte and the records of the body and the two shards.
#include "plugins/boss/boss_common.h"

using namespace bosscommon;

namespace {

constexpr int kShardLeft = 3, kShardRight = 4;
constexpr uint8_t kWingsUp = 0, kWingsDown = 1, kSwoop = 2, kStone = 3, kShard = 4;
constexpr int32_t kLeft = 48, kRight = 480, kTop = 32, kBottom = 352, kCruise = 48;

bool Flaps(uint16_t t) { return t == 25 || t == 50 || t == 75 || t == 0; }

void Flap(TActorRec& body) { body.Frame = body.Frame == kWingsUp ? kWingsDown : kWingsUp; }

bool Inside(int32_t x, int32_t y) { return x >= kLeft && x <= kRight && y >= kTop && y <= kBottom; }

void Glide(TActorRec& body, uint16_t t) {
  body.X = Add(body.X, body.DX);
  if (body.X < kLeft || body.X > kRight) {
    body.DX = body.X < kLeft ? +1 : -1;
    body.X = body.X < kLeft ? kLeft : kRight;
  }
  if (t % 4 == 0) body.Y = Add(body.Y, t >= 1 && t < 50 ? +1 : -1);
}

void BurstShard(TActorRec& shard, const TActorRec& body, int32_t dx) {
  shard.State = 1;
  shard.X = Add(body.X, 36);
  shard.Y = Add(body.Y, 40);
  shard.Frame = kShard;
  shard.DX = dx;
  shard.DY = -3;
}

// A shard flies on and falls a little faster every eighth call, up to 3 pixels a call.
void MoveShard(TActorRec& shard, uint16_t t) {
  if (shard.State == 0) return;
  shard.X = Add(shard.X, shard.DX);
  shard.Y = Add(shard.Y, shard.DY);
  if (t % 8 == 0 && shard.DY < 3) ++shard.DY;
  if (shard.X < 16 || shard.X > 600 || shard.Y < 16 || shard.Y > 440) shard.State = 0;
}

}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t, uint16_t) {
  if (!actors || !BeginMove(actors, high, kShardRight, bossPhase, shotCount, shotDY, shotDX))
    return 0;
  uint8_t& phase = *bossPhase;
  TActorRec& body = actors[2];
  const TActorRec& player = actors[0];
  const uint16_t t = bossTick;

  if (phase == 0) {
    // The slot's steps are whatever the room's enemy left there.
    body.Frame = kWingsUp;
    body.DX = +1;
    body.DY = 0;
    phase = 1;
  }
  if (t == 10) phase = phase >= 16 ? 1 : static_cast<uint8_t>(phase + 1);

  if (phase <= 6) {
    Glide(body, t);
    if (Flaps(t)) Flap(body);
    if (t == 30 || t == 70) AimedShots(actors, shotCount, shotDY, shotDX);
  } else if (phase <= 9) {
    body.Frame = kStone;
    if (phase == 7 && t == 50) RequestShotFan(shotCount, shotDY, shotDX, 5);
    if (phase == 8 && t == 50) {
      BurstShard(actors[kShardLeft], body, -2);
      BurstShard(actors[kShardRight], body, +2);
    }
  } else if (phase <= 11) {
    if (phase == 10 && t == 10) {
      body.DX = Diff(player.X, body.X) < 0 ? -2 : +2;
      body.DY = Diff(player.Y, body.Y) < 0 ? -2 : +2;
    }
    body.Frame = kSwoop;
    const int32_t x = Add(body.X, body.DX), y = Add(body.Y, body.DY);
    if (Inside(x, y)) {
      body.X = x;
      body.Y = y;
    } else {
      body.DX = 0;
      body.DY = 0;
    }
  } else if (phase <= 13) {
    body.Frame = kWingsDown;
  } else {
    if (phase == 14 && t == 10) {
      body.DX = body.X < (kLeft + kRight) / 2 ? +1 : -1;
      body.Frame = kWingsUp;
    }
    if (body.Y > kCruise) body.Y = Add(body.Y, -1);
    if (Flaps(t)) Flap(body);
    if (t == 50) AimedShots(actors, shotCount, shotDY, shotDX);
  }

  MoveShard(actors[kShardLeft], t);
  MoveShard(actors[kShardRight], t);
  if (body.X < kLeft) body.X = kLeft;
  if (body.X > kRight) body.X = kRight;
  if (body.Y < kTop) body.Y = kTop;
  if (body.Y > kBottom) body.Y = kBottom;
  return 0;
}

// Stone takes no harm; otherwise the weapon deals 1 and magic 2.
TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec* actors, int32_t high, uint8_t hitter) {
  if (TableReaches(actors, high, 2) && actors[2].Frame == kStone) return 0;
  return hitter == 72 ? 1 : 2;
}

// The gargoyle's claws curse.
TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  if (!effectSlot || !reserved) return ecNone;
  return Effect(effectSlot, reserved, 2, ecCurse);
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec*, int32_t, uint8_t) { return 0; }

// Stage 3 is cleared.
TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  if (!reserved || !deadArg) return bdNone;
  return Death(reserved, deadArg, 3, bdStageClear);
}
