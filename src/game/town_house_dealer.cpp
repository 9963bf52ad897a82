// The house dealer (network play): building rights for a wooden or a stone house, houses
// bought back by their master key, duplicate keys.
#include "game/town_house_dealer.h"

#include <algorithm>
#include <string>

#include "game/game_state.h"
#include "game/item_inventory.h"
#include "game/town_facilities.h"
#include "game/town_facility_texts.h"
#include "game/town_house_table.h"
#include "game/town_houses.h"

namespace {

const char* const kHouseKindNames[2] = {"木造", "石造"};
constexpr uint8_t kHouseBasePrices[2] = {125, 225};
constexpr uint8_t kHouseBought = 255;

bool IsMasterKey(uint8_t id) { return id >= kMasterKey0 && id <= kMasterKey0 + 5; }

// The item in the inventory cell picked; only the usable entries count (one left behind when
// Capacity fell is not in use: RemoveItem would not take it).
uint8_t PickedId() {
  const TGameState& g = Game();
  return (g.MenuCursor >= 0 && g.MenuCursor < UsableItems()) ? g.PlayerData.Items[g.MenuCursor].Id : 0;
}

void BackToMenu() {
  Game().GameMode = gmFacility;
  EnterFacility(fkHouseDealer, true);
}

void MainMenu() {
  TGameState& g = Game();
  switch (g.SubCursor) {
    case 0:
      if (g.StandAlone == 1) {  // the one item in play alone is "出る"
        g.GameMode = gmPlay;
        break;
      }
      SetFacilityLine(0, "どの家をお建てになられますか？");
      SetFacilityLine(1, "だいたいの相場は以下の通りです");
      g.MenuHigh = 2;
      g.FacilityState = 1;
      for (int j = 0; j < 2; ++j)
        SetMenuItem(j, std::string(kHouseKindNames[j]) + ":" + std::to_string(kHouseBasePrices[j] + g.MarketPrice));
      SetMenuItem(2, "やめる");
      break;
    case 1:
      SetFacilityLine(0, "それでは、お売りになる家の鍵を選んで下さい。");
      g.GameMode = gmFacilitySlot;
      g.FacilityState = 2;
      break;
    case 2:
      SetFacilityLine(0, "お作りになる鍵のマスター鍵を選んで下さい。");
      g.GameMode = gmFacilitySlot;
      g.FacilityState = 5;
      break;
    default:  // "出る"
      g.GameMode = gmPlay;
      break;
  }
}

void ChooseKind() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  const int j = g.SubCursor;
  if (j != 0 && j != 1) {  // "やめる"
    EnterFacility(fkHouseDealer, true);
    return;
  }
  g.OfferPrice = 0;
  ClearFacilityLine(1);
  EnterFacility(fkHouseDealer, true);
  const int discount = LuckAbove(25) ? 20 : 0;
  const int price = kHouseBasePrices[j] - discount + g.MarketPrice;
  if (price > p.Money) {
    SetFacilityLine(0, "すいません、予算が足りないようですね");
    return;
  }
  SetFacilityLine(0, "お買い上げありがとうございます！");
  if (discount > 0) SetFacilityLine(1, "少しおまけさせてもらいましたよ！");
  p.Money = static_cast<uint8_t>(p.Money - price);
  g.OfferPrice = kHouseBought;
  g.PendingHouseKind() = static_cast<uint8_t>(j + 1);
  EnterFacility(fkHouseDealer, true);
}

// A house is sold and a key copied by its master key: true when id is one; otherwise the
// dealer says so, with NotAKey for what is no key at all.
bool MasterKeyPicked(uint8_t id, const char* NotAKey) {
  if (IsMasterKey(id)) return true;
  SetFacilityLine(0, id >= kDuplicateKey0 ? "それはマスターキーじゃありませんね？" : NotAKey);
  return false;
}

void PickHouseToSell() {
  TGameState& g = Game();
  const uint8_t id = PickedId();
  if (!MasterKeyPicked(id, "家しか買うことができませんが...")) return;
  const uint8_t h = static_cast<uint8_t>(id - kMasterKey0);
  int price = (g.HouseTable[h].Kind == 1 ? 185 : 95) + g.MarketPrice;
  if (LuckAbove(25)) price += 15;
  SetFacilityLine(0, FormatText("その物件は%dオンスでどうですか？", price));
  OfferYesNo(static_cast<uint8_t>(price), id, 4);
}

void AnswerBuyBack() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  const uint8_t id = PickedId();
  if (g.SubCursor == 0 && IsMasterKey(id) && id == g.OfferId) {
    RemoveItem(static_cast<uint8_t>(g.MenuCursor));
    p.Money = static_cast<uint8_t>(std::min(255, p.Money + g.OfferPrice));
    SetFacilityLine(0, "ありがとうございます！");
    SetFacilityLine(1, "またのおこしを・・・");
    DemolishHouse(static_cast<uint8_t>(id - kMasterKey0));
  } else {
    SetFacilityLine(0, "それは残念です");
  }
  BackToMenu();
}

void PickKeyToCopy() {
  const uint8_t id = PickedId();
  if (!MasterKeyPicked(id, "鍵を選んでください...")) return;
  const uint8_t price = LuckAbove(25) ? 15 : 20;
  SetFacilityLine(0, FormatText("%dオンスで代行鍵をお作りします？", price));
  OfferYesNo(price, id, 6);
}

void AnswerCopy() {
  TGameState& g = Game();
  TPlayerData& p = g.PlayerData;
  const uint8_t id = PickedId();
  if (g.SubCursor == 0 && IsMasterKey(id)) {
    if (g.OfferPrice > p.Money) {
      SetFacilityLine(0, "お金が足りませんよ！");
    } else if (!HasFreeItemEntry()) {
      // The key would have no entry to go into: nothing is made and nothing paid.
      SetFacilityLine(0, "持ち物がいっぱいですよ！");
    } else {
      p.Money = static_cast<uint8_t>(p.Money - g.OfferPrice);
      AddItem(static_cast<uint8_t>(id + kDuplicateKey0 - kMasterKey0));
      SetFacilityLine(0, "ありがとうございます。");
    }
  } else {
    SetFacilityLine(0, "分かりました。");
  }
  BackToMenu();
}

}  // namespace

void HouseDealerDialog() {
  TGameState& g = Game();
  ClearFacilityLine(1);
  switch (g.FacilityState) {
    case 0: MainMenu(); break;
    case 1: ChooseKind(); break;
    case 2: PickHouseToSell(); break;
    case 3:
      if (g.SubCursor == 0) {  // "建て方を聞く"
        SetFacilityLine(0, "家は建てたいと思われる場所(マークがでます)");
        SetFacilityLine(1, "で、ボタンを押してください。鍵は大事にして下さい");
        EnterFacility(fkHouseDealer, true);
      } else {
        g.GameMode = gmPlay;
      }
      break;
    case 4: AnswerBuyBack(); break;
    case 5: PickKeyToCopy(); break;
    case 6: AnswerCopy(); break;
    default: break;
  }
  g.SubCursor = 0;
}
