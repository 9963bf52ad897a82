#pragma once
// The two shops' stocks: 20 item records per shop in Data/Shopdat0.dat (the weapon smith) and
// Data/Shopdat1.dat (the item shop), the one working copy ShopStock in the game state, the
// item shop's offers for the player's items, buying, selling and the changes other players
// announce. A record's MaskB is its price.
#include <cstdint>
#include <string>

#include "game/game_state.h"

constexpr int kStockEntries = 20;
constexpr int kStockFileSize = kStockEntries * sizeof(TItemRec);  // 80
constexpr uint8_t kNoStockEntry = 99;
constexpr uint8_t kShopRefuses = 255;    // ShopOfferPrice: the shop does not buy the item
constexpr uint8_t kStockRemoval = 255;   // MaskB of an announced removal
constexpr int kStandingEntries = 7;      // entries 0..6 of the item shop never run out

// The stock file names (the item shop's file is also written as "shopdat1": the same file).
inline constexpr const char* kSmithStock = "Shopdat0";
inline constexpr const char* kItemShopStock = "Shopdat1";

// Data/<Name>.dat into ShopStock. A missing file, or one shorter than 80 bytes, raises
// EGameError and leaves ShopStock as it was.
void LoadShopStock(const std::string& Name);
// ShopStock into Data/<Name>.dat, written whole.
void SaveShopStock(const std::string& Name);
// The first entry holding Id, or 99; Id 0 finds the first empty entry.
uint8_t FindShopStock(uint8_t Id);
// Entry Slot leaves the stock: the Ids and prices after it move up one place (MaskA and
// HerbCost stay with their places), entry 19 is emptied.
void RemoveShopStock(uint8_t Slot);

// The item shop's offer for an item it does not stock (255: it does not buy the item).
uint8_t ShopOfferPrice(uint8_t Id);
// The offer for an item it stocks at StockPrice: 0.7 of the price, to the nearest whole number
// with halves to the even neighbour, + the market above 25, + 5 on a luck roll.
uint8_t StockedItemOffer(uint8_t StockPrice);
// Value × Tenths / 10 to the nearest whole number, halves to the even neighbour, in whole
// numbers (0.7 and 0.9 in floating point would round 45 × 0.7 = 31.4999... down).
uint32_t TenthsRoundedEven(uint32_t Value, uint32_t Tenths);

// The purchase of item-shop entry Slot at Price, after the yes: false, and nothing paid, when
// the inventory has no free usable entry for it.
bool BuyFromItemShop(uint8_t Slot, uint8_t Price);
// The sale of inventory entry Slot at Offer, after the yes.
void SellToItemShop(uint8_t Slot, uint8_t Offer);

// A stock change announced by another player: applied to the item shop's file always, and to
// ShopStock only while ShopStock holds the item shop's stock.
void ApplyShopStockChange(const TItemRec& Rec);
