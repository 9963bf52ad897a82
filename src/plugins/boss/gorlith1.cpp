// Boss 2, the last boss of stage 1: an armoured siege golem with a missile launcher.
//
// Its phase counts 0 to 19, one step at every tick 90 (every 100 calls). Phases 0 to 4 throw a
// fan of six shots at tick 50; phase 5 only raises its arms (frame 2); phases 6 to 14 lurch
// toward the target, 4 pixels on each axis at six ticks of the hundred; phases 15 to 19 fire a
// missile at tick 80 that flies straight up or down toward the own player. From phase 6 on the
// body shows frames 0, 2 and 3 by tick. Only the weapon hurts it (magic does nothing), its
// missile paralyses, and its death clears the stage.
#include "plugins/boss/boss_common.h"
#include "plugins/plugin_abi.h"

namespace {

constexpr int32_t kPlayer = 0, kBody = 2, kMissile = 3;
constexpr uint8_t kWeaponHitter = 72;
constexpr int32_t kLurch = 4, kMissileSpeed = 4;
constexpr int32_t kMissileOffsetX = 32, kMissileOffsetY = 24;
constexpr int32_t kMissileTop = 32, kMissileBottom = 432;
constexpr uint8_t kFrameMissileDown = 4, kFrameMissileUp = 5;
constexpr uint8_t kPhases = 20;
constexpr uint8_t kStage1 = 1;

bool LurchTick(uint16_t t) { return t == 60 || t == 70 || t == 75 || t == 85 || t == 88 || t == 95; }

}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t targetX, uint16_t targetY) {
  if (!bosscommon::BeginMove(actors, high, kMissile, bossPhase, shotCount, shotDY, shotDX))
    return 0;
  TActorRec& body = actors[kBody];
  TActorRec& missile = actors[kMissile];

  if (bossTick == 10 || bossTick == 30 || bossTick == 40) {
    if (*bossPhase > 5) body.Frame = static_cast<uint8_t>(bossTick / 10 - 1);
  } else if (bossTick == 50) {
    body.Frame = 2;
    if (*bossPhase < 5) bosscommon::RequestShotFan(shotCount, shotDY, shotDX, 5);
  } else if (LurchTick(bossTick)) {
    if (*bossPhase > 5 && *bossPhase < 15) {
      body.X += body.X < targetX ? kLurch : -kLurch;
      body.Y += body.Y < targetY ? kLurch : -kLurch;
    }
  } else if (bossTick == 80) {
    if (*bossPhase > 14 && missile.State == 0) {
      missile.State = 1;
      missile.X = body.X + kMissileOffsetX;
      missile.Y = body.Y + kMissileOffsetY;
      // The missile goes for the own player, not the target.
      if (body.Y > actors[kPlayer].Y) {
        missile.Frame = kFrameMissileUp;
        missile.DY = -kMissileSpeed;
      } else {
        missile.Frame = kFrameMissileDown;
        missile.DY = kMissileSpeed;
      }
    }
  } else if (bossTick == 90) {
    *bossPhase = static_cast<uint8_t>(*bossPhase + 1);
    if (*bossPhase == kPhases) *bossPhase = 0;
  }

  if (missile.State == 1) {
    missile.Y += missile.DY;
    if (missile.Y > kMissileBottom || missile.Y < kMissileTop) missile.State = 0;
  }
  return 0;
}

TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec*, int32_t, uint8_t hitter) {
  return hitter == kWeaponHitter ? 1 : 0;
}

TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  return bosscommon::Effect(effectSlot, reserved, kMissile, ecParalysis);
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec*, int32_t, uint8_t) { return 0; }

TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  return bosscommon::Death(reserved, deadArg, kStage1, bdStageClear);
}
