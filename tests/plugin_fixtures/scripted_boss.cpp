// A boss for the host's tests, built beside them and never into the game folder. It does
// what the test writes into the two actor records the game leaves alone in play (1 and
// 138), so the host can be driven through answers no delivered boss gives:
//   A[138].Frame, DX, DY    ShotCount, ShotDY, ShotDX of every BossMove
//   A[138].Y                BosstoAttack's answer (32 bits, signed)
//   A[138].State = 1        BossMove puts A[5] back on the body, as Gorlith2 does
// and what it saw:
//   A[1].X                  BossMove calls
//   A[1].Y, A[1].Frame      the last tick and phase handed to BossMove
//   A[1].DY, A[1].DX        BossMove calls made before the last BosstoAttack and the last
//                           ZakotoAttack (-1 before the first)
// BossFromAttack answers paralysis for slot 3.
#include "plugins/plugin_abi.h"

namespace {
constexpr int kScript = 138, kLog = 1;
}  // namespace

TAMRISK_PLUGIN_EXPORT int32_t BossMove(TActorRec* actors, int32_t high, uint8_t* bossPhase,
                                       uint8_t* shotCount, uint8_t* shotDY, uint8_t* shotDX,
                                       uint16_t bossTick, uint16_t, uint16_t) {
  if (!actors || high < kScript) return 0;
  const TActorRec& script = actors[kScript];
  TActorRec& log = actors[kLog];
  ++log.X;
  log.Y = bossTick;
  log.Frame = *bossPhase;
  *shotCount = script.Frame;
  *shotDY = static_cast<uint8_t>(script.DX);
  *shotDX = static_cast<uint8_t>(script.DY);
  if (script.State == 1) {
    actors[5].State = 1;
    actors[5].Frame = 2;
    actors[5].X = actors[2].X;
    actors[5].Y = actors[2].Y + 136;
  }
  return 0;
}

TAMRISK_PLUGIN_EXPORT int32_t BosstoAttack(TActorRec* actors, int32_t high, uint8_t) {
  if (!actors || high < kScript) return 0;
  actors[kLog].DY = actors[kLog].X;
  return actors[kScript].Y;
}

TAMRISK_PLUGIN_EXPORT uint8_t BossFromAttack(uint8_t* effectSlot, uint8_t* reserved) {
  *effectSlot = 3;
  *reserved = 0;
  return ecParalysis;
}

TAMRISK_PLUGIN_EXPORT uint8_t ZakotoAttack(TActorRec* actors, int32_t high, uint8_t) {
  if (actors && high >= kScript) actors[kLog].DX = actors[kLog].X;
  return 0;
}

// BossDead sees no table, so it cannot be scripted: the death yields nothing. The
// outcomes come from the delivered bosses.
TAMRISK_PLUGIN_EXPORT uint8_t BossDead(uint8_t* reserved, uint8_t* deadArg) {
  *reserved = 0;
  *deadArg = 0;
  return bdNone;
}
