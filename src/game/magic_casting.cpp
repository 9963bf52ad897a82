// Casting the selected magic and the per-frame update of the running spell; the shot
// patterns of kinds 0..3 are placed here, the special patterns and rains by their files.
#include "game/magic_casting.h"

#include "game/game_form.h"
#include "game/magic_projectiles.h"
#include "game/magic_rain.h"
#include "game/magic_spell_kinds.h"
#include "game/net_players.h"

namespace {

constexpr int32_t SpreadDX[6] = {-1, 1, -1, 1, -1, 1};
constexpr int32_t SpreadDY[6] = {1, 1, -1, -1, 0, 0};

const TItemRec* Entry(uint8_t Slot) {
  return Slot < kInventorySize ? &Game().PlayerData.Items[Slot] : nullptr;
}

bool A(uint8_t slot, uint8_t bit) { return HasStone(slot, bit, 0); }

// A shot starts where the player stands, with the projectile sprite of the magic cast.
void LaunchFromPlayer(TActorRec& shot) {
  const TActorRec& me = Game().ActorTable[actPlayer];
  shot.State = 1;
  shot.X = me.X;
  shot.Y = me.Y;
  ProjectileSprite(shot.Frame);
}

}  // namespace

void CastSpell(uint8_t Slot) {
  TGameState& g = Game();
  const TItemRec* e = Entry(Slot);
  uint8_t cls = 0;
  if (!e || !MagicClassOf(e->Id, cls)) return;  // not a magic: nothing is cast
  // The kind and the busy test are those of the new magic; a cast that is refused leaves
  // the spell in flight as it was, moved and tested by the magic that started it.
  const uint8_t previous = g.CastSlot;
  g.CastSlot = Slot;
  const uint8_t k = SpellKind(g.CastSlot);
  const uint8_t cost = e->HerbCost;
  int32_t count = 0;
  const bool busy = k == skSingleShot && CountActiveProjectiles(count);
  TPlayerData& p = g.PlayerData;
  // While a spell runs only a further single shot may be added; a cursed player casts
  // nothing; at least one herb stays.
  if ((g.SpellIdle == 0 && !(k == skSingleShot && !busy)) || p.Condition == 2 || !(cost < p.Herbs)) {
    g.CastSlot = previous;
    return;
  }
  p.Herbs = static_cast<uint8_t>(p.Herbs - cost);
  g.ShotSpeed = A(g.CastSlot, 4) ? 6 : 4;
  if (k <= skSpread) CastShotPattern(k);
  else if (k >= skRowOver && k <= skHidden) CastSpecialPattern(static_cast<uint8_t>(k - skRowOver));
  else if (k >= skRainFirst && k <= skRainLast) StartRain(static_cast<uint8_t>(k - skRainFirst));
  if (k <= skSpread) {
    PlaySound(sndFire, 1);
    SendProjectiles(k);
  } else if (k >= skRainFirst) {
    PlaySound(sndHeal, 1);
  }
}

void UpdateSpell() {
  TGameState& g = Game();
  // The timer ends the spell that started it, whatever CastSlot names by now.
  if (g.SpellTimer > 0) UpdateSpellTimer(g.TimedSpellKind);
  if (g.RainIdle == 0) UpdateRain();
  if (g.MagnetOn == 1) PullDropsToPlayer();
  if (g.SpellIdle == 0) {
    const uint8_t k = SpellKind(g.CastSlot);
    if (k == skSingleShot || k == skThreeWay || k == skSpread) MoveProjectiles(actMagic);
    else if (k == skHoming) MoveHomingProjectiles(actMagic);
    else if (k >= skRowOver && k <= skShield) MoveSpecialProjectiles(static_cast<uint8_t>(k - skRowOver));
    if (AllProjectilesGone()) g.SpellIdle = 1;
  }
}

void CastShotPattern(uint8_t Pattern) {
  TGameState& g = Game();
  const uint8_t cast = g.CastSlot;
  StartItemMagnet(cast);
  if (Pattern > 0)
    for (int i = 0; i < kMagicProjectiles; ++i) g.ActorTable[actMagic + i].State = 0;
  g.SpellIdle = 0;
  const int32_t m = A(cast, 4) ? 2 : 1;
  const int count = A(cast, 3) ? 6 : A(cast, 2) ? 3 : 1;
  int32_t first = 0;
  if (Pattern == 0) CountActiveProjectiles(first);
  if (first < 0 || first >= kMagicProjectiles) return;

  TActorRec& shot = g.ActorTable[actMagic + first];
  LaunchFromPlayer(shot);
  const int32_t fx = g.FacingDX;
  const int32_t fy = (g.FacingDX == 0 && g.FacingDY == 0) ? 4 : g.FacingDY;
  shot.DX = fx * m;
  shot.DY = fy * m;
  switch (Pattern) {
    case skThreeWay:
      SetProjectile(1, -1, fy * m, fx * m, 0);
      SetProjectile(2, +1, fy * m, fx * m, 0);
      break;
    case skHoming:
      for (int i = 1; i < count; ++i) SetProjectile(static_cast<uint8_t>(i), 0, fy * m, fx * m, 1);
      break;
    case skSpread:
      for (int i = 0; i < count; ++i)
        SetProjectile(static_cast<uint8_t>(i), 0, SpreadDX[i] * 4 * m, SpreadDY[i] * 4 * m, 1);
      break;
    default: break;
  }
}

void SetProjectile(uint8_t Index, int32_t Spread, int32_t VY, int32_t VX, uint8_t Direct) {
  if (Index >= kMagicProjectiles) return;
  TActorRec& a = Game().ActorTable[actMagic + Index];
  LaunchFromPlayer(a);
  if (VY == 0 && Direct == 0) {
    a.DX = VX;
    a.DY = Spread;
  } else if (VX == 0 && Direct == 0) {
    a.DX = Spread;
    a.DY = VY;
  } else if (Direct != 0) {
    a.DX = VY;
    a.DY = VX;
  }
  // Otherwise (both steps set, not direct) the step stays as it was.
}
