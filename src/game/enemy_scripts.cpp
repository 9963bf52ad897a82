/*
 * Runs the room enemies as small script interpreters. SpawnScreenEnemies copies each kind's bytes
 * from the loaded enemy file into the slot's stats. UpdateEnemies then takes each slot through
 * hits, touch, shots and one script step, where the code picked by pattern and step either moves
 * the actor directly or calls a behaviour. The behaviours keep their state in the actor's DX and
 * DY and in the stats, while the orbit angle, teleport counter, respawn timer and script step are
 * shared by the whole screen. The step may advance only after the last slot, or the enemies would
 * fall out of lockstep.
 */
#include "game/enemy_scripts.h"

#include <cmath>
#include <numbers>

#include "game/enemy_shots.h"
#include "game/fight_combat.h"
#include "game/magic_spell_hits.h"
#include "game/player_touch.h"
#include "game/view_sprite_tables.h"
#include "media/geometry.h"

namespace {

// A kind of the current enemy file (1-based), or nullptr when the file has no such kind.
const TEnemyKind* EnemyKind(int kind) {
  if (kind < 1 || kind > Game().EnemyKindCount || kind > kMaxEnemyKinds) return nullptr;
  return &Game().EnemyKinds[kind - 1];
}

// A kind whose four facing cells (BaseFrame .. BaseFrame + 3) lie in the file's rectangles.
bool KindCanShow(const TEnemyKind& k) { return int{k.Bytes[6]} + 3 < Game().EnemyRectCount; }

// The bytes are not in field order: Special is byte 7, after Param, Pattern and BaseFrame.
// FreezeTime is not part of the file's record and stays untouched here.
void FillStats(TEnemyStats& s, const TEnemyKind& k) {
  s.Vitality = k.Bytes[0];
  s.Power = k.Bytes[1];
  s.Armor = k.Bytes[2];
  s.Trait = k.Bytes[3];
  s.Special = k.Bytes[7];
  s.Param = k.Bytes[4];
  s.Pattern = k.Bytes[5];
  s.BaseFrame = k.Bytes[6];
}

// The code of the current step of the slot's pattern, or -1 when the pattern or the step
// lies beyond the scripts the enemy file holds.
int ScriptCode(const TEnemyStats& s) {
  const int step = Game().ScriptStep;
  if (step > 9 || s.Pattern >= Game().EnemyScriptCount || s.Pattern >= kMaxScripts) return -1;
  // Ten codes per pattern lie end to end, so pattern 3 at step 4 reads entry 34.
  return Game().EnemyScripts[s.Pattern * 10 + step];
}

}  // namespace

uint8_t EnemyTraitOfSlot(uint8_t Slot) {
  const TEnemyStats* s = EnemyStatsOf(Slot);
  return s ? s->Trait : 0;
}

void SpawnScreenEnemies(uint8_t Room0) {
  if (Room0 >= kMaxRooms) return;
  TGameState& g = Game();
  for (int i = 0; i < 7; ++i) {
    TActorRec& a = g.ActorTable[actEnemy + i];
    const TEnemyKind* kind = EnemyKind(g.RoomEnemyLists[Room0][i]);
    // No kind here, a kind the file does not hold, or one whose pictures lie beyond the
    // rectangle table: the slot stays empty.
    if (!kind || !KindCanShow(*kind)) {
      a.State = 0;
      continue;
    }
    a.State = 1;
    a.Frame = kind->Bytes[6];
    a.X = 16 + static_cast<int32_t>(Random(608));
    a.Y = 16 + static_cast<int32_t>(Random(416));
    a.DX = 4;
    TEnemyStats& s = g.EnemyStats[i];
    FillStats(s, *kind);
    s.FreezeTime = 0;
    g.RespawnTimer = 5;
  }
}

void UpdateEnemies() {
  TGameState& g = Game();
  for (uint8_t i = actEnemy; i <= actEnemyLast; ++i) {
    HitActor(i, actWeapon, 1);
    SpellHitsEnemies(i);
    // The weapon and spell tests come first and may change State, so it is read again here before
    // the touch.
    if (g.ActorTable[i].State != 0) TouchPlayer(i, 0);
    EnemyShotStep(i);
    TEnemyStats& s = g.EnemyStats[i - actEnemy];
    // A frozen enemy skips only its script; it can still be hit, touch the player and run its shot
    // step.
    if (s.FreezeTime == 0) EnemyScriptStep(i);
    else --s.FreezeTime;
    if (g.DarkStage == 1) AuraTouchEnemy(i);
  }
  g.ScriptStep = g.ScriptStep >= 9 ? 0 : static_cast<uint8_t>(g.ScriptStep + 1);
}

void EnemyScriptStep(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& a = Actor(Slot);
  TEnemyStats& s = *EnemyStatsOf(Slot);
  // Stays -1 unless the enemy is in State 1, so the wall test further down is skipped for the
  // other states.
  int code = -1;
  if (a.State == 1) {
    code = ScriptCode(s);
    // Even a code that does nothing turns the picture to the last DX and DY. Codes 15, 16 and 20
    // choose Frame themselves and clear this, or EnemyFacing would overwrite their choice.
    bool facing = code >= 0;
    switch (code) {
      case 1: a.Y -= 4; a.DY = -4; break;
      case 2: {
        const TActorRec& t = EnemyTarget();
        // Level with the target counts as past it: at equal X the step is -4, so the enemy keeps
        // moving about the target instead of resting on it.
        a.DX = a.X < t.X ? 4 : -4;
        a.DY = a.Y < t.Y ? 4 : -4;
        a.X += a.DX;
        a.Y += a.DY;
        break;
      }
      case 3: a.X += 4; a.DX = -4; break;
      case 4:
        switch (Random(4)) {
          case 0: a.X += 4; a.DX = 4; a.DY = 0; break;
          case 1: a.Y += 4; a.DY = 4; a.DX = 0; break;
          case 2: a.X -= 4; a.DX = -4; a.DY = 0; break;
          default: a.Y -= 4; a.DY = -4; a.DX = 0; break;
        }
        break;
      case 5: a.Y += 4; a.DY = 4; break;
      case 6: EnemyShoot(Slot); break;
      case 7: a.X -= 4; a.DX = 4; break;
      case 8: EnemyOrbit(Slot); break;
      case 9: EnemyTeleport(Slot); break;
      case 10: EnemyDropAttack(Slot); break;
      case 11: EnemySpawnChild(Slot); break;
      case 12: EnemyCharge(Slot); break;
      case 15: EnemyAnimate(Slot, 0); facing = false; break;
      case 16: EnemyAnimate(Slot, 1); facing = false; break;
      case 20: a.Frame = s.BaseFrame; facing = false; break;
      default: break;  // 0, 13, 14, 17..19 and 21..255 do nothing
    }
    if (facing) EnemyFacing(Slot, a.DX, a.DY);
  } else if (a.State == 9) {
    EnemyRespawnTick(Slot);
  }
  switch (code) {
    case 1: case 2: case 3: case 4: case 5: case 7:
      EnemyMoveWithWalls(Slot);
      break;
    default:
      break;
  }
  // Must come before the wrap below: at X 12 a Trait 8 enemy vanishes here, whereas wrapped to 572
  // first it would pass the test and live on.
  if (s.Trait == 8 && (a.Y < 24 || a.Y > 416 || a.X < 16 || a.X > 574)) a.State = 0;
  if (a.Y < 16) a.Y = 408;
  else if (a.Y > 414) a.Y = 20;
  if (a.X < 16) a.X = 572;
  else if (a.X > 574) a.X = 20;
}

void EnemyFacing(uint8_t Slot, int32_t DX, int32_t DY) {
  if (!EnemyStatsOf(Slot)) return;
  TEnemyStats& s = *EnemyStatsOf(Slot);
  // Cells run up, right, left, down from BaseFrame. A vertical step outranks a horizontal one, so
  // DX 4 with DY -4 shows cell 0; no movement at all shows cell 2.
  int f = DX > 0 ? 1 : 2;
  if (DY > 0) f = 3;
  else if (DY < 0) f = 0;
  Actor(Slot).Frame = static_cast<uint8_t>(s.BaseFrame + f);
}

void EnemyMoveWithWalls(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& a = Actor(Slot);
  const TEnemyStats& s = *EnemyStatsOf(Slot);
  if (s.Trait == 3) return;
  const int room0 = CurrentRoomIndex();
  const int col = (a.X - 8) / 16, row = (a.Y - 8) / 16;
  if (room0 < 0 || col < 0 || col >= kRoomColumns || row < 0 || row >= kRoomRows) return;
  const uint8_t cell = Game().RoomBuffer[RoomCellIndex(room0, col, row)];
  // The script has already moved the enemy, so a wall adds a second step instead of blocking: code
  // 5 from Y 200 gives 204, and in a wall 208. Cell code 2 counts as deadly only when it is not
  // above WallLimit.
  if (cell > Game().WallLimit) {
    a.X += a.DX;
    a.Y += a.DY;
  } else if (cell == 2 && a.State == 1) {
    a.State = 3;
    a.Frame = 11;
  }
}

void EnemyOrbit(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TGameState& g = Game();
  TActorRec& a = Actor(Slot);
  // One turn takes 32 calls, but the angle is shared, so two orbiting enemies turn it twice as
  // fast.
  g.OrbitAngle += std::numbers::pi_v<long double> / 16;
  if (g.OrbitAngle > 2 * std::numbers::pi_v<long double>) g.OrbitAngle = 0;
  // The radius grows with the slot, from 64 in slot 2 to 256 in slot 8, which keeps orbiting
  // enemies on separate rings.
  const long double r = 32.0L * Slot;
  const long double c = std::cos(g.OrbitAngle), s = std::sin(g.OrbitAngle);
  a.X = static_cast<int32_t>(std::trunc(c * r + 232));
  a.Y = static_cast<int32_t>(std::trunc(s * r + 248));
  // These only steer the facing, since X and Y are set outright. The sine part truncates to 0
  // below one half, which lets the left or right cell show there.
  a.DX = static_cast<int32_t>(std::trunc(c * 2));
  a.DY = static_cast<int32_t>(std::trunc(s * 2));
}

void EnemyTeleport(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  uint8_t& calls = Game().TeleportCalls();  // shared with the paralysis countdown
  ++calls;
  // From a counter of 0, six calls only count and the seventh jumps.
  if (calls <= 6) return;
  calls = 0;
  TActorRec& a = Actor(Slot);
  a.X = 16 + static_cast<int32_t>(Random(624));
  a.Y = 16 + static_cast<int32_t>(Random(432));
  a.DX = a.DY = Random(2) == 0 ? 4 : -4;
}

void EnemyDropAttack(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& a = Actor(Slot);
  TEnemyStats& s = *EnemyStatsOf(Slot);
  // DY doubles as the phase: 0 patrols sideways, 4 falls, -4 climbs back. Trait 3, which
  // EnemyMoveWithWalls exempts from walls, is dropped for the dive and restored once Y is under
  // 48.
  if (a.DY != 0) {
    s.Trait = 0;
    a.Y += a.DY;
    if (a.Y > 408) a.DY = -4;
    if (a.Y < 48) {
      a.DY = 0;
      a.DX = 4;
      s.Trait = 3;
    }
  } else {
    a.X += a.DX;
    if (a.X < 48) a.DX = 4;
    if (a.X > 568) a.DX = -4;
    const int32_t d = a.X - Actor(actPlayer).X;  // the own player, on every machine
    a.DY = (d > -8 && d < 8) ? 4 : 0;
  }
}

void EnemySpawnChild(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TGameState& g = Game();
  // Param counts kinds from 0 and EnemyKind from 1, so Param 2 spawns kind 3.
  const TEnemyKind* kind = EnemyKind(EnemyStatsOf(Slot)->Param + 1);
  if (!kind || !KindCanShow(*kind)) return;
  // The search runs from the last slot down, and a full screen spawns nothing. A child in a higher
  // slot than its parent is still updated in the same frame.
  for (uint8_t c = actEnemyLast; c >= actEnemy; --c) {
    TActorRec& child = g.ActorTable[c];
    if (child.State != 0) continue;
    const TActorRec& parent = Actor(Slot);
    child.X = parent.X;
    child.Y = parent.Y;
    child.State = 1;
    child.Frame = kind->Bytes[6];
    TEnemyStats& s = *EnemyStatsOf(c);
    FillStats(s, *kind);
    s.Special = 0;  // a child leaves no treasure
    return;
  }
}

void EnemyAnimate(uint8_t Slot, uint8_t Mode) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& a = Actor(Slot);
  const TEnemyStats& s = *EnemyStatsOf(Slot);
  if (Mode == 0) {
    a.Frame = a.Frame == s.BaseFrame ? static_cast<uint8_t>(s.BaseFrame + 1) : s.BaseFrame;
  } else {
    ++a.Frame;
    if (a.Frame > s.BaseFrame + 3) a.Frame = s.BaseFrame;
  }
}

void EnemyCharge(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TActorRec& a = Actor(Slot);
  TEnemyStats& s = *EnemyStatsOf(Slot);
  // Param serves as an "aimed" flag: the direction is taken from the target once and then kept, so
  // the charge does not follow a target that moves away.
  if (s.Param == 0) {
    a.DX = a.X < EnemyTarget().X ? 4 : -4;
    s.Param = 1;
  }
  a.X += a.DX;
  // Ends the charge before EnemyScriptStep can wrap X to the other side: 568 moves to 572 and goes
  // on, the next step to 576 empties the slot.
  if (a.X < 16 || a.X > 572) a.State = 0;
}

void EnemyRespawnTick(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  TGameState& g = Game();
  --g.RespawnTimer;
  // Frame drops by one on every fifth tick until it reaches 39. A lone enemy starting at Frame 42
  // is back after 15 ticks; several reviving together share the timer and use it up faster.
  if (g.RespawnTimer >= 1) return;
  TActorRec& a = Actor(Slot);
  --a.Frame;
  if (a.Frame == 39) {
    a.Frame = EnemyStatsOf(Slot)->BaseFrame;
    a.State = 1;
  }
  g.RespawnTimer = 5;
}

// Called after the script step, so the mark in Extra matches where the enemy ends the frame, and
// it is worked out afresh each time.
void AuraTouchEnemy(uint8_t Slot) {
  if (!EnemyStatsOf(Slot)) return;
  uint8_t size = 0;
  int32_t offX = 0, offY = 0;
  plat::Rect picture{};
  AuraRect(size, offX, offY, picture);
  const TActorRec& me = Actor(actPlayer);
  int32_t left = me.X - offX, top = me.Y - offY;
  if (left < 0) left = 0;
  else if (top < 0) top = 0;
  TActorRec& a = Actor(Slot);
  a.Extra = InWindow(left, a.X, top, a.Y, -int32_t{size}, 12) ? 1 : 0;
}

