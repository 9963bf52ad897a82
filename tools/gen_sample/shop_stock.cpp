// Writes the two shops' stock files from the table in shops/stock.inc.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "contributors.h"
#include "sample_io.h"

namespace {

struct StockRow {
  uint8_t id, maskA, price, herbCost;
};

#include "shops/stock.inc"

// N is deduced from the table itself, so a table that has grown too long stops the build instead
// of running past the buffer.
template <size_t N>
std::vector<uint8_t> EncodeStock(const StockRow (&rows)[N], const char* name) {
  static_assert(N <= 20, "a stock holds 20 entries");
  // 20 entries of 4 bytes make 80. Unused entries stay zero, and since real rows may not have id
  // 0, the two cannot be confused.
  std::vector<uint8_t> out(80, 0);
  for (size_t i = 0; i < N; ++i) {
    if (rows[i].id == 0 || rows[i].price < 5)
      throw std::runtime_error(std::string(name) + ": entry " + std::to_string(i) + " needs an item and a price of 5 or more");
    // Row 3, for example, fills bytes 12 to 15.
    out[i * 4 + 0] = rows[i].id;
    out[i * 4 + 1] = rows[i].maskA;
    out[i * 4 + 2] = rows[i].price;
    out[i * 4 + 3] = rows[i].herbCost;
  }
  return out;
}

}  // namespace

void WriteShopStock(const std::filesystem::path& gameDir) {
  const std::filesystem::path data = gameDir / "Data";
  sample::WriteIfChanged(data / "Shopdat0.dat", EncodeStock(kSmithStock, "Shopdat0"));
  sample::WriteIfChanged(data / "Shopdat1.dat", EncodeStock(kItemShopStock, "Shopdat1"));
}
