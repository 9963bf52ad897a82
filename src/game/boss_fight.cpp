#include "game/boss_fight.h"

#include <algorithm>

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/magic_spell_hits.h"
#include "game/net_players.h"
#include "game/player_touch.h"
#include "game/screen_ending.h"
#include "game/stage_load.h"
#include "game/text_chat.h"
#include "media/geometry.h"
#include "media/sound.h"

namespace {

constexpr uint8_t kStillShot = 35, kAnimShotFirst = 19, kAnimShotLast = 24;
constexpr uint8_t kExplosionFirst = 44, kExplosionRestart = 39;
constexpr int kExplosionTicks = 300;
constexpr uint8_t kStageCleared = 255;  // Progress of a cleared stage
constexpr int kExpGaugeTop = 80;

void Spark(int slot, int32_t x, int32_t y) {
  TActorRec& s = Actor(slot);
  s.State = 1;
  s.X = x;
  s.Y = y;
  s.Frame = kSparkFrame;
  s.DX = 0;
}

// The own magic reaches the boss parts through the spells' hits (magic_spell_hits.h).
[[maybe_unused]] const bool kSpellsHitTheBoss = (BossHitHandler = CheckPlayerHitsBoss, true);

}  // namespace

// ---- The frame -----------------------------------------------------------------------------

void BossFrame() {
  if (Game().BossDying == 1) {
    BossDeathStep();
    return;
  }
  for (int p = actBossBody; p <= actEnemyLast; ++p) {
    const uint8_t slot = static_cast<uint8_t>(p);
    if (Actor(p).State != 0) CheckBossHitsPlayer(slot);
    CheckPlayerHitsBoss(slot, actWeapon);
    // In the home town the magic tests houses instead, so the bonus boss takes only the
    // weapon; the spells decide that.
    if (Game().BossDying == 0) SpellHitsEnemies(slot);
    // The death ends this frame's fight: a second hit would die again (Progress twice) and
    // a move would reset the exploding actors.
    if (Game().BossDying != 0) return;
    BossStep();
  }
}

void BossStep() {
  TGameState& g = Game();
  int target = actPlayer;
  if (g.EnemyController != g.MyPlayerNo && g.EnemyController < kMaxPlayers &&
      Actor(actNetPlayer + g.EnemyController).State == 1)
    target = actNetPlayer + g.EnemyController;

  g.BossTick = static_cast<uint16_t>(g.BossTick + 1 > 99 ? 0 : g.BossTick + 1);
  uint8_t count = 0, dy = 0, dx = 0;
  if (auto move = BossExport<BossMoveFn>("BossMove"))
    move(g.ActorTable, kActorHigh, &g.BossPhase, &count, &dy, &dx, g.BossTick,
         static_cast<uint16_t>(Actor(target).X), static_cast<uint16_t>(Actor(target).Y));

  if (count > 0) {
    for (int i = 0; i <= count; ++i) {
      if (dy == ShotFan) SpawnBossShotFan(static_cast<uint8_t>(i), dx);
      else SpawnBossShot(static_cast<uint8_t>(i), 0, dy, dx);
    }
  }
  MoveBossShots();
}

void SpawnBossShot(uint8_t Shot, uint8_t Animated, uint8_t DYIndex, uint8_t DXIndex) {
  // Only the three steps exist: a direction past them is no direction at all.
  if (DYIndex > 2 || DXIndex > 2) return;
  const int first = kBossShotFirst + Shot;
  const int last = std::min(first + 5, kBossShotLast);
  for (int s = first; s <= last; ++s) {
    TActorRec& shot = Actor(s);
    if (shot.State != 0) continue;
    shot.State = 1;
    shot.DY = ShotSteps[DYIndex];
    shot.DX = ShotSteps[DXIndex];
    shot.Frame = Animated != 0 ? kAnimShotFirst : kStillShot;
    shot.X = Actor(actBossBody).X;
    shot.Y = Actor(actBossBody).Y;
    return;
  }
}

void SpawnBossShotFan(uint8_t Shot, uint8_t Animated) {
  const uint8_t dy = Shot <= 2 ? 2 : 0;
  const uint8_t dx = (Shot == 0 || Shot == 3) ? 0 : (Shot == 1 || Shot == 4) ? 1 : 2;
  SpawnBossShot(Shot, Animated, dy, dx);
}

void MoveBossShots() {
  for (int s = kBossShotFirst; s <= kBossShotLast; ++s) {
    TActorRec& shot = Actor(s);
    if (shot.State == 0) continue;
    shot.X += shot.DX;
    shot.Y += shot.DY;
    if (shot.Frame < kStillShot) {
      shot.Frame = static_cast<uint8_t>(shot.Frame + 1);
      if (shot.Frame > kAnimShotLast) shot.Frame = kAnimShotFirst;
    }
    TouchPlayer(static_cast<uint8_t>(s), 0);
    if (shot.X < 24 || shot.X > 592 || shot.Y > 432 || shot.Y < 32) shot.State = 0;
  }
}

// ---- Touches and hits ----------------------------------------------------------------------

void CheckBossHitsPlayer(uint8_t BossSlot) {
  uint8_t effectSlot = 0, reserved = 0, effect = 0;
  if (auto from = BossExport<BossFromAttackFn>("BossFromAttack")) effect = from(&effectSlot, &reserved);

  TActorRec& me = Actor(actPlayer);
  const TActorRec& part = Actor(BossSlot);
  if (me.State != 1 || !HitWindow(me.X, part.X, me.Y, part.Y)) return;
  Spark(actPlayerSpark, me.X + 4, me.Y - 4);
  PlaySound(sndSword, psPlayOnce);
  TPlayerData& d = Game().PlayerData;
  d.Life = d.Life < 2 ? 0 : static_cast<uint8_t>(d.Life - 2);
  me.State = 2;
  // A guard above 80 gives no time at all, not a wrapped byte of nearly 256 frames.
  Game().InvulnerableTimer() = static_cast<uint8_t>(std::max(0, 80 - static_cast<int>(d.Guard)));
  if (BossSlot == effectSlot) {
    switch (effect) {
      case ecParalysis: d.Condition = 4; break;
      case ecHypnosis: d.Condition = 3; break;
      case ecCurse: d.Condition = 2; break;
      default: break;
    }
  }
}

void CheckPlayerHitsBoss(uint8_t BossSlot, uint8_t Hitter) {
  // A boss that already died this frame takes no further hit.
  if (Game().BossDying != 0 || Game().BossActive == 0) return;
  if (BossSlot >= kActorCount || Hitter >= kActorCount) return;
  const TActorRec& part = Actor(BossSlot);
  const TActorRec& hit = Actor(Hitter);
  if (part.State == 0 || hit.State == 0 || !HitWindow(part.X, hit.X, part.Y, hit.Y)) return;
  Actor(actWeapon).State = 0;
  Spark(actPartSpark + BossSlot, part.X + 8, part.Y - 4);
  if (BossSlot == actBossBody) CallBosstoAttack(Hitter);
  else CallZakotoAttack();
}

void CallZakotoAttack() {
  if (auto zako = BossExport<ZakotoAttackFn>("ZakotoAttack")) zako(Game().ActorTable, kActorHigh, 0);
}

void CallBosstoAttack(uint8_t Hitter) {
  int32_t d = 0;
  if (auto to = BossExport<BosstoAttackFn>("BosstoAttack")) d = to(Game().ActorTable, kActorHigh, Hitter);
  // The answer is 32 bits: nothing (or less) hurts nothing, and whatever reaches the life,
  // or the byte's top, is the whole life.
  uint8_t damage = 0;
  if (d > 0) damage = (d > 254 || d >= Game().BossLife) ? 255 : static_cast<uint8_t>(d);
  DamageBoss(damage);
  if (Game().BossLife > 0) SendStageState(Game().BossLife, Game().Area);
}

void DamageBoss(uint8_t Damage) {
  TGameState& g = Game();
  if (Damage == 0 || g.BossDying != 0) return;
  PlaySound(sndSword, psPlayOnce);
  if (Damage != 255 && Damage < g.BossLife) {
    g.BossLife = static_cast<uint8_t>(g.BossLife - Damage);
    return;
  }
  BossDefeated(0);
  if (g.Progress() != kStageCleared) SendStageState(255, g.Area);
}

// ---- Death ---------------------------------------------------------------------------------

void BossDefeated(uint8_t Remote) {
  TGameState& g = Game();
  // A boss dies once: a second report of its death (a late hit, a peer's message) would
  // raise Progress again and skip the stage's next boss.
  if (g.BossDying != 0) return;
  g.BossLife = 0;
  g.BossTick = 0;
  PlaySound(sndSoundB, psPlayOnce);
  for (int s = actBossBody; s <= actEnemyLast; ++s) {
    Actor(s).State = kBossExploding;
    Actor(s).Frame = kExplosionFirst;
  }
  g.BossDying = 1;
  if (Remote != 0) return;

  Actor(actBossBody).Extra = 0;
  uint8_t reserved = 0, arg = 0, code = bdNone;
  if (auto dead = BossExport<BossDeadFn>("BossDead")) code = dead(&reserved, &arg);
  g.Progress() = static_cast<uint8_t>(g.Progress() + 1);
  if (code != bdNone) {
    if (code == bdStageClear) SendStageState(250, g.Area);
    ApplyBossDeadResult(code, arg);
  }
}

void ApplyBossDeadResult(uint8_t DeadCode, uint8_t DeadArg) {
  TGameState& g = Game();
  switch (DeadCode) {
    case bdStageClear: {
      AddChatLine("Stage Clear...Back to HomeTown", 0, 0);
      if (g.Area != 0) g.Progress() = kStageCleared;
      uint16_t& bits = g.PlayerData.StageBits;
      if (g.StandAlone == 1) {
        // Stage n counts as cleared with bit n + 1, which the stage select reads; the
        // bonus boss, fought in the home town, clears no stage.
        if (g.Area != 0 && DeadArg + 1 < 16) bits = static_cast<uint16_t>(bits | (1u << (DeadArg + 1)));
      } else {
        bits = static_cast<uint16_t>(bits + 1);  // a count of cleared stages
        if (g.MyPlayerNo == 0) {
          if (bits >= 1 && bits <= 3) g.PlayerData.NextStage = g.StageList[bits - 1];
          SendStageState(254, g.PlayerData.NextStage);
        }
      }
      break;
    }
    case bdDropItem: {
      TActorRec& drop = Actor(actRoomObject);
      drop.X = kBossDropX;
      drop.Y = kBossDropY;
      drop.State = kDropState;
      drop.Frame = DeadArg;
      drop.DX = 2;
      // The pick-up reads DY and Extra as the item's stone mask and herb cost: an earlier
      // drop's values would come with it.
      drop.DY = 0;
      drop.Extra = 0;
      Actor(actBossBody).X = kBossDropX;
      Actor(actBossBody).Y = kBossDropY;
      break;
    }
    case bdEnding:
      g.EndingPending = 255;
      break;
    default:
      break;
  }
}

void BossDeathStep() {
  TGameState& g = Game();
  if (Actor(actBossBody).State < kBossExplosionOver) {
    BossExplosionStep();
    return;
  }
  for (int s = actBossBody; s <= actExplosionClearLast; ++s) Actor(s).State = 0;
  g.PlayerData.ExpGauge =
      static_cast<uint8_t>(std::min(kExpGaugeTop, g.PlayerData.ExpGauge + 10 * g.Progress()));
  EndBoss();
  if (g.EndingPending == 255) StartEnding();
}

void BossExplosionStep() {
  TGameState& g = Game();
  for (int s = actBossPart; s <= actEnemyLast; ++s) {
    TActorRec& spark = Actor(s);
    spark.Frame = static_cast<uint8_t>(spark.Frame - 1);
    if (spark.Frame == kExplosionRestart) {
      spark.Frame = kExplosionFirst;
      spark.State = kBossExploding;
      spark.X = static_cast<int32_t>(16 + Random(576));
      spark.Y = static_cast<int32_t>(16 + Random(416));
      ++g.BossTick;
    }
  }
  if (g.BossTick > kExplosionTicks) {
    TActorRec& body = Actor(actBossBody);
    if (body.State == kBossReturning) {
      body.State = 1;
      body.Frame = 0;
      for (int s = actBossPart; s <= actMagic; ++s) Actor(s).State = 0;
      g.BossTick = 0;
      g.BossDying = 0;  // the fight goes on; the explosion would otherwise never end
    } else if (body.State == kBossExploding) {
      body.State = kBossExplosionOver;
      g.BossTick = 0;
    }
  }
}

void EndBoss() {
  TGameState& g = Game();
  ReleaseBossLibrary();
  Actor(actBossBody).State = 0;
  g.BossActive = 0;
  g.BossDying = 0;
  g.BossTick = 0;
  LoadStage(1);
}
