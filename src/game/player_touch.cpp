/*
 * Decides what a touching actor does to the own player: it opens a text, is collected, is turned
 * back by the shield, costs one life point as a shot, or deals contact damage. TouchPlayer tests
 * these in that order and the first match ends it. Setting the player's State to 2 starts the push
 * of KnockBackStep, and as touches count only at State 1, none counts until the push is over.
 */
#include "game/player_touch.h"

#include <string>

#include "game/enemy_table.h"
#include "game/fight_contact_damage.h"
#include "game/game_form.h"
#include "game/item_treasure.h"
#include "game/magic_spell_kinds.h"
#include "game/text_message_window.h"
#include "media/geometry.h"

namespace {
constexpr uint8_t kTraitMessage = 255;
}  // namespace

void TouchPlayer(uint8_t Slot, uint8_t) {
  TGameState& g = Game();
  if (Slot >= kActorCount) return;
  TActorRec& me = g.ActorTable[actPlayer];
  TActorRec& a = g.ActorTable[Slot];
  if (me.State != 1 || a.State == 0 || !HitWindow(me.X, a.X, me.Y, a.Y)) return;

  const TEnemyStats* s = EnemyStatsOf(Slot);
  if (s && s->Trait == kTraitMessage) {
    ShowActorMessage(Slot);
    return;
  }
  if (Slot < actMagic && a.State > 2) {
    CollectObject(Slot, a.State);
    return;
  }
  // KnockBackStep pushes against the facing, so the negated speed drives the player the way the
  // actor was moving.
  g.FacingDX = -a.DX;
  g.FacingDY = -a.DY;
  TActorRec& spark = g.ActorTable[actPlayerSpark];
  spark.State = 1;
  spark.Frame = kSparkFrame;
  spark.DX = 0;
  spark.X = me.X + 4;
  spark.Y = me.Y - 4;
  if (g.SpellIdle == 0 && SpellKind(g.PlayerData.MagicSlot) == skShield) {
    ReflectShot(Slot);
    return;
  }
  PlaySound(sndSword, 1);
  if (Slot >= actShot) {
    RemoveShot(Slot);
    return;
  }
  const uint8_t damage = EnemyHitsPlayer(Slot);
  uint8_t& life = g.PlayerData.Life;
  life = damage > life ? 0 : static_cast<uint8_t>(life - damage);
  if (damage != 0) {
    me.State = 2;
    // The frames without harm after a hit: a Guard of 80 or more gives none, where the
    // byte arithmetic wrapped to nearly 256 frames of invulnerability.
    const int guard = g.PlayerData.Guard;
    // Guard 30 gives 50 frames; KnockBackStep counts them down.
    g.InvulnerableTimer() = static_cast<uint8_t>(guard >= 80 ? 0 : 80 - guard);
  }
}

void RemoveShot(uint8_t Slot) {
  TGameState& g = Game();
  if (Slot >= kActorCount) return;
  // Cleared before the shield test, so the shot goes even when no life is lost.
  g.ActorTable[Slot].State = 0;
  // The reflecting special spell in flight keeps the life.
  if (g.ShieldFlag() == kShieldOn && g.SpellIdle == 0) return;
  if (g.PlayerData.Life > 0) --g.PlayerData.Life;
  g.ActorTable[actPlayer].State = 2;
}

void ReflectShot(uint8_t A) {
  if (A >= kActorCount) return;
  TGameState& g = Game();
  // With no projectile of the player's in flight, actor A stays as it was.
  for (int i = 0; i < kMagicProjectiles; ++i) {
    TActorRec& own = g.ActorTable[actMagic + i];
    if (own.State == 0) continue;
    g.ActorTable[A].State = 3;  // it starts dying
    g.ActorTable[A].Frame = 11;
    if (SpellKind(g.CastSlot) < skShield) own.State = 0;
  }
}

void ShowActorMessage(uint8_t Slot) {
  const TEnemyStats* s = EnemyStatsOf(Slot);
  if (!s || s->Trait != kTraitMessage) return;
  if (Form2) ClearMessageSurface(*Form2);
  std::string text;
  GetMessageText(static_cast<uint8_t>(s->Special + 3), text);
  ShowMessageWindow(text);
  // TouchPlayer has not changed the facing at this point, so the push runs against the player's
  // own.
  Game().ActorTable[actPlayer].State = 2;
}

