/*
 * Turns an inventory entry's item id and its two stone masks into a spell kind and a herb cost,
 * and offers the picture and slot helpers for the own projectiles. HasStone is the one reader of
 * the masks, and it answers false for a bad slot or bit, so the rules built on it need no checks
 * of their own. The projectile helpers work on the entry in CastSlot.
 */
#include "game/magic_spell_kinds.h"

namespace {

constexpr uint8_t MagicClasses[kMagicIdLast + 1] = {mcRain, mcShot, mcRain, mcSpecial, mcShot, mcSpecial};


// The entry Slot of the inventory, or none past the 20 records.
const TItemRec* Entry(uint8_t Slot) {
  return Slot < kInventorySize ? &Game().PlayerData.Items[Slot] : nullptr;
}

bool A(uint8_t slot, uint8_t bit) { return HasStone(slot, bit, 0); }
bool B(uint8_t slot, uint8_t bit) { return HasStone(slot, bit, 1); }

}  // namespace

bool MagicClassOf(uint8_t Id, uint8_t& Class) {
  // On failure Class is left untouched; SpellCost relies on that to keep its preset class.
  if (Id > kMagicIdLast) return false;
  Class = MagicClasses[Id];
  return true;
}

bool HasStone(uint8_t Slot, uint8_t Bit, uint8_t Which) {
  const TItemRec* e = Entry(Slot);
  if (!e || Bit > 7) return false;
  const uint8_t mask = Which == 0 ? e->MaskA : e->MaskB;
  return (mask >> Bit) & 1;
}

uint8_t SpellKind(uint8_t Slot) {
  // The class comes from the entry being cast, even when Slot names another one.
  const TItemRec* cast = Entry(Game().CastSlot);
  uint8_t cls = mcRain;
  // An entry that is no magic (the inventory shifted under the cast one) has no class:
  // its shots fly on as single shots, and CastSpell casts nothing for it.
  if (cast && !MagicClassOf(cast->Id, cls)) return skSingleShot;
  const uint8_t s = Slot;
  switch (cls) {
    case mcShot:
      // The first match wins, so A6 makes a homing shot even with A2 or A3 set.
      if (A(s, 6)) return skHoming;
      if (A(s, 2)) return skSpread;
      if (A(s, 3)) return skThreeWay;
      return skSingleShot;
    case mcSpecial:
      if (A(s, 2)) return skRowOver;
      if (A(s, 1)) return skRowUnder;
      // The ring has to be tested before the orb, whose B2 alone would otherwise always match
      // first.
      if (A(s, 4) && B(s, 2)) return skRing;
      if (B(s, 2)) return skOrb;
      if (B(s, 4) && A(s, 5)) return skShield;
      if (B(s, 5)) return skHidden;
      return skSingleShot;
    default: {
      uint8_t k = 0;
      if (A(s, 3)) {
        k = 15;
        if (A(s, 4)) k += 2;
        if (A(s, 5)) k += 2;
      }
      // Strongest last.
      if (A(s, 7)) k = 25;
      if (A(s, 2)) k = 23;
      if (A(s, 1)) k = 21;
      if (A(s, 0)) k = 11;
      if (B(s, 0)) k = 13;
      if (B(s, 6)) k += 1;
      return k;
    }
  }
}

uint8_t SpellCost(uint8_t Slot) {
  const TItemRec* e = Entry(Slot);
  if (!e) return 0;
  uint8_t c = 1;
  if (A(Slot, 7)) ++c;
  if (B(Slot, 7)) ++c;
  // B4 costs 7 in all: 6 here and 1 more in the loop over the B stones.
  if (B(Slot, 4)) c += 6;
  if (A(Slot, 2) || A(Slot, 3) || A(Slot, 5)) ++c;
  if (A(Slot, 0)) ++c;
  for (uint8_t b = 0; b <= 6; ++b)
    if (B(Slot, b)) ++c;
  uint8_t cls = mcShot;
  // With every stone set the sum is 18, which a rain raises to 72.
  if (MagicClassOf(e->Id, cls) && cls == mcRain) c = static_cast<uint8_t>(c * 4);
  return c;
}





bool CountActiveProjectiles(int32_t& Count) {
  const uint8_t cast = Game().CastSlot;
  // The highest slot index in use: A7 gives three slots, B7 five, otherwise one. All are busy when
  // Count reaches last + 1.
  const int32_t last = A(cast, 7) ? 2 : B(cast, 7) ? 4 : 0;
  Count = 0;
  for (int i = 0; i <= last; ++i)
    if (Game().ActorTable[actMagic + i].State != 0) ++Count;
  return Count > last;
}

void ProjectileSprite(uint8_t& Frame) {
  const uint8_t cast = Game().CastSlot;
  if (!B(cast, 5)) Frame = 19;
  else Frame = A(cast, 1) ? 51 : 11;
}

void AnimateProjectile(uint8_t& Frame) {
  auto cycle = [&Frame](uint8_t first, uint8_t last) {
    if (Frame >= first && Frame <= last) {
      Frame = Frame == last ? first : static_cast<uint8_t>(Frame + 1);
      return true;
    }
    return false;
  };
  // The chain stops at the first cycle that holds the frame, so it advances once: 23 goes back to
  // 19. Frames outside every cycle stay as they are.
  if (cycle(11, 15) || cycle(19, 23) || cycle(51, 55) || cycle(56, 60)) return;
  if (Frame == 32) Frame = 33;
  else if (Frame == 33) Frame = 32;
}

bool AllProjectilesGone() {
  if (SpellKind(Game().CastSlot) == skShield) return false;  // the shield ends by its timer
  for (int i = 0; i < kMagicProjectiles; ++i)
    if (Game().ActorTable[actMagic + i].State != 0) return false;
  return true;
}
