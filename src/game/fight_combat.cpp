/*
 * Settles blows in both directions. HitActor checks the hit window, passes a lying object on to be
 * collected, and for a live enemy wears the weapon, rolls the damage and either lowers Vitality or
 * hands the defeat to EnemyDefeated, which pays experience and detects the cleared room.
 * RemoteShotHitsPlayer is the separate path for network players' attacks on the own player.
 */
#include "game/fight_combat.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_treasure.h"
#include "game/magic_spell_kinds.h"
#include "game/net_players.h"
#include "game/player_touch.h"
#include "media/geometry.h"

RoomClearedFn RoomClearedHandler = nullptr;

namespace {

constexpr uint8_t kDyingFrame = 11;
constexpr uint8_t kSwordsmanship = 5;
// Traits the blows read.
constexpr uint8_t kTraitHeightBand = 4, kTraitVanishes = 8, kTraitFire = 10, kTraitIce = 20;

void Spark(uint8_t slot, int32_t x, int32_t y) {
  TActorRec& s = Game().ActorTable[slot];
  s.State = 1;
  s.Frame = kSparkFrame;
  s.DX = 0;
  s.X = x;
  s.Y = y;
}

int32_t WeaponDamage(uint8_t enemySlot) {
  TGameState& g = Game();
  const TPlayerData& p = g.PlayerData;
  // The special slot (10) and any value past the weapon kinds strike with nothing.
  if (p.Weapon >= 7) return 0;
  const TEnemyStats& s = StatsOf(enemySlot);
  const int32_t attack = static_cast<int32_t>(Random(p.Attack));
  // The two rolls decide a single bonus point, however far apart they are.
  int32_t n = attack - static_cast<int32_t>(Random(s.Armor)) > 0 ? 1 : 0;
  n += WeaponPower[p.Weapon];
  const uint8_t durability = p.Durability[p.Weapon];
  int32_t d;
  // Wear weakens the blow in steps: weapon 1 with the bonus has n = 5 and takes 5 at durability 40
  // or more, 2 at 20..39, 1 at 10..19 and nothing below.
  if (durability >= 40) d = n;
  else if (durability >= 20) d = n / 2;
  else if (durability >= 10) d = 1;
  else d = 0;
  if (s.Trait == kTraitHeightBand) {
    // Only a blow inside the band of the sprite's height counts.
    const TActorRec& a = g.ActorTable[enemySlot];
    const TActorRec& h = g.ActorTable[actWeapon];
    const int32_t hh = a.Frame < kMaxEnemyRects ? g.EnemyRects[a.Frame].Height / 2 : 0;
    const int32_t t = static_cast<int32_t>(s.BaseFrame) - static_cast<int32_t>(a.Frame);
    // With Height 40, hh is 20: while t is below 2 the weapon must be 1 to 19 pixels above a.Y,
    // otherwise 13 to 31 above. A Frame past the table gives hh 0, so no blow counts.
    const int32_t v = t < 2 ? h.Y - a.Y + hh : h.Y + 32 - a.Y;
    if (!(v > 0 && v < hh)) {
      d = 0;
      PlaySound(sndUnhit, 1);
    }
  }
  return d;
}

int32_t MagicDamage(uint8_t enemySlot) {
  const TPlayerData& p = Game().PlayerData;
  // A MagicSlot outside the inventory reads as an empty item: its masks are 0, so fire and ice
  // enemies take nothing and others 1 or 2.
  const TItemRec magic = p.MagicSlot < kInventorySize ? p.Items[p.MagicSlot] : TItemRec{0, 0, 0, 0};
  const uint8_t trait = StatsOf(enemySlot).Trait;
  int32_t n = 0;
  if ((trait == kTraitFire && (magic.MaskB & 1)) || (trait == kTraitIce && (magic.MaskB & 2))) n = 1;
  if (magic.MaskB & 0x20) n += 2;
  if (static_cast<int32_t>(Random(p.Luck)) > 2 * p.Level) n += 1;
  // Fire and ice enemies take magic only of their matching stone.
  if (trait == kTraitFire) return (magic.MaskA & 1) ? n + 1 : 0;
  if (trait == kTraitIce) return (magic.MaskA & 2) ? n + 1 : 0;
  return n + 1;
}

}  // namespace

void HitActor(uint8_t Target, uint8_t Hitter, uint8_t EndOnHit) {
  if (!IsEnemySlot(Target) || Hitter >= kActorCount) return;
  TGameState& g = Game();
  TActorRec& a = g.ActorTable[Target];
  TActorRec& h = g.ActorTable[Hitter];
  if (a.State == 0 || h.State == 0 || !HitWindow(a.X, h.X, a.Y, h.Y)) return;
  if (EndOnHit == 1) h.State = 0;
  if (a.State > esDying) {
    CollectObject(Target, a.State);  // the blow picks the object up
    return;
  }
  if (a.State != esLive) return;
  TEnemyStats& s = StatsOf(Target);
  Spark(static_cast<uint8_t>(Target + actPartSpark), a.X + 8, a.Y - 4);
  PlaySound(sndSword, 1);
  // Wear comes before the damage, so a blow that wears durability from 40 to 39 is already halved.
  WearWeapon(Hitter, s.Armor);
  const int32_t d = HitDamage(Hitter, static_cast<uint8_t>(Target - actEnemy));
  if (d < s.Vitality) {
    s.Vitality = static_cast<uint8_t>(s.Vitality - d);
    return;
  }
  // The enemy must leave esLive before EnemyDefeated runs, or the scan there would find it still
  // live and not see the room as cleared.
  a.State = s.Trait == kTraitVanishes ? esFree : esDying;
  a.Frame = kDyingFrame;
  EnemyDefeated(Target, s.Power);
  PlaySound(sndDeath, 1);
}

int32_t HitDamage(uint8_t Hitter, uint8_t Enemy) {
  if (Enemy > actEnemyLast - actEnemy) return 0;
  const uint8_t slot = static_cast<uint8_t>(Enemy + actEnemy);
  return Hitter == actWeapon ? WeaponDamage(slot) : MagicDamage(slot);
}

void WearWeapon(uint8_t Hitter, uint8_t Armor) {
  TPlayerData& p = Game().PlayerData;
  if (Hitter != actWeapon || p.Weapon >= 7) return;
  int32_t t = 10;
  if (p.SkillKind == kSwordsmanship && p.Weapon <= 1) {
    t = p.SkillLevel;
    if (p.SkillLevel < 100) ++p.SkillLevel;
  }
  // With t = 10 an Armor of 2 or less cannot wear the weapon; the zero test keeps durability from
  // wrapping.
  if (static_cast<int32_t>(Random(Armor * 5u)) > t && p.Durability[p.Weapon] > 0) --p.Durability[p.Weapon];
}

void EnemyDefeated(uint8_t Slot, uint8_t Power) {
  if (!IsEnemySlot(Slot)) return;
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  if (p.ExpGauge < kKillExpLimit) ++p.ExpGauge;
  for (int i = actEnemy; i <= actEnemyLast; ++i) {
    if (g.ActorTable[i].State == esLive) {
      g.ExpPool = static_cast<uint8_t>(g.ExpPool + Power);
      return;
    }
  }
  // The last enemy of the room.
  TEnemyStats& s = StatsOf(Slot);
  // The remainder of Special by 20 decides the treasure, while EnemyHitsPlayer reads the quotient:
  // 25 gives the treasure trait here and poison there.
  if (s.Special % 20 != 0) s.Trait = kTreasureTrait;
  int m = 0;
  for (uint8_t k = 0; k < g.PlayerCount && k < kMaxPlayers; ++k) m += IsPlayerOnMyScreen(k) ? 1 : 0;
  if (m == 0) m = 1;
  // Summed as int so that the cap applies before narrowing: gauge 10, pool 12 and two players on
  // screen give 34.
  const int gauge = p.ExpGauge + g.ExpPool * m;
  p.ExpGauge = static_cast<uint8_t>(gauge >= kKillExpLimit ? kKillExpLimit : gauge);
  if (RoomClearedHandler) RoomClearedHandler();
}

void RemoteShotHitsPlayer(uint8_t Slot) {
  // Only the network players' projectiles and weapon attacks.
  const bool projectile = Slot >= actRemoteMagic && Slot < actEffect;
  const bool attack = Slot >= actRemoteWeapon && Slot <= actRemoteWeaponLast;
  if (!projectile && !attack) return;
  TGameState& g = Game();
  const TActorRec& me = g.ActorTable[actPlayer];
  const TActorRec& a = g.ActorTable[Slot];
  if (a.State == 0 || !HitWindow(me.X, a.X, me.Y, a.Y)) return;
  g.FacingDX = -a.DX;
  g.FacingDY = -a.DY;
  Spark(actPlayerSpark, me.X + 4, me.Y - 4);
  PlaySound(sndSword, 1);
  if (g.SpellIdle == 0 && SpellKind(g.PlayerData.MagicSlot) == skShield) ReflectShot(Slot);
  else RemoveShot(Slot);
  SendPlayerHit(Slot);
}
