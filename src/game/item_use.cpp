/*
 * Turns the use of an inventory entry or quick item into its effect on the player. UseItem picks
 * the record, settles counter cells, magics and keys of the item screen itself, and passes other
 * records to UseId, which acts on the id. Potions go on to ApplyItemEffect, where id and MaskA
 * combine into one effect code.
 */
#include "game/item_use.h"

#include "game/game_form.h"
#include "game/item_inventory.h"
#include "game/screen_items.h"
#include "game/town_map.h"
#include "game/view_hud.h"

namespace {

constexpr uint8_t kQuickSlots = 3;

enum : uint8_t {
  idLastMagic = 5, idFirstPotion = 6, idLastPotion = 12, idSmallAura = 13, idBeamAura = 14,
  idReturnStone = 15, idFirstKey = 17, idLastKey = 22, idMoneyBag = 31, idKeepsake = 32,
};

// The bound leaves room for the step: 251 + 2 gives 253 and 249 + 5 gives 254, so the byte cannot
// wrap.
void RaiseStat(uint8_t& stat, uint8_t by, uint8_t below) {
  if (stat < below) stat = static_cast<uint8_t>(stat + by);
}

void LifeAtLeast(uint8_t life) {
  uint8_t& l = Game().PlayerData.Life;
  if (life > l) l = life;
}

// What using an item of Id does (ids above the magics).
void UseId(const TItemRec& rec) {
  TGameState& g = Game();
  const uint8_t id = rec.Id;
  if (id >= idFirstPotion && id <= idLastPotion) {
    ApplyItemEffect(rec);
  } else if (id == idSmallAura) {
    g.AuraForm() = 1;
  } else if (id == idBeamAura) {
    g.AuraForm() = 3;
  } else if (id == idReturnStone) {
    ReturnToTownByItem();  // from a house its items are saved first, as at its exit
  } else if (id == idMoneyBag) {
    g.PlayerData.Money = 255;
  }
}

}  // namespace

uint8_t ItemEffectCode(uint8_t Kind, uint8_t Value) {
  uint8_t k = Kind;
  if (k == 4) k = 15;
  else if (k == 5) k = 8;
  else if (k == 6) k = 9;
  // Item 11 is kind 5, which becomes 8; with MaskA 2 the code is 8 | 2 = 10, the cure for a curse.
  // A code above 15 has no effect.
  return static_cast<uint8_t>(k | Value);
}

void ApplyItemEffect(const TItemRec& Rec) {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  PlaySound(sndHeal, 1);
  const uint8_t code = ItemEffectCode(static_cast<uint8_t>(Rec.Id - idFirstPotion), Rec.MaskA);
  switch (code) {
    case 0: StartGaugeAnim(0, 1); break;
    case 1: if (p.Condition == cdPoison) p.Condition = cdNone; break;
    case 2: if (p.Condition == cdHypnosis) p.Condition = cdNone; break;
    case 3: if (p.Condition == cdNone) p.Condition = cdPoison; break;
    case 4: case 5: case 6: case 7:
      // Codes 4 to 7 lift life to 2, 4, 6 or 8 tenths of the maximum: code 6 with MaxLife 100
      // gives 10 * 3 * 2 = 60. Life already higher is kept.
      LifeAtLeast(static_cast<uint8_t>((p.MaxLife / 10) * (code - 3) * 2));
      break;
    case 8:
      if (p.Life < 0.7 * p.MaxLife) LifeAtLeast(static_cast<uint8_t>((p.MaxLife / 10) * 7));
      break;
    case 9:
      // Above the maximum, but never past what the byte holds.
      p.Life = static_cast<uint8_t>(p.MaxLife + 2 > 255 ? 255 : p.MaxLife + 2);
      break;
    case 10: if (p.Condition == cdCurse) p.Condition = cdNone; break;
    case 11: RaiseStat(p.Attack, 2, 252); break;
    case 12: RaiseStat(p.Luck, 2, 252); break;
    case 13: RaiseStat(p.Mind, 2, 252); break;
    case 14: RaiseStat(p.Capacity, 5, 250); break;
    case 15: g.LifeRefill() = 1; break;
    default: break;
  }
}

void UseItem(uint8_t Index, uint8_t Mode) {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  if (Mode == 1) {
    // The quick keys belong to the play modes; the title and network screens hold no
    // player in play.
    if (Index >= kQuickSlots || g.GameMode >= gmTitle) return;
    const TItemRec rec = p.QuickItems[Index];
    if (rec.Id > idLastMagic) PlaySound(sndSoundB, 1);
    p.QuickItems[Index] = TItemRec{};  // a quick item is always used up
    if (rec.Id > idLastMagic) UseId(rec);
    return;
  }
  if (Mode != 0) return;
  if (Index < kCounterCells) {
    PlaySound(sndMeter, 1);
    const uint8_t v = AddCounter(Index, 0);
    // Each use raises the amount by one until it equals the counter, which is only read here.
    uint8_t& amount = g.DropAmounts()[Index];
    if (amount < v) ++amount;
    return;
  }
  const int e = Index - kCounterCells;
  if (e >= UsableItems()) return;
  // Copied, because RemoveItem moves the next entry into this place before UseId reads the record.
  const TItemRec rec = p.Items[e];
  if (rec.Id >= idFirstKey && rec.Id <= idLastKey) {
    DropItemKey();  // a key is laid down instead
    return;
  }
  // Id 0 also ends here, so an empty entry does nothing.
  if (rec.Id <= idLastMagic) return;
  PlaySound(sndSoundB, 1);
  if (rec.Id != idKeepsake) RemoveItem(static_cast<uint8_t>(e));
  UseId(rec);
}
