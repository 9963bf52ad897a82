/*
 * Collects the boss makers that static objects register at start-up and turns each boss into a
 * sheet bitmap and a data file. The two writers walk the same list separately and call each maker
 * afresh, so a maker has to give the same result both times. The limits on rectangles and life are
 * checked only while encoding the data.
 */
#include "bosses.h"

#include <stdexcept>
#include <string>

#include "contributors.h"
#include "sample_io.h"

namespace sample {

namespace {
std::vector<BossSource (*)()>& Registry() {
  // Built on first call, so a registration in another source file works whichever file's statics
  // are initialised first.
  static std::vector<BossSource (*)()> bosses;
  return bosses;
}
}  // namespace

BossRegistration::BossRegistration(BossSource (*make)()) { Registry().push_back(make); }
const std::vector<BossSource (*)()>& RegisteredBosses() { return Registry(); }

std::vector<BossRect> CellGrid(int x0, int y0, int columns, int count, int w, int h) {
  std::vector<BossRect> cells;
  // With 3 columns of 40 x 46 from (0, 0), k = 3 lands at (0, 46). Positions must stay within 255,
  // as the casts keep only the low byte.
  for (int k = 0; k < count; ++k)
    cells.push_back({static_cast<uint8_t>(x0 + (k % columns) * w),
                     static_cast<uint8_t>(y0 + (k / columns) * h), static_cast<uint8_t>(w),
                     static_cast<uint8_t>(h)});
  return cells;
}

std::vector<uint8_t> EncodeBossFile(const BossSource& boss) {
  const std::string who = "boss " + std::to_string(boss.number);
  if (boss.rects.empty() || boss.rects.size() > 255) throw std::runtime_error(who + ": rect count");
  if (boss.life >= 250) throw std::runtime_error(who + ": a life of 250 or more reads as an event");
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(boss.rects.size()));
  for (const BossRect& r : boss.rects) {
    if (r.width == 0 || r.height == 0 || r.x + r.width > boss.sheetWidth ||
        r.y + r.height > boss.sheetHeight)
      throw std::runtime_error(who + ": a rectangle leaves the sheet");
    out.insert(out.end(), {r.x, r.y, r.width, r.height});
  }
  out.push_back(boss.life);
  // Zero-filled tail: 5 rectangles give 1 + 20 + 1 + 18 = 40 bytes.
  out.resize(out.size() + 2 + 8 + 8, 0);
  return out;
}

}  // namespace sample

void WriteBossArt(const std::filesystem::path& outDir) {
  for (auto make : sample::RegisteredBosses()) {
    const sample::BossSource boss = make();
    art::Sheet sheet(boss.sheetWidth, boss.sheetHeight, sample::kKeySprite);
    boss.drawSheet(sheet);
    // Sheet names count from 0: boss 7 writes Gorlith6Sheet.bmp but Boss7.dat.
    sample::WriteIfChanged(outDir / ("Gorlith" + std::to_string(boss.number - 1) + "Sheet.bmp"),
                           plat::WriteBmp8(art::ToBitmap(sheet)));
  }
}

void WriteBossData(const std::filesystem::path& gameDir) {
  for (auto make : sample::RegisteredBosses()) {
    const sample::BossSource boss = make();
    sample::WriteIfChanged(gameDir / "Data" / ("Boss" + std::to_string(boss.number) + ".dat"),
                           sample::EncodeBossFile(boss));
  }
}
