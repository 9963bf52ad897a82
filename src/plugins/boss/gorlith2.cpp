// Boss 3, the second boss of stage 1: a floating bomb tower with a crawler that guards the
// ground beneath it.
//
// Phases 0 to 2 slide the tower sideways (at ticks 10 and 15, turning at x 106 and 524), hop
// it up or down (ticks 20, 55, 65) and throw a fan of six shots (tick 30). Phase 3 drops a slow
// paralysing bomb straight down (tick 50); phase 5 drops a seeker bomb that falls and drifts
// toward the target (tick 40); phases 4 and 6 wait, after 6 it starts again. Whenever the
// target is less than 64 pixels below the tower at tick 90 it goes to phase 8, where the seeker
// starts on the target's row and flies sideways. The crawler keeps 136 pixels below the tower
// and hurts on touch. Every hit takes one life; its death drops item 3.
#include "plugins/boss/boss_common.h"
#include "plugins/plugin_abi.h"

namespace {

constexpr int32_t kBody = 2, kSeeker = 3, kBomb = 4, kCrawler = 5;
constexpr uint8_t kSeekPhase = 5, kLowPhase = 8, kBombPhase = 3, kLastPhase = 6;
constexpr int32_t kSlide = 4, kHop = 4;
constexpr int32_t kEdgeLeft = 106, kEdgeRight = 524;
constexpr int32_t kDropOffset = 24, kCrawlerBelow = 136, kNearBelow = 64;
constexpr int32_t kSeekerFall = 3, kBombFall = 2, kSeekerDrift = 2;
constexpr int32_t kFlightTop = 32, kFlightBottom = 432, kFlightLeft = 32, kFlightRight = 576;
constexpr uint8_t kFrameCrawler = 2, kFrameBomb = 3, kFrameSeeker = 4;
constexpr uint8_t kDropItem3 = 6;  // the dropped object's frame: item 3

void Fly(TActorRec& a) {
  if (a.State != 1) return;
  a.Y += a.DY;
  a.X += a.DX;
  if (a.Y < kFlightTop || a.Y > kFlightBottom || a.X < kFlightLeft || a.X > kFlightRight)
    a.State = 0;
}

}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t targetX, uint16_t targetY) {
  if (!bosscommon::BeginMove(actors, high, kCrawler, bossPhase, shotCount, shotDY, shotDX))
    return 0;
  TActorRec& body = actors[kBody];
  TActorRec& seeker = actors[kSeeker];
  TActorRec& bomb = actors[kBomb];
  TActorRec& crawler = actors[kCrawler];
  const int32_t tx = targetX, ty = targetY;

  switch (bossTick) {
    case 10:
    case 15:
      // The tower slides with whatever DX it holds; only the edges give it one.
      if (*bossPhase < 3) {
        body.X += body.DX;
        if (body.X < kEdgeLeft) body.DX = kSlide;
        if (body.X > kEdgeRight) body.DX = -kSlide;
      }
      break;
    case 20:
    case 55:
    case 65:
      if (*bossPhase < 3) {
        body.DY = body.DY < 0 ? kHop : -kHop;
        body.Y += body.DY;
      }
      break;
    case 30:
      if (*bossPhase < 3) bosscommon::RequestShotFan(shotCount, shotDY, shotDX, 5);
      break;
    case 40:
      if ((*bossPhase == kSeekPhase || *bossPhase == kLowPhase) && seeker.State == 0) {
        body.Frame = 1;
        seeker.State = 1;
        seeker.X = body.X + kDropOffset;
        seeker.Y = body.Y + kDropOffset;
        seeker.Frame = kFrameSeeker;
        if (*bossPhase == kLowPhase) {
          seeker.DY = 0;
          seeker.Y = ty;
        } else {
          seeker.DY = kSeekerFall;
        }
      }
      break;
    case 50:
      if (*bossPhase == kBombPhase && bomb.State == 0) {
        bomb.State = 1;
        bomb.X = body.X + kDropOffset;
        bomb.Y = body.Y + kDropOffset;
        bomb.Frame = kFrameBomb;
        bomb.DY = kBombFall;
        bomb.DX = 0;
      }
      break;
    case 90:
      if (ty - body.Y < kNearBelow) {
        *bossPhase = kLowPhase;
      } else {
        *bossPhase = static_cast<uint8_t>(*bossPhase + 1);
        if (*bossPhase > kLastPhase) {
          *bossPhase = 0;
          body.Frame = 0;
        }
      }
      break;
    default:
      break;
  }

  // The seeker is steered by where the target stands beside the tower, every call.
  if (seeker.State != 0) {
    const int32_t beside = tx - body.X;
    seeker.DX = beside < 8 ? -kSeekerDrift : beside > 64 ? kSeekerDrift : 0;
  }
  Fly(seeker);
  Fly(bomb);

  crawler.State = 1;
  crawler.Frame = kFrameCrawler;
  crawler.X = body.X;
  crawler.Y = body.Y + kCrawlerBelow;
  return 0;
}

TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec*, int32_t, uint8_t) { return 1; }

TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  return bosscommon::Effect(effectSlot, reserved, kBomb, ecParalysis);
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec*, int32_t, uint8_t) { return 0; }

TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  return bosscommon::Death(reserved, deadArg, kDropItem3, bdDropItem);
}
