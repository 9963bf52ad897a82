// The weapon smith: weapon kinds from the stock "Shopdat0" (a purchase sets the kind's bit of
// WeaponBits) and the repair of the selected weapon.
#include "game/town_weapon_smith.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/town_facilities.h"
#include "game/town_facility_texts.h"
#include "game/town_shop_stock.h"

namespace {

constexpr uint8_t kLastWeaponKind = 6;  // Durability holds kinds 0..6 only

// SubCursor means different things in the two states: in state 0 it picks from the main menu, in
// state 1 it answers the repair offer. Both values must be tested together.
void MenuStep() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  ClearFacilityLine(1);
  if (g.SubCursor == 0 && g.FacilityState == 0) {  // "商品を見る"
    SetFacilityLine(0, "好きなものをみていってくれや");
    LoadShopStock(kSmithStock);
    g.MenuCursor = 0;
    g.MenuHigh = 0;
    // From here WeaponSmithDialog sends each confirm to GridStep. FacilityState is still 0, which
    // GridStep takes as choosing an entry.
    g.GameMode = gmFacilitySlot;
  } else if (g.SubCursor == 0 && g.FacilityState == 1) {  // the repair: "はい"
    // Written first as the success line; the refusal below overwrites it.
    SetFacilityLine(0, "よっしゃ、直ったでえ、大事にせえや");
    // The weapon kind is checked again because it indexes Durability, which has no place for the
    // special slot.
    if (p.Money > g.OfferPrice && p.Weapon <= kLastWeaponKind) {
      PlaySound(sndGet, 1);
      p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
      // A repair restores 206..255, not a fixed full value.
      p.Durability[p.Weapon] = static_cast<uint8_t>(255 - Random(50));
    } else {
      SetFacilityLine(0, "金がたんねえな");
    }
    EnterFacility(fkWeaponSmith, true);
  } else if (g.SubCursor == 1 && g.FacilityState == 0) {  // "武器を鍛える"
    if (p.Weapon > kLastWeaponKind) {
      // The special skill slot is no weapon: there is no durability to mend.
      SetFacilityLine(0, "今は鍛える武器を持ってねえようだな");
      return;
    }
    // Set only after the weapon check, so a player without a mendable weapon stays at the main
    // menu.
    g.FacilityState = 1;
    const uint8_t d = p.Durability[p.Weapon];
    const char* remark = d < 20 ? "かなり痛んでまっせ" : d < 40 ? "わりと痛んでまっせ" : "まだまだいけますな";
    // Wear and a low weapon kind raise the price: durability 20 on kind 2 gives (78 + 12) / 2 =
    // 45. The range is 0..51, from an unworn kind 6 to a fully worn kind 0.
    const uint8_t price = static_cast<uint8_t>(((255 - d) / 3 + (6 - p.Weapon) * 3) / 2);
    SetFacilityLine(0, std::string("今持ってるあんたの武器は") + remark);
    SetFacilityLine(1, FormatText("いちよ、%dオンスかかるけど、どうする?", price));
    g.OfferPrice = price;
    SetYesNoMenu();
  } else if (g.SubCursor == 1 && g.FacilityState == 1) {  // the repair: "いいえ"
    SetFacilityLine(0, "そうけい、またおいでな");
    EnterFacility(fkWeaponSmith, true);
  } else if (g.SubCursor == 2) {  // "出る"
    g.GameMode = gmPlay;
  }
}

// State 0 quotes the entry under the cursor, and state 1 handles the answer. The entry is looked
// up again on each call, so MenuCursor must still point at the same one when the answer comes.
void GridStep() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  if (g.MenuCursor < 0 || g.MenuCursor >= kStockEntries) return;
  const TItemRec& entry = g.ShopStock[g.MenuCursor];
  if (g.FacilityState == 0) {
    if (entry.Id == 0) return;
    uint8_t price = entry.MaskB;
    if (LuckBeatsHundred()) price = static_cast<uint8_t>(price - 5);
    SetFacilityLine(0, FormatText("それは%dオンスしまっさ？", price));
    OfferYesNo(price, entry.Id, 1);
  } else if (g.FacilityState == 1) {
    if (AnsweredYes(0)) {
      if (p.Money > g.OfferPrice) {
        SetFacilityLine(0, "ありがとさ～ん");
        PlaySound(sndGet, 1);
        p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
        // Id 3 sets the bit worth 4. The stock is not reduced, and buying an owned kind costs
        // money again without changing the bits.
        if (entry.Id >= 1 && entry.Id <= 8) p.WeaponBits = static_cast<uint8_t>(p.WeaponBits | (1u << (entry.Id - 1)));
      } else {
        SetFacilityLine(0, "金がたんねえな");
      }
    } else {
      SetFacilityLine(0, "んじゃあ、他はどうだい？");
    }
  }
}

}  // namespace

void WeaponSmithDialog() {
  if (Game().GameMode == gmFacilitySlot) GridStep();
  else MenuStep();
}
