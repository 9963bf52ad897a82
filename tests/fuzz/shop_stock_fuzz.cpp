// The item shop's stock file (Data/Shopdat1.dat), then buying, selling and the changes other
// players announce, in the order the input gives. What must hold: a refused file leaves the
// stock as it was; a taken one is its first 80 bytes, saved back byte for byte and loaded
// again the same; after every purchase, sale and received change the file is 80 bytes and
// equal to the stock the shop shows.
#include <string>

#include "game/game_state.h"
#include "game/town_shop_stock.h"
#include "game_fuzz_support.h"
#include "platform/app/error.h"

namespace {

constexpr const char* kFile = "Data/Shopdat1.dat";

bool FileIsTheStock(const TGameState& g) {
  const std::string bytes = fuzzgame::ReadFile(kFile);
  return bytes.size() == static_cast<size_t>(kStockFileSize) &&
         std::memcmp(bytes.data(), g.ShopStock, kStockFileSize) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzgame::FreshState state;
  TGameState& g = *state;
  g.StandAlone = 1;  // the announcements go nowhere
  // Byte 0: the file's length, then its bytes; the rest are the steps.
  const size_t fileSize = size == 0 ? 0 : std::min<size_t>(size - 1, data[0]);
  fuzzgame::WriteFile(kFile, size ? data + 1 : data, fileSize);
  const uint8_t* steps = size ? data + 1 + fileSize : data;
  size_t left = size ? size - 1 - fileSize : 0;

  g.ShopStock[3].Id = 77;
  const TGameState before = g;
  try {
    LoadShopStock(kItemShopStock);
  } catch (const EGameError&) {
    FUZZ_CHECK(fileSize < static_cast<size_t>(kStockFileSize));
    FUZZ_CHECK(fuzzgame::Same(g.ShopStock, before.ShopStock));
    return 0;
  }
  FUZZ_CHECK(fileSize >= static_cast<size_t>(kStockFileSize));
  FUZZ_CHECK(std::memcmp(g.ShopStock, data + 1, kStockFileSize) == 0);
  FUZZ_CHECK(g.ShopStockFile == 1);
  SaveShopStock(kItemShopStock);
  FUZZ_CHECK(FileIsTheStock(g));
  TItemRec loaded[kStockEntries];
  std::memcpy(loaded, g.ShopStock, sizeof loaded);
  std::memset(g.ShopStock, 0, sizeof g.ShopStock);
  LoadShopStock(kItemShopStock);
  FUZZ_CHECK(std::memcmp(loaded, g.ShopStock, sizeof loaded) == 0);

  // Steps of five bytes: what, then four values.
  for (int n = 0; left >= 5 && n < 500; ++n, steps += 5, left -= 5) {
    const uint8_t what = steps[0] % 4;
    const uint8_t a = steps[1], b = steps[2], c = steps[3], d = steps[4];
    switch (what) {
      case 0:
        BuyFromItemShop(static_cast<uint8_t>(a % (kStockEntries + 2)), b);
        break;
      case 1:
        SellToItemShop(static_cast<uint8_t>(a % 22), b);
        break;
      case 2:
        // What a received record may carry after the receiving check.
        if (c == kStockRemoval ? (a >= kStandingEntries && a < kStockEntries) : a != 0)
          ApplyShopStockChange(TItemRec{a, b, c, d});
        break;
      default:
        // The player comes by an item to sell.
        g.PlayerData.Items[a % 20] = TItemRec{b, c, d, a};
        break;
    }
    FUZZ_CHECK(FileIsTheStock(g));
  }
  return 0;
}
