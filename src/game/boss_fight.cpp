#include "game/boss_fight.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "game/chat.h"
#include "game/combat.h"
#include "game/ending.h"
#include "game/game_form.h"
#include "game/game_state.h"
#include "game/inventory.h"
#include "game/network.h"
#include "game/spells.h"
#include "game/stages.h"
#include "media/geometry.h"
#include "platform/app/error.h"
#include "platform/app/message_box.h"
#include "platform/files/files.h"
#include "platform/module/module.h"

namespace {

constexpr int kSoundHit = 0;       // a touch or a hit
constexpr int kSoundBoom = 3;      // the boss blows up
constexpr int kSoundMusic = 8;     // the wave music slot
constexpr int kPlayOnce = 1, kPlayLooped = -1;

constexpr int kBody = 2, kFirstPart = 3, kLastPart = 8;
constexpr int kSparkAtPlayer = 33;
constexpr uint8_t kSparkFrame = 3;
constexpr uint8_t kStillShot = 35, kAnimShotFirst = 19, kAnimShotLast = 24;
constexpr uint8_t kExplosionFirst = 44, kExplosionRestart = 39;
constexpr int kExplosionTicks = 300;
constexpr uint8_t kBonusBossItem = 32, kBonusBoss = 6;
constexpr uint8_t kStageCleared = 255;  // Progress of a cleared stage
constexpr int kExpGaugeTop = 80;

TActorRec& A(int slot) { return Game().ActorTable[slot]; }

// Exports are looked up afresh at every call; a missing one is not called.
template <typename Fn>
Fn BossExport(const char* name) {
  return Game().BossModule ? plat::GetProc<Fn>(Game().BossModule, name) : nullptr;
}

void Spark(int slot, int32_t x, int32_t y) {
  TActorRec& s = A(slot);
  s.State = 1;
  s.X = x;
  s.Y = y;
  s.Frame = kSparkFrame;
  s.DX = 0;
}

// The boss file's fields as read, before any of them is kept.
struct BossFile {
  std::vector<TEnemyRect> rects;
  uint8_t life = 0;
  uint8_t kept[10] = {};
};

BossFile ReadBossFile(const std::string& name) {
  const std::string shown = "Data/" + name;
  if (!plat::IsSafeName(name)) throw EGameError("\"" + name + "\" is not a usable data file name");
  const auto path = plat::GamePath({"Data", name});
  std::vector<uint8_t> bytes;
  if (!plat::FileExists(path) || !plat::ReadFileWhole(path, bytes))
    throw EGameError("Cannot open file \"" + shown + "\"");
  if (bytes.empty()) throw EGameError(shown + ": the file ends inside the rectangle count");
  const size_t count = bytes[0];
  // The rectangles go into the sprite table the enemy file also fills; more than it holds
  // would be drawn from past its end.
  if (count > static_cast<size_t>(kMaxEnemyRects))
    throw EGameError(shown + ": the rectangle count " + std::to_string(count) + " is above " +
                     std::to_string(kMaxEnemyRects));
  const size_t need = 20 + 4 * count;
  if (bytes.size() < need)
    throw EGameError(shown + ": the file ends after " + std::to_string(bytes.size()) + " of its " +
                     std::to_string(need) + " bytes");
  BossFile f;
  for (size_t k = 0; k < count; ++k) {
    const uint8_t* r = &bytes[1 + 4 * k];
    f.rects.push_back({r[0], r[1], r[2], r[3]});
  }
  const size_t at = 1 + 4 * count;
  f.life = bytes[at];
  f.kept[0] = bytes[at + 1];
  f.kept[1] = bytes[at + 2];
  std::copy(&bytes[at + 11], &bytes[at + 19], &f.kept[2]);  // eight skipped, eight kept
  return f;
}

void KeepBossFile(const BossFile& f) {
  TGameState& g = Game();
  for (size_t k = 0; k < f.rects.size(); ++k) g.EnemyRects[k] = f.rects[k];
  g.BossLife = f.life;
  std::copy(std::begin(f.kept), std::end(f.kept), g.BossFileKept);
}

// Holds a library until the fight takes it over.
struct HeldLibrary {
  plat::ModuleHandle module = nullptr;
  ~HeldLibrary() {
    if (module) plat::FreeLibrary(module);
  }
  plat::ModuleHandle release() { return std::exchange(module, nullptr); }
};

void ShowStartError(const std::string& text) {
  if (Form2) Form2->ShowError(text);
  else plat::ShowMessageBox(text, "", plat::MessageKind::Error);
}

}  // namespace

// ---- Start ---------------------------------------------------------------------------------

void LoadBossFile(const std::string& Name) { KeepBossFile(ReadBossFile(Name)); }

void StartBoss(uint8_t BossNumber) {
  // Everything the fight needs is fetched before anything of the room changes: a boss file
  // or library that is not there leaves the room as it was, playable, with the error shown.
  BossFile file;
  HeldLibrary library;
  try {
    file = ReadBossFile("Boss" + std::to_string(BossNumber) + ".dat");
    const std::string path = "Lib/GORLITH" + std::to_string(BossNumber - 1) + ".erg";
    library.module = plat::LoadLibrary(path);
    if (!library.module) throw EGameError("Unable to load library " + path);
    if (Form2) Form2->LoadLibraryBitmap(library.module, "Bossg");
  } catch (const std::exception& e) {
    ShowStartError(e.what());
    return;
  }

  TGameState& g = Game();
  ReleaseBossLibrary();  // never two libraries at once
  for (int s = kBossShotFirst; s <= kBossShotLast; ++s) A(s).State = 0;
  g.BossActive = 1;
  g.BossDying = 0;
  g.BossTick = 0;
  g.BossPhase = 0;
  g.EndingPending = 0;
  TActorRec& body = A(kBody);
  body.X = 200;
  body.Y = 32;
  body.State = 1;
  body.Frame = 1;
  body.Extra = 0;  // DX and DY stay as the slot's last user left them
  for (int s = kFirstPart; s <= kLastPart; ++s) A(s).State = 0;
  KeepBossFile(file);
  g.BossModule = library.release();
}

void CheckBonusBoss() {
  uint8_t slot = 0;
  if (!FindItem(slot, fiItem, kBonusBossItem)) return;
  PlayMusic("bgm3");
  StartBoss(kBonusBoss);
  PlaySound(kSoundMusic, kPlayLooped);
}

// ---- The frame -----------------------------------------------------------------------------

void BossFrame() {
  if (Game().BossDying == 1) {
    BossDeathStep();
    return;
  }
  for (int p = kBody; p <= kLastPart; ++p) {
    const uint8_t slot = static_cast<uint8_t>(p);
    if (A(p).State != 0) CheckBossHitsPlayer(slot);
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
      A(actNetPlayer + g.EnemyController).State == 1)
    target = actNetPlayer + g.EnemyController;

  g.BossTick = static_cast<uint16_t>(g.BossTick + 1 > 99 ? 0 : g.BossTick + 1);
  uint8_t count = 0, dy = 0, dx = 0;
  if (auto move = BossExport<BossMoveFn>("BossMove"))
    move(g.ActorTable, kActorHigh, &g.BossPhase, &count, &dy, &dx, g.BossTick,
         static_cast<uint16_t>(A(target).X), static_cast<uint16_t>(A(target).Y));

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
    TActorRec& shot = A(s);
    if (shot.State != 0) continue;
    shot.State = 1;
    shot.DY = ShotSteps[DYIndex];
    shot.DX = ShotSteps[DXIndex];
    shot.Frame = Animated != 0 ? kAnimShotFirst : kStillShot;
    shot.X = A(kBody).X;
    shot.Y = A(kBody).Y;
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
    TActorRec& shot = A(s);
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

  TActorRec& me = A(actPlayer);
  const TActorRec& part = A(BossSlot);
  if (me.State != 1 || !HitWindow(me.X, part.X, me.Y, part.Y)) return;
  Spark(kSparkAtPlayer, me.X + 4, me.Y - 4);
  PlaySound(kSoundHit, kPlayOnce);
  TPlayerData& d = Game().PlayerData;
  d.Life = d.Life < 2 ? 0 : static_cast<uint8_t>(d.Life - 2);
  me.State = 2;
  // A guard above 80 gives no time at all, not a wrapped byte of nearly 256 frames.
  Game().GameFlags[2] = static_cast<uint8_t>(std::max(0, 80 - static_cast<int>(d.Guard)));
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
  const TActorRec& part = A(BossSlot);
  const TActorRec& hit = A(Hitter);
  if (part.State == 0 || hit.State == 0 || !HitWindow(part.X, hit.X, part.Y, hit.Y)) return;
  A(actWeapon).State = 0;
  Spark(32 + BossSlot, part.X + 8, part.Y - 4);
  if (BossSlot == kBody) CallBosstoAttack(Hitter);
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
  PlaySound(kSoundHit, kPlayOnce);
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
  g.BossLife = 0;
  g.BossTick = 0;
  PlaySound(kSoundBoom, kPlayOnce);
  for (int s = kBody; s <= kLastPart; ++s) {
    A(s).State = kBossExploding;
    A(s).Frame = kExplosionFirst;
  }
  g.BossDying = 1;
  if (Remote != 0) return;

  A(kBody).Extra = 0;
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
      TActorRec& drop = A(kBossDropSlot);
      drop.X = kBossDropX;
      drop.Y = kBossDropY;
      drop.State = 7;
      drop.Frame = DeadArg;
      drop.DX = 2;
      // The pick-up reads DY and Extra as the item's stone mask and herb cost: an earlier
      // drop's values would come with it.
      drop.DY = 0;
      drop.Extra = 0;
      A(kBody).X = kBossDropX;
      A(kBody).Y = kBossDropY;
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
  if (A(kBody).State < kBossExplosionOver) {
    BossExplosionStep();
    return;
  }
  for (int s = 2; s <= 83; ++s) A(s).State = 0;
  g.PlayerData.ExpGauge =
      static_cast<uint8_t>(std::min(kExpGaugeTop, g.PlayerData.ExpGauge + 10 * g.Progress()));
  EndBoss();
  if (g.EndingPending == 255) StartEnding();
}

void BossExplosionStep() {
  TGameState& g = Game();
  for (int s = kFirstPart; s <= kLastPart; ++s) {
    TActorRec& spark = A(s);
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
    TActorRec& body = A(kBody);
    if (body.State == kBossReturning) {
      body.State = 1;
      body.Frame = 0;
      for (int s = kFirstPart; s <= 9; ++s) A(s).State = 0;
      g.BossTick = 0;
      g.BossDying = 0;  // the fight goes on; the explosion would otherwise never end
    } else if (body.State == kBossExploding) {
      body.State = kBossExplosionOver;
      g.BossTick = 0;
    }
  }
}

void ReleaseBossLibrary() {
  if (Game().BossModule) plat::FreeLibrary(Game().BossModule);
  Game().BossModule = nullptr;
}

void EndBoss() {
  TGameState& g = Game();
  ReleaseBossLibrary();
  A(kBody).State = 0;
  g.BossActive = 0;
  g.BossDying = 0;
  g.BossTick = 0;
  LoadStage(1);
}
