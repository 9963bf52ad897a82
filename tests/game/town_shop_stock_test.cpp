// The shops' stock files and the item shop: the files' round trip, removals, the offers with
// their rounding, a purchase and a sale changing the file on disk, the changes other players
// announce, and the item shop's dialog.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "game/town_facilities.h"
#include "game/town_shop_stock.h"
#include "platform/app/error.h"
#include "town_support.h"

namespace {

namespace fs = std::filesystem;

// Each test works on two copies of a stock: g.ShopStock in memory and the file in the scratch
// directory. The helpers below go straight to the item shop's file, so a test can tell a change
// that was saved from one made in memory only. A stock is 20 entries of 4 bytes, and an entry with
// Id 0 is free.
class ShopStock : public TownVisit {
 protected:
  // Entry i of the item shop's file on disk.
  TItemRec OnDisk(int i) {
    // The file is read again on each call, so the result shows what the last operation wrote.
    // Entry 7, for example, is bytes 28 to 31. A file below 80 bytes gives a zeroed record, which
    // looks like a free entry.
    const std::vector<uint8_t> b = FileBytes("Shopdat1.dat");
    TItemRec r{};
    if (b.size() >= 80) std::memcpy(&r, &b[i * 4], 4);
    return r;
  }
  void WriteItemShopFile(const std::vector<TItemRec>& entries) {
    // The buffer starts as 80 zero bytes, so entries not given are free and the file has its full
    // length. At most 20 entries fit.
    std::vector<uint8_t> b(80, 0);
    std::memcpy(b.data(), entries.data(), entries.size() * 4);
    plat::WriteFileWhole(scratch_.path() / "Data" / "Shopdat1.dat", b);
  }
};

TEST_F(ShopStock, SampleFilesHoldBothStocks) {
  LoadShopStock(kSmithStock);
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(g.ShopStock[i].Id, i + 1) << "weapon kind " << i;
    EXPECT_GE(g.ShopStock[i].MaskB, 5);
  }
  EXPECT_EQ(g.ShopStock[7].Id, 0);
  LoadShopStock(kItemShopStock);
  for (int i = 0; i < 7; ++i) {
    EXPECT_NE(g.ShopStock[i].Id, 0) << i;
    EXPECT_GE(g.ShopStock[i].MaskB, 5);
  }
  for (int i = 0; i < 20; ++i) {
    // A free entry must be zero in its other fields too, because a removal or a sale leaves MaskA
    // with its place.
    if (g.ShopStock[i].Id != 0) continue;
    EXPECT_EQ(g.ShopStock[i].MaskA, 0) << i;
    EXPECT_EQ(g.ShopStock[i].HerbCost, 0) << i;
  }
}

TEST_F(ShopStock, RoundTripIsEightyBytesWrittenWhole) {
  // The four fields get different values in each entry (entry 19 is 20, 57, 181, 19), so a shifted
  // entry or swapped fields would show in the comparison.
  for (int i = 0; i < 20; ++i) g.ShopStock[i] = TItemRec{uint8_t(i + 1), uint8_t(i * 3), uint8_t(200 - i), uint8_t(i)};
  SaveShopStock("shopdat1");  // the lower-case name is the same file
  EXPECT_EQ(FileBytes("Shopdat1.dat").size(), 80u);
  EXPECT_FALSE(fs::exists(scratch_.path() / "Data" / "shopdat1.dat"));
  const TItemRec saved[20] = {};
  std::memcpy(const_cast<TItemRec*>(saved), g.ShopStock, sizeof(saved));
  // Cleared so that the comparison can succeed only if the load really fills the stock from the
  // file.
  std::memset(g.ShopStock, 0, sizeof(g.ShopStock));
  LoadShopStock(kItemShopStock);
  EXPECT_EQ(std::memcmp(g.ShopStock, saved, sizeof(saved)), 0);
}

TEST_F(ShopStock, ShortOrMissingFileIsAnErrorAndLeavesTheStock) {
  LoadShopStock(kSmithStock);
  // One byte short of the 80 that 20 entries take.
  plat::WriteFileWhole(scratch_.path() / "Data" / "Shopdat1.dat", std::vector<uint8_t>(79, 1));
  EXPECT_THROW(LoadShopStock(kItemShopStock), EGameError);
  EXPECT_EQ(g.ShopStock[0].Id, 1) << "the smith's stock is still there";
  fs::remove(scratch_.path() / "Data" / "Shopdat1.dat");
  EXPECT_THROW(LoadShopStock(kItemShopStock), EGameError);
}

TEST_F(ShopStock, RemovalMovesIdsAndPricesButNotTheirMasks) {
  // Ids run from 1 to 20 by place, so after a removal an Id tells which entry it came from: the 9
  // in entry 7 was in entry 8, and brought its price 50 + 8 = 58 along.
  for (int i = 0; i < 20; ++i) g.ShopStock[i] = TItemRec{uint8_t(i + 1), uint8_t(100 + i), uint8_t(50 + i), uint8_t(i)};
  RemoveShopStock(7);
  EXPECT_EQ(g.ShopStock[7].Id, 9);
  EXPECT_EQ(g.ShopStock[7].MaskB, 58);
  EXPECT_EQ(g.ShopStock[7].MaskA, 107) << "MaskA stays with its place";
  EXPECT_EQ(g.ShopStock[18].Id, 20);
  EXPECT_EQ(g.ShopStock[19].Id, 0);
  // The last entry is already free and has nothing behind it, so removing it must leave entry 18
  // alone.
  RemoveShopStock(19);
  EXPECT_EQ(g.ShopStock[18].Id, 20);
  EXPECT_EQ(FindShopStock(20), 18);
  // Searching for Id 0 finds a free entry; the sale tests use this to know where a new item will
  // go.
  EXPECT_EQ(FindShopStock(0), 19);
  EXPECT_EQ(FindShopStock(77), kNoStockEntry);
}

TEST_F(ShopStock, OffersByIdAndTheStockedRoundingToEven) {
  for (uint8_t id : {17, 18, 21}) EXPECT_EQ(ShopOfferPrice(id), kShopRefuses) << int(id);
  EXPECT_EQ(ShopOfferPrice(32), 200);
  EXPECT_EQ(ShopOfferPrice(10), 100);
  // These offers have a range instead of one fixed value, so each is asked for twenty times and
  // checked against its bounds, the upper one excluded.
  for (int k = 0; k < 20; ++k) {
    const uint8_t magic = ShopOfferPrice(3), medicine = ShopOfferPrice(7), key5 = ShopOfferPrice(22);
    EXPECT_TRUE(magic >= 50 && magic < 100);
    EXPECT_TRUE(medicine >= 5 && medicine < 35);
    EXPECT_TRUE(key5 >= 20 && key5 < 40);
  }
  // 0.7 of the stock price, halves to the even neighbour (31.5 is not 31.4999...).
  const struct { uint8_t price, offer; } rounding[] = {
      {45, 32}, {85, 60}, {165, 116}, {5, 4}, {15, 10}, {25, 18}, {10, 7}, {255, 178}};
  // At 25 the market adds nothing, so only the rounding shows: 45 gives 31.5 and goes up to 32,
  // while 15 gives 10.5 and goes down to 10.
  g.MarketPrice = 25;
  for (const auto& r : rounding) EXPECT_EQ(StockedItemOffer(r.price), r.offer) << int(r.price);
  g.MarketPrice = 30;
  EXPECT_EQ(StockedItemOffer(45), 37) << "plus the market above 25";
  g.MarketPrice = 50;
  g.PlayerData.Luck = 255;
  bool sawLuck = false;
  // 178 for the price, 25 for a market of 50, and 5 more with Luck at 255. The extra for luck
  // varies, so one offer in fifty reaching the sum is enough.
  for (int k = 0; k < 50; ++k) sawLuck |= StockedItemOffer(255) == 178 + 25 + 5;
  EXPECT_TRUE(sawLuck) << "at most 208";
  // The donation's 0.9 follows the same rounding.
  EXPECT_EQ(TenthsRoundedEven(5, 9), 4u);
  // 13.5 goes up to 14, while 25 gives 22.5 and goes down to 22.
  EXPECT_EQ(TenthsRoundedEven(15, 9), 14u);
  EXPECT_EQ(TenthsRoundedEven(25, 9), 22u);
  EXPECT_EQ(TenthsRoundedEven(255, 9), 230u);
}

TEST_F(ShopStock, SinglePieceBoughtLeavesTheFileStandingItemsStay) {
  LoadShopStock(kItemShopStock);
  const TItemRec piece = g.ShopStock[7], next = g.ShopStock[8];
  ASSERT_NE(piece.Id, 0);
  g.MarketPrice = 25;
  // The price charged is the one passed in, not the one in the stock: two purchases at 12 take 100
  // down to 76. Each also lowers the market by 12 / 10 = 1, from 25 to 23.
  ASSERT_TRUE(BuyFromItemShop(0, 12));
  ASSERT_TRUE(BuyFromItemShop(0, 12));
  EXPECT_EQ(OnDisk(0).Id, g.ShopStock[0].Id) << "a standing entry never runs out";
  EXPECT_EQ(g.PlayerData.Money, 76);
  EXPECT_EQ(g.MarketPrice, 23);
  EXPECT_EQ(g.PlayerData.Items[0].Id, g.ShopStock[0].Id);
  EXPECT_EQ(g.PlayerData.Items[0].MaskB, 0) << "the price stays in the shop";

  ASSERT_TRUE(BuyFromItemShop(7, piece.MaskB));
  EXPECT_EQ(g.PlayerData.Items[2].Id, piece.Id);
  EXPECT_EQ(OnDisk(7).Id, next.Id) << "the single piece has left the file";
  EXPECT_EQ(OnDisk(7).MaskB, next.MaskB);
  // Entry 9 was free, so moving everything up by one frees entry 8.
  EXPECT_EQ(OnDisk(8).Id, 0);
}

TEST_F(ShopStock, PurchaseWithAFullInventoryTakesNoMoney) {
  LoadShopStock(kItemShopStock);
  g.PlayerData.Capacity = 0;  // one usable entry
  g.PlayerData.Items[0].Id = 6;
  EXPECT_FALSE(BuyFromItemShop(7, 45));
  EXPECT_EQ(g.PlayerData.Money, 100);
  EXPECT_NE(OnDisk(7).Id, 0) << "the piece stays in the shop";
  // Through the dialog: the shop's own line for it, the money kept.
  EnterFacility(fkItemShop, false);
  // The first Confirm chooses buying, the next picks grid cell 7, and the last one answers yes to
  // the price.
  Confirm(0);
  Confirm(0, 7);
  ASSERT_EQ(g.FacilityState, 1);
  Confirm(0);
  EXPECT_EQ(Line(0), "持ち物がいっぱいのようです。");
  EXPECT_EQ(g.PlayerData.Money, 100);
}

TEST_F(ShopStock, SaleOfAnUnstockedItemEntersTheFile) {
  LoadShopStock(kItemShopStock);
  // Looked up before the sale, since the sale fills this entry.
  const uint8_t free = FindShopStock(0);
  ASSERT_NE(free, kNoStockEntry);
  // The 9s must not reach the file: the shop sets its own price and keeps the MaskA of the place.
  g.PlayerData.Items[0] = TItemRec{12, 9, 9, 9};
  g.MarketPrice = 48;
  SellToItemShop(0, 30);
  EXPECT_EQ(g.PlayerData.Items[0].Id, 0);
  EXPECT_EQ(g.PlayerData.Money, 130);
  EXPECT_EQ(g.MarketPrice, 50) << "at most 50";
  EXPECT_EQ(OnDisk(free).Id, 12);
  EXPECT_GE(OnDisk(free).MaskB, 35);
  EXPECT_LE(OnDisk(free).MaskB, 64);
  EXPECT_EQ(OnDisk(free).MaskA, 0) << "the file's own mask stays";
  // Selling one the shop holds changes nothing in the file.
  const std::vector<uint8_t> before = FileBytes("Shopdat1.dat");
  // Id 12 is in the stock since the first sale, so this one must not add a second entry.
  g.PlayerData.Items[0] = TItemRec{12, 0, 0, 0};
  SellToItemShop(0, 10);
  EXPECT_EQ(FileBytes("Shopdat1.dat"), before);
}

TEST_F(ShopStock, ReceivedChangeGoesToTheFileAndOnlyToTheItemShopsStock) {
  // The smith's stock is on screen: a change for the item shop leaves it there.
  LoadShopStock(kSmithStock);
  const TItemRec smith0 = g.ShopStock[0];
  // g.ShopStock holds one shop's stock at a time, so the item shop's is loaded just to find its
  // free entry, and the smith's is then put back on screen.
  const uint8_t free = [&] {
    LoadShopStock(kItemShopStock);
    const uint8_t f = FindShopStock(0);
    LoadShopStock(kSmithStock);
    return f;
  }();
  // An addition carries the item's Id and, in MaskB, its price. With kStockRemoval in MaskB the
  // record is a removal instead, and Id is then the index of the entry to take out.
  ApplyShopStockChange(TItemRec{33, 1, 77, 2});
  EXPECT_EQ(g.ShopStock[0].Id, smith0.Id);
  EXPECT_EQ(g.ShopStock[free].Id, 0) << "the smith's stock is not the item shop's";
  EXPECT_EQ(OnDisk(free).Id, 33);
  EXPECT_EQ(OnDisk(free).MaskB, 77);

  // The item shop's stock on screen follows a removal.
  LoadShopStock(kItemShopStock);
  const uint8_t eight = g.ShopStock[8].Id;
  ApplyShopStockChange(TItemRec{7, 0, kStockRemoval, 0});
  EXPECT_EQ(g.ShopStock[7].Id, eight);
  EXPECT_EQ(OnDisk(7).Id, eight);
  // A removal index past the stock names no entry.
  const std::vector<uint8_t> before = FileBytes("Shopdat1.dat");
  ApplyShopStockChange(TItemRec{40, 0, kStockRemoval, 0});
  EXPECT_EQ(FileBytes("Shopdat1.dat"), before);
}

TEST_F(ShopStock, FullStockTakesNoAddition) {
  // With no Id 0 left there is no place for the addition, which must be dropped without
  // overwriting an entry.
  std::vector<TItemRec> full(20, TItemRec{6, 0, 10, 0});
  WriteItemShopFile(full);
  ApplyShopStockChange(TItemRec{33, 1, 77, 2});
  for (int i = 0; i < 20; ++i) EXPECT_EQ(OnDisk(i).Id, 6);
}

// ---- The item shop's dialog --------------------------------------------------------------

TEST_F(ShopStock, ItemShopDialog) {
  g.MarketPrice = 25;
  EnterFacility(fkItemShop, false);
  Confirm(0);
  EXPECT_EQ(g.GameMode, gmFacilitySlot);
  EXPECT_EQ(g.MenuHigh, 0);
  EXPECT_EQ(Line(0), "我が店のリストです。どうぞ選んでください");
  Confirm(0, 12);  // an empty cell
  // FacilityState through this dialog: 0 picks a piece to buy, 1 asks yes or no to its price, 2
  // picks an item to sell, 3 asks yes or no to the offer. A refusal goes from 1 back to 0, or from
  // 3 back to 2.
  EXPECT_EQ(g.FacilityState, 0);
  Confirm(0, 0);
  EXPECT_EQ(Line(0), "それは" + std::to_string(g.ShopStock[0].MaskB) + "オンスしますけど、どうですか？");
  EXPECT_EQ(g.FacilityState, 1);
  Confirm(1);
  EXPECT_EQ(Line(0), "そうですか。他はどうですか？");
  EXPECT_EQ(g.FacilityState, 0);
  Confirm(0, 0);
  Confirm(0);
  EXPECT_EQ(Line(0), "ありがとうございます");
  EXPECT_EQ(g.PlayerData.Items[0].Id, g.ShopStock[0].Id);
  EXPECT_EQ(g.MenuHigh, 0) << "the yes/no menu goes, the grid stays";
  FacilityMenuKey(10);
  EXPECT_EQ(g.GameMode, gmPlay) << "the cancel key ends the visit";

  // Selling: an empty cell, a key the shop refuses, an item it holds, one it does not.
  g.PlayerData.Items[1].Id = 17;
  // The purchase above can only lower the market from 25, so nothing is added to the 32.
  g.PlayerData.Items[2].Id = g.ShopStock[7].Id;  // stocked at 45: 0.7 gives 32
  g.PlayerData.Items[3].Id = 12;
  g.GameMode = gmPlay;
  EnterFacility(fkItemShop, false);
  Confirm(1);
  EXPECT_EQ(g.FacilityState, 2);
  EXPECT_EQ(Line(0), "貴方の持ち物を是非譲ってください");
  Confirm(0, 4);
  EXPECT_EQ(Line(0), "そこにアイテムはありませんよ？");
  Confirm(0, 1);
  EXPECT_EQ(Line(0), "そのアイテムは買えません");
  EXPECT_EQ(g.FacilityState, 2);
  Confirm(0, 2);
  ASSERT_EQ(g.ShopStock[7].MaskB, 45);
  EXPECT_EQ(Line(0), "それはここにもありますので32でどうですか？");
  EXPECT_EQ(g.FacilityState, 3);
  Confirm(0);
  EXPECT_EQ(Line(0), "ありがとうございます！");
  EXPECT_EQ(g.PlayerData.Money, 100 - g.ShopStock[0].MaskB + 32);
  // The inventory closes up after a sale, so the same cell 2 now picks the item that was in entry
  // 3.
  EXPECT_EQ(g.PlayerData.Items[2].Id, 12) << "the next item moved up";
  Confirm(0, 2);
  // The offer for an item not in stock varies, so the expected line is built from the OfferPrice
  // just set.
  EXPECT_EQ(Line(0), "それを" + std::to_string(g.OfferPrice) + "オンスでどうですか？");
  Confirm(1);
  EXPECT_EQ(Line(0), "そうですか．．．それは残念です");
  EXPECT_EQ(g.FacilityState, 2);
}

TEST_F(ShopStock, PurchaseOfAPieceTakenMeanwhileIsRefused) {
  EnterFacility(fkItemShop, false);
  Confirm(0);
  Confirm(0, 7);  // the price of the piece in entry 7 is named
  ASSERT_EQ(g.FacilityState, 1);
  // The Id is kept along with the price, because the entry's index alone would now lead to a
  // different piece at the old price.
  const uint8_t named = g.OfferId;
  // Another player buys it: the entry now holds the next piece.
  ApplyShopStockChange(TItemRec{7, 0, kStockRemoval, 0});
  ASSERT_NE(g.ShopStock[7].Id, named);
  Confirm(0);
  EXPECT_EQ(Line(0), "それはもう売り切れてしまいました");
  EXPECT_EQ(g.PlayerData.Money, 100);
  EXPECT_EQ(g.PlayerData.Items[0].Id, 0);
}

TEST_F(ShopStock, MoneyEqualToThePriceIsTooLittle) {
  EnterFacility(fkItemShop, false);
  Confirm(0);
  Confirm(0, 0);
  // Set only after the piece is picked, which is when OfferPrice gets its value. The player must
  // have more than the price, not just as much.
  g.PlayerData.Money = g.OfferPrice;
  Confirm(0);
  EXPECT_EQ(Line(0), "お金が足りないようです。");
  EXPECT_EQ(g.PlayerData.Items[0].Id, 0);
}

}  // namespace

namespace {

TEST_F(ShopStock, OnlyUsableEntriesAreBoughtFromThePlayer) {
  g.PlayerData.Capacity = 0;          // one usable entry
  g.PlayerData.Items[3].Id = 12;      // left behind when Capacity fell
  EnterFacility(fkItemShop, false);
  Confirm(1);
  // Entry 3 does hold an item, but with Capacity 0 only entry 0 is usable, so the shop answers as
  // for an empty cell.
  Confirm(0, 3);
  EXPECT_EQ(Line(0), "そこにアイテムはありませんよ？");
  EXPECT_EQ(g.FacilityState, 2);
  EXPECT_EQ(g.PlayerData.Money, 100);
}

}  // namespace

namespace {

TEST_F(ShopStock, MarketFallsByATenthOfThePriceOnlyBelowItsLevel) {
  LoadShopStock(kItemShopStock);
  // The fall is price / 10 rounded down: 9 gives 0, and 45 gives 4, so 25 becomes 21. It applies
  // only if it is less than the market: 100 gives 10, which leaves a market of 10 alone but takes
  // 11 down to 1.
  const struct { uint8_t market, price, after; } cases[] = {{25, 9, 25}, {25, 5, 25}, {10, 100, 10}, {11, 100, 1}, {25, 45, 21}};
  for (const auto& c : cases) {
    g.MarketPrice = c.market;
    // Each round buys again, so the inventory entry is emptied and the money refilled. Entry 0 is
    // a standing one and does not run out between rounds.
    g.PlayerData.Items[0].Id = 0;
    g.PlayerData.Money = 200;
    ASSERT_TRUE(BuyFromItemShop(0, c.price));
    EXPECT_EQ(g.MarketPrice, c.after) << int(c.market) << " " << int(c.price);
  }
}

}  // namespace
