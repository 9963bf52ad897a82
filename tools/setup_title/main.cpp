// Draws the installer's title picture (219 x 80, 8 bits a pixel, white for transparent):
// the game's name in a stone-blue plate with a dark outline and the katakana name below.
// Usage: setup_title OUT.bmp
#include <algorithm>
#include <cstdio>
#include <exception>

#include "platform/files/files.h"
#include "platform/text/font.h"
#include "platform/video/bmp.h"

namespace {

enum : uint8_t { kWhite = 0, kOutline = 1, kPlate = 2, kPlateLight = 3, kInk = 4, kGold = 5 };

void Outlined(plat::Surface& s, int x, int y, const plat::FontRequest& f, const std::u32string& t,
              uint8_t ink, uint8_t outline) {
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx)
      if (dx || dy) plat::DrawText(s, x + dx, y + dy, f, t, outline, std::nullopt);
  plat::DrawText(s, x, y, f, t, ink, std::nullopt);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: setup_title OUT.bmp\n");
    return 2;
  }
  try {
    plat::Surface s(219, 80);
    s.fill(kWhite);
    // A plate with bevelled light edge, leaving white corners (transparent on the backdrop).
    for (int y = 6; y < 74; ++y)
      for (int x = 4; x < 214; ++x) {
        const int cut = 8 - std::min(std::min(y - 6, 73 - y), 8);
        if (x - 4 < cut || 213 - x < cut) continue;
        const bool edge = y < 9 || y > 70 || x - 4 < cut + 3 || 213 - x < cut + 3;
        s.set(x, y, edge ? kPlateLight : kPlate);
      }
    plat::FontRequest big{"Liberation Serif", 26, true};
    const std::u32string name = U"TAMRISK";
    const int w = plat::MeasureText(big, name);
    Outlined(s, (218 - w) / 2, 10, big, name, kGold, kOutline);
    plat::FontRequest kana{"ＭＳ Ｐゴシック", 12, true};
    const std::u32string sub = U"タムリスク  インストール";
    const int w2 = plat::MeasureText(kana, sub);
    Outlined(s, (218 - w2) / 2, 50, kana, sub, kInk, kOutline);

    plat::Bitmap bmp;
    bmp.width = 219;
    bmp.height = 80;
    bmp.colors[kWhite] = {255, 255, 255, 0};
    bmp.colors[kOutline] = {24, 16, 40, 0};
    bmp.colors[kPlate] = {40, 64, 128, 0};
    bmp.colors[kPlateLight] = {96, 128, 192, 0};
    bmp.colors[kInk] = {240, 240, 240, 0};
    bmp.colors[kGold] = {255, 208, 64, 0};
    bmp.pixels.assign(s.pixels(), s.pixels() + 219 * 80);
    plat::WriteFileWhole(argv[1], plat::WriteBmp8(bmp));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "setup_title: %s\n", e.what());
    return 1;
  }
  return 0;
}
