#pragma once
// The bosses of the sample set. Each boss has its own source file (boss1.cpp ..) that registers
// its sprite sheet drawing and its boss file contents; bosses.cpp writes them all.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "art_draw.h"

namespace sample {

struct BossRect {
  uint8_t x, y, width, height;  // a cell of the sheet; a byte each, as the boss file holds them
};

struct BossSource {
  int number;                   // the boss number n: Data/Boss<n>.dat, library Gorlith<n-1>.erg
  int sheetWidth, sheetHeight;  // the library's "BOSSG" sheet
  std::vector<BossRect> rects;  // EnemyRects entries 0.. by Frame
  uint8_t life;                 // below 250: message 12 reads 250 and above as events
  // Draws the sheet, handed over at its size, all transparent (index 255).
  void (*drawSheet)(art::Sheet& sheet);
};

// `count` cells of w x h in rows of `columns`, left to right and top to bottom from (x0, y0).
std::vector<BossRect> CellGrid(int x0, int y0, int columns, int count, int w, int h);

// Registers a boss; each boss file does it once through a static BossRegistration.
struct BossRegistration {
  explicit BossRegistration(BossSource (*make)());
};
const std::vector<BossSource (*)()>& RegisteredBosses();

// The bytes of Data/Boss<n>.dat: K, K rectangles, the life and the twelve bytes that follow.
// Throws std::runtime_error when a rectangle leaves the sheet or the counts do not fit a byte.
std::vector<uint8_t> EncodeBossFile(const BossSource& boss);

}  // namespace sample
