// The item shop: items from the stock "Shopdat1" into the inventory, and the player's items
// bought into the stock.
#include "game/town_item_shop.h"

#include "game/game_form.h"
#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/town_facilities.h"
#include "game/town_facility_texts.h"
#include "game/town_shop_stock.h"

namespace {

void MenuStep() {
  TGameState& g = Game();
  g.MenuCursor = 0;
  g.MenuHigh = 0;
  g.GameMode = gmFacilitySlot;
  switch (g.SubCursor) {
    case 0:  // "品物を見る"
      SetFacilityLine(0, "我が店のリストです。どうぞ選んでください");
      ClearFacilityLine(1);
      LoadShopStock(kItemShopStock);
      break;
    case 1:  // "所持品を販売する"
      SetFacilityLine(0, "貴方の持ち物を是非譲ってください");
      ClearFacilityLine(1);
      LoadShopStock(kItemShopStock);
      g.FacilityState = 2;
      break;
    default:  // "出る"
      g.GameMode = gmPlay;
      break;
  }
}

void OfferForStock() {
  TGameState& g = Game();
  const TItemRec& entry = g.ShopStock[g.MenuCursor];
  if (entry.Id == 0) return;
  uint8_t price = entry.MaskB;
  if (LuckBeatsHundred()) price = static_cast<uint8_t>(price - 5);
  SetFacilityLine(0, FormatText("それは%dオンスしますけど、どうですか？", price));
  OfferYesNo(price, entry.Id, 1);
}

void AnswerPurchase() {
  TGameState& g = Game();
  if (!AnsweredYes(0)) {
    SetFacilityLine(0, "そうですか。他はどうですか？");
    return;
  }
  if (g.PlayerData.Money <= g.OfferPrice) {
    SetFacilityLine(0, "お金が足りないようです。");
    return;
  }
  // Another player's purchase may have taken the piece (its entry now holds the next one).
  if (g.ShopStock[g.MenuCursor].Id != g.OfferId) {
    SetFacilityLine(0, "それはもう売り切れてしまいました");
    return;
  }
  if (!BuyFromItemShop(static_cast<uint8_t>(g.MenuCursor), g.OfferPrice)) {
    SetFacilityLine(0, "持ち物がいっぱいのようです。");
    return;
  }
  SetFacilityLine(0, "ありがとうございます");
  PlaySound(sndGet, 1);
}

// The item in the inventory cell picked; an entry beyond the usable ones is not in use (the
// sale could not take it out of the inventory).
uint8_t PickedItem() {
  const TGameState& g = Game();
  return g.MenuCursor < UsableItems() ? g.PlayerData.Items[g.MenuCursor].Id : 0;
}

void OfferForItem() {
  TGameState& g = Game();
  const uint8_t id = PickedItem();
  if (id == 0) {
    SetFacilityLine(0, "そこにアイテムはありませんよ？");
    return;
  }
  uint8_t offer = ShopOfferPrice(id);
  if (offer == kShopRefuses) {
    SetFacilityLine(0, "そのアイテムは買えません");
    return;
  }
  const uint8_t t = FindShopStock(id);
  if (t != kNoStockEntry) {
    offer = StockedItemOffer(g.ShopStock[t].MaskB);
    SetFacilityLine(0, FormatText("それはここにもありますので%dでどうですか？", offer));
  } else {
    SetFacilityLine(0, FormatText("それを%dオンスでどうですか？", offer));
  }
  OfferYesNo(offer, id, 3);
}

void AnswerSale() {
  TGameState& g = Game();
  if (!AnsweredYes(2)) {
    SetFacilityLine(0, "そうですか．．．それは残念です");
    return;
  }
  // The offer was for the item in that entry; an item received since in its place is not sold.
  if (PickedItem() != g.OfferId || g.OfferId == 0) {
    SetFacilityLine(0, "そこにアイテムはありませんよ？");
    return;
  }
  SetFacilityLine(0, "ありがとうございます！");
  SellToItemShop(static_cast<uint8_t>(g.MenuCursor), g.OfferPrice);
  PlaySound(sndGet, 1);
}

}  // namespace

void ItemShopDialog() {
  TGameState& g = Game();
  if (g.GameMode != gmFacilitySlot) {
    MenuStep();
    return;
  }
  if (g.MenuCursor < 0 || g.MenuCursor >= kStockEntries) return;
  switch (g.FacilityState) {
    case 0: OfferForStock(); break;
    case 1: AnswerPurchase(); break;
    case 2: OfferForItem(); break;
    case 3: AnswerSale(); break;
    default: break;
  }
}
