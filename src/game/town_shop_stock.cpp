/*
 * Loads and saves shop stocks as raw blocks of records, prices the player's items and carries out
 * item-shop trades. Buying and selling work on ShopStock without checking which shop it holds, so
 * the item shop's stock must be loaded first. A trade that changes the stock edits ShopStock,
 * saves the file and then tells the other players. A change received from them goes the other way,
 * into the file first and from there into ShopStock if the item shop is loaded.
 */
#include "game/town_shop_stock.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/item_inventory.h"
#include "game/net_players.h"
#include "game/town_facilities.h"
#include "platform/app/error.h"
#include "platform/files/files.h"

namespace {

std::filesystem::path StockPath(const std::string& name) {
  if (!plat::IsSafeName(name)) throw EGameError("\"" + name + "\" is not a usable stock file name");
  return plat::GamePath({"Data", name + ".dat"});
}

bool IsItemShopFile(const std::string& name) { return plat::SameFileName(name, kItemShopStock); }

void ReadStock(const std::string& name, TItemRec (&out)[kStockEntries]) {
  const std::filesystem::path path = StockPath(name);
  const std::string shown = "Data/" + name + ".dat";
  std::vector<uint8_t> bytes;
  if (!plat::FileExists(path) || !plat::ReadFileWhole(path, bytes))
    throw EGameError("Cannot open file \"" + shown + "\"");
  // A longer file is accepted, and only its first kStockFileSize bytes are used.
  if (bytes.size() < static_cast<size_t>(kStockFileSize))
    throw EGameError(shown + ": the file holds " + std::to_string(bytes.size()) + " bytes, a stock " +
                     std::to_string(kStockFileSize));
  std::memcpy(out, bytes.data(), kStockFileSize);
}

void WriteStock(const std::string& name, const TItemRec (&in)[kStockEntries]) {
  plat::WriteFileWhole(StockPath(name), in, kStockFileSize);
}

uint8_t FindIn(const TItemRec (&stock)[kStockEntries], uint8_t id) {
  for (int i = 0; i < kStockEntries; ++i)
    if (stock[i].Id == id) return static_cast<uint8_t>(i);
  return kNoStockEntry;
}

void RemoveIn(TItemRec (&stock)[kStockEntries], uint8_t slot) {
  // The loop stops one entry early because it reads j + 1. Removing the last entry therefore moves
  // nothing and only clears its Id.
  for (int j = slot; j <= kStockEntries - 2; ++j) {
    stock[j].Id = stock[j + 1].Id;
    stock[j].MaskB = stock[j + 1].MaskB;
  }
  stock[kStockEntries - 1].Id = 0;
}


}  // namespace

void LoadShopStock(const std::string& Name) {
  TGameState& g = Game();
  ReadStock(Name, g.ShopStock);
  // Set after the read, which may throw, so the flag keeps matching the stock that is really in
  // memory.
  g.ShopStockFile = IsItemShopFile(Name) ? 1 : 0;
}

void SaveShopStock(const std::string& Name) { WriteStock(Name, Game().ShopStock); }

uint8_t FindShopStock(uint8_t Id) { return FindIn(Game().ShopStock, Id); }

void RemoveShopStock(uint8_t Slot) { RemoveIn(Game().ShopStock, Slot); }

// The order of the tests matters: 10 must be caught before the test for Ids below 12, which then
// covers 6..9 and 11 with offers of 5..34.
uint8_t ShopOfferPrice(uint8_t Id) {
  if (Id < 6) return static_cast<uint8_t>(50 + Random(50));
  if (Id >= 17 && Id <= 21) return kShopRefuses;
  if (Id == 32) return 200;
  if (Id == 10) return 100;
  if (Id < 12) return static_cast<uint8_t>(5 + Random(30));
  return static_cast<uint8_t>(20 + Random(20));
}

uint32_t TenthsRoundedEven(uint32_t Value, uint32_t Tenths) {
  const uint32_t scaled = Value * Tenths;
  uint32_t whole = scaled / 10;
  const uint32_t rest = scaled % 10;
  // 45 at 7 tenths gives 315: whole 31, rest 5, and 31 is odd, so the result is 32. 35 gives 245
  // and stays at 24.
  if (rest > 5 || (rest == 5 && (whole & 1) != 0)) ++whole;
  return whole;
}

// A stock price of 45 with the market at 30 gives 32 + 5 = 37, or 42 with luck. At a market of 50
// the highest price, 255, gives 178 + 25 + 5 = 208, which still fits the byte.
uint8_t StockedItemOffer(uint8_t StockPrice) {
  const TGameState& g = Game();
  uint32_t offer = TenthsRoundedEven(StockPrice, 7);
  if (g.MarketPrice > 25) offer += g.MarketPrice - 25;
  if (LuckBeatsHundred()) offer += 5;
  return static_cast<uint8_t>(offer);
}

bool BuyFromItemShop(uint8_t Slot, uint8_t Price) {
  TGameState& g = Game();
  if (Slot >= kStockEntries || !HasFreeItemEntry()) return false;
  // Nothing here compares Price with Money, so the caller must have made sure that the player can
  // pay.
  g.PlayerData.Money = static_cast<uint8_t>(g.PlayerData.Money - Price);
  TItemRec copy = g.ShopStock[Slot];
  // MaskB is the price only while the record is in a stock, so it must not travel into the
  // inventory.
  copy.MaskB = 0;
  AddItemEntry(copy);
  // A price of 45 lowers the market by 4. The test skips a drop that would bring it to 0 or below.
  if (Price / 10 < g.MarketPrice) g.MarketPrice = static_cast<uint8_t>(g.MarketPrice - Price / 10);
  if (Slot >= kStandingEntries) {
    RemoveShopStock(Slot);
    SaveShopStock("shopdat1");
    const TItemRec& left = g.ShopStock[Slot];
    // In a removal the Id field carries the slot number, not an item Id. ApplyShopStockChange
    // tells the two kinds of record apart by MaskB.
    SendShopStock(TItemRec{Slot, left.MaskA, kStockRemoval, left.HerbCost});
  }
  return true;
}

void SellToItemShop(uint8_t Slot, uint8_t Offer) {
  TGameState& g = Game();
  if (Slot >= 20) return;
  const uint8_t free = FindShopStock(0);
  // Read before RemoveItem, after which the slot no longer identifies the item sold.
  const uint8_t sold = g.PlayerData.Items[Slot].Id;
  RemoveItem(Slot);
  AddMoney(Offer);
  g.MarketPrice = static_cast<uint8_t>(std::min(50, g.MarketPrice + Offer / 10));
  // An item already in stock is not listed twice, and a full stock takes no new entry. The player
  // is paid in both cases.
  if (FindShopStock(sold) == kNoStockEntry && free != kNoStockEntry) {
    TItemRec& e = g.ShopStock[free];
    e.MaskB = static_cast<uint8_t>(Random(30) + Offer + 5);
    e.Id = sold;
    SaveShopStock(kItemShopStock);
    SendShopStock(e);
  }
}

// Works on a local copy read from the file, because ShopStock may hold the smith's stock at this
// moment.
void ApplyShopStockChange(const TItemRec& Rec) {
  TGameState& g = Game();
  TItemRec stock[kStockEntries];
  ReadStock(kItemShopStock, stock);
  if (Rec.MaskB == kStockRemoval) {
    // The index comes from a peer: one past the stock names no entry.
    if (Rec.Id < kStockEntries) RemoveIn(stock, Rec.Id);
  } else {
    const uint8_t f = FindIn(stock, 0);
    if (f != kNoStockEntry) stock[f] = Rec;
  }
  WriteStock(kItemShopStock, stock);
  if (g.ShopStockFile == 1) std::memcpy(g.ShopStock, stock, sizeof(stock));
}
