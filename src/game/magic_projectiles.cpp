/*
 * Moves what a cast has set flying in the shared actor table and runs the timed effects.
 * MoveProjectiles and MoveHomingProjectiles take any valid group of six, so the own shots and the
 * peers' share them, and UpdateRemoteProjectiles picks one by each peer's spell kind.
 * CastSpecialPattern fills the own six slots, which MoveSpecialProjectiles then places around the
 * player on each call. A timed pattern also sets SpellTimer, and UpdateSpellTimer counts it down
 * until EndTimedSpell undoes the effect. State 0 marks a free slot throughout.
 */
#include "game/magic_projectiles.h"

#include <cmath>

#include "game/fight_combat.h"
#include "game/game_form.h"
#include "game/magic_spell_kinds.h"
#include "game/net_players.h"

namespace {

// Shots leave the play field outside these.
constexpr int32_t kShotMin = 16, kShotMaxX = 592, kShotMaxY = 432;
// Right limit for homing shots without a target, 8 past the limit of the other shots.
constexpr int32_t kHomingMaxX = 600;
constexpr int kRemoteGroups = 3;
constexpr long double kPi = 3.14159265358979323846264338327950288L;

// The limits themselves are still inside: a shot at X 592 flies on, one at 593 is freed.
bool OutsideShotField(const TActorRec& a) {
  return a.X < kShotMin || a.X > kShotMaxX || a.Y < kShotMin || a.Y > kShotMaxY;
}

// Groups start at 9 (own) and 15, 21, 27 (peers); anything else has no six slots there.
bool ProjectileGroup(uint8_t First) {
  // The remainder test keeps a group from starting in the middle of another: 21 passes as 15 + 6,
  // while 18 is refused.
  return First == actMagic || (First >= actRemoteMagic && First <= actRemoteMagicLast && (First - actRemoteMagic) % 6 == 0);
}

void FreeOwnProjectiles() {
  for (int i = 0; i < kMagicProjectiles; ++i) Game().ActorTable[actMagic + i].State = 0;
}

int32_t StepToward(int32_t from, int32_t to, int32_t step) {
  if (from < to) return from + step;
  if (from > to) return from - step;
  return from;
}

uint8_t SpecialCount(uint8_t slot) {
  // Stone B6 outranks A6, so an entry holding both gets six projectiles, not three.
  return HasStone(slot, 6, 1) ? 6 : HasStone(slot, 6, 0) ? 3 : 1;
}

int32_t SpecialYOffset(uint8_t P) { return P == 0 ? -8 : P == 1 ? 56 : 0; }

// The end of a timed spell: the orb and the shield flag go, the player is shown again.
void EndTimedSpell(uint8_t Kind) {
  TGameState& g = Game();
  g.SpellIdle = 1;
  if (Kind == skOrb || Kind == skShield) {
    FreeOwnProjectiles();
    if (Kind == skShield) g.ShieldFlag() = 0;
  } else if (Kind == skHidden) {
    g.ActorTable[actPlayer].State = 1;
  }
}

}  // namespace

void MoveProjectiles(uint8_t First) {
  if (!ProjectileGroup(First)) return;
  for (int i = 0; i < 6; ++i) {
    TActorRec& a = Game().ActorTable[First + i];
    if (a.State == 0) continue;
    a.X += a.DX;
    a.Y += a.DY;
    if (OutsideShotField(a)) a.State = 0;
    AnimateProjectile(a.Frame);
  }
}

void MoveHomingProjectiles(uint8_t First) {
  // A wrong start would move actors that are no projectiles, so it is refused before the table is
  // touched.
  if (!ProjectileGroup(First)) return;
  TGameState& g = Game();
  const TActorRec& me = g.ActorTable[actPlayer];
  int target = -1;
  for (int i = 0; i < 6; ++i) {
    // Each shot prefers a different enemy: shot i the first live one of i + 2 .. 6; the
    // last shot keeps the target of the one before.
    if (i < 5) {
      target = -1;
      for (int t = i + 2; t <= 6; ++t)
        if (g.ActorTable[t].State != 0) {
          target = t;
          break;
        }
    }
    TActorRec& a = g.ActorTable[First + i];
    // Free slots are skipped only after the target search, because the last shot relies on the
    // search made for shot 4 even when that slot is empty. With actor 3 the only live enemy, shots
    // 0 and 1 take it and the rest have no target.
    if (a.State == 0) continue;
    if (target >= 0) {
      const TActorRec& t = g.ActorTable[target];
      // The direction is taken from the player, not the shot.
      a.X += (t.X - me.X < 0) ? -g.ShotSpeed : g.ShotSpeed;
      a.Y += (t.Y - me.Y < 0) ? -g.ShotSpeed : g.ShotSpeed;
      if (OutsideShotField(a)) a.State = 0;
      AnimateProjectile(a.Frame);
    } else {
      // Without a target the shot flies straight right and keeps its height and picture.
      a.X += g.ShotSpeed;
      if (a.X > kHomingMaxX) a.State = 0;
    }
  }
}

void UpdateRemoteProjectiles() {
  TGameState& g = Game();
  for (int grp = 0; grp < kRemoteGroups; ++grp) {
    const uint8_t s0 = static_cast<uint8_t>(actRemoteMagic + 6 * grp);
    const uint8_t k = g.RemoteSpellKinds[grp];
    // Only kinds 0 to 3 are moved here. The hit test below covers every live slot of the group
    // whatever its kind, and it runs after the move so that it sees the new positions.
    if (k == skSingleShot || k == skThreeWay || k == skSpread) MoveProjectiles(s0);
    else if (k == skHoming) MoveHomingProjectiles(s0);
    for (int i = 0; i < 6; ++i)
      if (g.ActorTable[s0 + i].State != 0) RemoteShotHitsPlayer(static_cast<uint8_t>(s0 + i));
  }
}

void StartItemMagnet(uint8_t Slot) {
  TGameState& g = Game();
  // More than 20 herbs are needed, so at least one is left: 21 become 1, and 20 start nothing.
  if (HasStone(Slot, 0, 1) && g.PlayerData.Herbs > 20) {
    g.PlayerData.Herbs = static_cast<uint8_t>(g.PlayerData.Herbs - 20);
    PlaySound(sndSoundB, 1);
    g.MagnetOn = 1;
  }
}

void PullDropsToPlayer() {
  TGameState& g = Game();
  const TActorRec& me = g.ActorTable[actPlayer];
  bool any = false;
  for (int j = 0; j < kRoomObjects; ++j) {
    TActorRec& d = g.ActorTable[actRoomObject + j];
    if (d.State == 0) continue;
    any = true;
    d.X = StepToward(d.X, me.X, 2);
    d.Y = StepToward(d.Y, me.Y, 2);
    SendActorCopy(static_cast<uint8_t>(j), d);
  }
  // The magnet stays on until a pass finds no live room object.
  if (!any) g.MagnetOn = 0;
}

void CastSpecialPattern(uint8_t P) {
  TGameState& g = Game();
  if (P > skHidden - skRowOver) return;
  // A timed spell cast while another one runs ends that one first, so the hidden player
  // of an earlier cast is shown again.
  if (g.SpellTimer > 0 && (P == 4 || P == 5)) {
    EndTimedSpell(g.TimedSpellKind);
    g.SpellTimer = 0;
  }
  PlaySound(sndHeal, 1);
  // All six slots are cleared first, or a pattern with fewer projectiles would keep some of the
  // previous cast's.
  FreeOwnProjectiles();
  const uint8_t count = SpecialCount(g.CastSlot);
  const int32_t yoff = SpecialYOffset(P);
  g.SpellIdle = 0;
  g.RingAngle = 0;
  const TActorRec& me = g.ActorTable[actPlayer];
  TActorRec& first = g.ActorTable[actMagic];
  first.State = 1;
  first.X = me.X;
  first.Y = me.Y + yoff;
  switch (P) {
    case 0: case 1: case 2: first.Frame = 19; break;
    case 3: first.Frame = 50; break;
    case 4:
      first.Frame = 32;
      g.ShieldFlag() = kShieldOn;
      g.SpellTimer = 40;
      g.TimedSpellKind = skShield;
      break;
    case 5:
      g.ActorTable[actPlayer].State = 15;  // not drawn
      // Hiding has no projectile of its own; only the timer keeps it going, and EndTimedSpell sets
      // the player's State back to 1.
      first.State = 0;
      g.SpellTimer = 40;
      g.TimedSpellKind = skHidden;
      break;
    default: break;
  }
  if (P <= 2) {
    // The first projectile is already placed, so the rest start at d = 1. A count of 3 gives X
    // offsets 0, 8 and 16, the same spacing MoveSpecialProjectiles keeps.
    for (int d = 1; d < count; ++d) {
      TActorRec& a = g.ActorTable[actMagic + d];
      a.State = 1;
      a.Frame = 19;
      a.X = me.X + 8 * d;
      a.Y = me.Y + yoff;
    }
  }
}

void MoveSpecialProjectiles(uint8_t P) {
  TGameState& g = Game();
  const TActorRec& me = g.ActorTable[actPlayer];
  const int32_t yoff = SpecialYOffset(P);
  for (int i = 0; i < kMagicProjectiles; ++i) {
    TActorRec& a = g.ActorTable[actMagic + i];
    if (a.State == 0) continue;
    if (P != 3) AnimateProjectile(a.Frame);
    if (P == 0 || P == 1) {
      a.X = me.X + 8 * i;
      a.Y = me.Y + yoff;
    } else if (P == 2) {
      // The angle advances once per active projectile.
      g.RingAngle += kPi / 32;
      // 64 steps of kPi / 32 make a full turn. The sum carries rounding errors, so it is compared
      // within a tolerance rather than for equality.
      if (std::fabs(g.RingAngle - 2 * kPi) < 1e-12L) g.RingAngle = 0;
      // Projectiles stand a quarter turn apart on a circle of radius 48. For i = 0 and an angle of
      // kPi / 32 the offsets truncate to 47 and 4, giving me.X + 63 and me.Y + 20.
      const long double ang = i * kPi / 2 + g.RingAngle;
      a.X = static_cast<int32_t>(std::trunc(std::cos(ang) * 48)) + me.X + 16;
      a.Y = static_cast<int32_t>(std::trunc(std::sin(ang) * 48)) + me.Y + 16;
      if (a.X < 16) a.X = 24;
      else if (a.X > 600) a.X = 600;
      else if (a.Y < 16) a.Y = 24;
      else if (a.Y > 440) a.Y = 440;
    } else if (P == 3 || P == 4) {
      a.X = me.X;
      a.Y = me.Y;
    }
    if (a.Y > 448) a.Y = 448;
    if (a.Y < 16) a.Y = 16;
    if (a.X < 16) a.X = 16;
    if (a.X > 608) a.X = 608;
  }
}

void UpdateSpellTimer(uint8_t Kind) {
  TGameState& g = Game();
  // Without this return EndTimedSpell would run again on every call after the spell is over.
  if (g.SpellTimer == 0) return;
  // The tick climbs from 0 to 11 and the next call takes one off the timer, so a unit lasts 12
  // calls and a timer of 40 about 480.
  if (g.SpellTick > 10) {
    --g.SpellTimer;
    g.SpellTick = 0;
  } else {
    ++g.SpellTick;
  }
  if (g.SpellTimer == 0) EndTimedSpell(Kind);
}
