// The map-part sheet "Mapp": the stage select map and its marks, the title picture, the
// ending's stars and banners, and the home town's overlay pictures (houses, fountain).
#include <cmath>

#include <string>
#include "art_common.h"
#include "game/view_sprite_tables.h"

namespace art {

using namespace sample;

namespace {

// Where the stage select puts each place on the map picture (offsets from its corner).
constexpr int kPlaces[6][2] = {{254, 80}, {112, 96}, {160, 128}, {128, 48}, {48, 16}, {144, 176}};

void WorldMap(Sheet& s) {
  const plat::Rect r = kStageMapRect;  // 296 x 216
  Clip clip(s, r);
  // Sea with a continent whose coast wobbles.
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      const double nx = (x - 150) / 135.0, ny = (y - 108) / 95.0;
      const double wob = 0.10 * std::sin(x * 0.09) + 0.08 * std::cos(y * 0.11) + 0.05 * std::sin((x + y) * 0.2);
      const double d = nx * nx + ny * ny + wob;
      uint8_t c;
      if (d > 1.02) c = ((x / 3 + y / 5) % 7 == 0) ? Shade(rBlue, 7) : Shade(rBlue, 5);
      else if (d > 0.94) c = Shade(rSkin, 11);  // beach
      else c = Hash(x / 4, y / 4, 5) < 40 ? Shade(rGreen, 6) : Shade(rGreen, 7);
      s.set(r.left + x, r.top + y, c);
    }
  // Mountains in the north, a forest in the west, a road from the town.
  for (int k = 0; k < 7; ++k) {
    const int mx = 150 + k * 14, my = 30 + (k % 2) * 8;
    for (int i = 0; i < 10; ++i) s.hline(mx - i, mx + i, my + i, Shade(rStone, 6 + (i < 3 ? 4 : 0)));
  }
  for (int k = 0; k < 14; ++k) {
    const int tx = 40 + static_cast<int>(Hash(k, 1, 9) % 60), ty = 60 + static_cast<int>(Hash(k, 2, 9) % 70);
    s.disc(tx, ty, 5, Shade(rForest, 5));
    s.disc(tx - 1, ty - 1, 2, Shade(rForest, 8));
  }
  const int hx = kPlaces[0][0] + 16, hy = kPlaces[0][1] + 16;
  for (int p = 1; p <= 3; ++p) {
    const int ex = kPlaces[p][0] + 16, ey = kPlaces[p][1] + 16;
    for (int i = 0; i <= 40; ++i)
      if (i % 3 != 2) s.set(hx + (ex - hx) * i / 40, hy + (ey - hy) * i / 40, Shade(rBrown, 5));
  }
  // Place markers.
  for (int p = 0; p < 6; ++p) {
    const int x = kPlaces[p][0], y = kPlaces[p][1];
    if (p == 0) {  // the home town: houses with red roofs
      for (int k = 0; k < 3; ++k) {
        const int bx = x + 4 + k * 8, by = y + 14 - (k == 1 ? 4 : 0);
        s.fill({bx, by + 4, bx + 7, by + 12}, Shade(rSkin, 12));
        for (int i = 0; i < 4; ++i) s.hline(bx + 3 - i, bx + 3 + i, by + i, Shade(rRed, 7));
      }
    } else if (p <= 3) {  // stages: a cave, a tower, a castle
      static const Ramp kTint[3] = {rBrown, rViolet, rGrey};
      const Ramp t = kTint[p - 1];
      s.fill({x + 8, y + 10, x + 24, y + 28}, Shade(t, 6));
      s.fill({x + 8, y + 10, x + 24, y + 12}, Shade(t, 10));
      for (int k = 0; k < 3; ++k) s.fill({x + 8 + k * 6, y + 6, x + 12 + k * 6, y + 10}, Shade(t, 7));
      s.fill({x + 13, y + 18, x + 19, y + 28}, Shade(t, 1));
      s.tinyText(x + 14, y + 0, std::string(1, static_cast<char>('0' + p)), kWhite);
    } else {  // places that cannot be entered: ruins
      for (int k = 0; k < 3; ++k) s.fill({x + 8 + k * 6, y + 14 + (k % 2) * 4, x + 11 + k * 6, y + 26}, Shade(rStone, 9));
      s.hline(x + 6, x + 26, y + 26, Shade(rStone, 5));
    }
  }
  s.frame(r, Shade(rBrown, 3));
  s.frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, Shade(rBrown, 7));
}

void StageMarks(Sheet& s) {
  {
    const plat::Rect r = kStageCursorRect;  // a pointing ring
    s.ring(r.left + 16, r.top + 16, 14, Shade(rRed, 10));
    s.ring(r.left + 16, r.top + 16, 13, Shade(rYellow, 13));
    for (int i = 0; i < 5; ++i) {
      s.hline(r.left + 16 - i, r.left + 16 + i, r.top + 9 - i, Shade(rRed, 10));  // pointer above
    }
    s.outline(r, kBlack);
  }
  s.fill(kAreaDotRect, Shade(rRed, 11));
  s.set(kAreaDotRect.left + 1, kAreaDotRect.top + 1, kWhite);
  for (int k = 0; k < 2; ++k) {  // the cleared stamp, bright and dim
    const plat::Rect r = kClearedMarkRects[k];
    const uint8_t c = k == 0 ? Shade(rYellow, 13) : Shade(rYellow, 8);
    s.thickLine(r.left + 6, r.top + 16, r.left + 13, r.top + 24, 4, c);
    s.thickLine(r.left + 13, r.top + 24, r.left + 27, r.top + 6, 4, c);
    s.outline(r, kBlack);
  }
}

void Stars(Sheet& s) {
  static const int kSize[5] = {1, 2, 4, 6, 3};
  for (int f = 0; f < 5; ++f) {
    const plat::Rect r = StarRect(f);
    DrawStar(s, r.left + 8, r.top + 8, kSize[f], Shade(rYellow, 12 + (f % 3)), kWhite);
  }
}

void TitlePicture(Sheet& s) {
  const plat::Rect r = kTitlePictureRect;  // 335 x 96
  Clip clip(s, r);
  // A gilt rule under the name.
  s.hline(r.left + 24, r.right - 25, r.top + 43, Shade(rYellow, 9));
  s.hline(r.left + 40, r.right - 41, r.top + 44, Shade(rOrange, 6));
  DrawGem(s, r.left + 20, r.top + 43, 3, rRed);
  DrawGem(s, r.right - 21, r.top + 43, 3, rRed);
  // "TAMRISK" in big letters, gold going to white at the top.
  const char* name = "TAMRISK";
  const int scale = 6, w = Sheet::textWidth(name, scale);
  const int x = r.left + (r.width() - w) / 2, y = r.top + 0;
  s.text(x + 3, y + 3, name, Shade(rBrown, 1), scale);
  s.text(x, y, name, Shade(rYellow, 11), scale);
  for (int yy = y; yy < y + 7 * scale; ++yy)
    for (int xx = x; xx < x + w; ++xx) {
      if (s.get(xx, yy) != Shade(rYellow, 11)) continue;
      const int band = (yy - y) * 5 / (7 * scale);
      static const uint8_t kBands[5] = {Shade(rYellow, 15), Shade(rYellow, 13), Shade(rYellow, 11),
                                        Shade(rOrange, 10), Shade(rOrange, 8)};
      s.set(xx, yy, kBands[band]);
    }
  s.outline(r, Shade(rBrown, 1));
  // The menu windows cover the picture from its 54th row on: the subtitle sits just above.
  s.textShadow(r.left + r.width() / 2 - Sheet::textWidth("A LEGEND OF STONES AND STAVES") / 2, r.top + 46,
               "A LEGEND OF STONES AND STAVES", Shade(rSky, 13), kBlack);
}

void Banners(Sheet& s) {
  {
    const plat::Rect r = EndingBanners[0];
    s.label(r, "CONGRATULATIONS!", Shade(rYellow, 13), Shade(rOrange, 2), 2);
  }
  {
    const plat::Rect r = EndingBanners[1];
    s.label(r, "THE END", Shade(rGrey, 15), Shade(rBlue, 1), 3);
  }
}

// ---- the home town's overlay pictures (drawn over the actors) --------------------------
void WoodenHouse(Sheet& s, const TOverlayPicture& o) {
  const int x = o.X, y = o.Y;
  Clip clip(s, RectWH(o.X, o.Y, o.W, o.H));
  // Walls over the body cells: columns 2..9, rows 5..9 (x 32..160, y 80..160).
  for (int yy = 80; yy < 160; ++yy)
    for (int xx = 32; xx < 160; ++xx) {
      const bool beam = (xx - 32) % 32 < 3 || yy < 84;
      s.set(x + xx, y + yy, beam ? Shade(rBrown, 4) : Shade(rSkin, 11 + ((xx + yy) % 9 == 0 ? 1 : 0)));
    }
  for (int wx : {40, 120}) {  // windows
    s.fill({x + wx, y + 96, x + wx + 20, y + 118}, Shade(rBrown, 3));
    s.fill({x + wx + 2, y + 98, x + wx + 18, y + 116}, Shade(rSky, 7));
    s.fill({x + wx + 2, y + 98, x + wx + 9, y + 105}, Shade(rSky, 11));
    s.fill({x + wx + 9, y + 98, x + wx + 11, y + 116}, Shade(rBrown, 4));
  }
  // The doorway over the door cells (x 64..112, row 9): dark, so the player walks into it.
  s.fill({x + 68, y + 118, x + 108, y + 160}, Shade(rBrown, 3));
  s.fill({x + 72, y + 122, x + 104, y + 160}, Shade(rBrown, 1));
  s.fill({x + 64, y + 118, x + 112, y + 122}, Shade(rBrown, 6));
  // Roof over rows 1..5, overhanging the walls.
  for (int yy = 12; yy < 86; ++yy) {
    const int inset = (86 - yy) / 3;
    for (int xx = 24 + inset; xx < 160 - inset / 2; ++xx) {
      const int row = (yy - 12) / 6;
      int sh = ((xx + row * 4) % 8 == 0) ? 4 : 7;
      if ((yy - 12) % 6 == 5) sh = 3;
      if (yy < 16) sh = 9;
      s.set(x + xx, y + yy, Shade(rRed, sh));
    }
  }
  s.fill({x + 120, y + 6, x + 132, y + 30}, Shade(rRed, 3));  // chimney
  s.fill({x + 118, y + 4, x + 134, y + 8}, Shade(rGrey, 6));
  s.outline(RectWH(o.X, o.Y, o.W, o.H), Shade(rBrown, 1));
}

void StoneHouse(Sheet& s, const TOverlayPicture& o) {
  const int x = o.X, y = o.Y;
  Clip clip(s, RectWH(o.X, o.Y, o.W, o.H));
  // Walls over the body cells: columns 2..8, rows 3..11 (x 32..144, y 48..192).
  for (int yy = 56; yy < 192; ++yy)
    for (int xx = 32; xx < 144; ++xx) {
      const int row = (yy - 56) / 10, off = (row % 2) * 9;
      int sh = 8 + static_cast<int>(Hash((xx + off) / 18, row, 7) % 3) - 1;
      if ((yy - 56) % 10 == 9 || (xx + off) % 18 == 17) sh = 4;
      s.set(x + xx, y + yy, Shade(rStone, sh));
    }
  for (int wx : {44, 112}) {  // narrow arched windows
    s.fill({x + wx, y + 84, x + wx + 12, y + 112}, Shade(rBlue, 2));
    s.disc(x + wx + 6, y + 84, 6, Shade(rBlue, 2));
    s.fill({x + wx + 5, y + 80, x + wx + 7, y + 112}, Shade(rStone, 4));
  }
  // Arched door over the door cells (x 64..128, row 11, y 176..192).
  s.fill({x + 68, y + 150, x + 124, y + 192}, Shade(rStone, 4));
  s.disc(x + 96, y + 150, 28, Shade(rStone, 4));
  s.fill({x + 72, y + 152, x + 120, y + 192}, Shade(rBrown, 1));
  s.disc(x + 96, y + 152, 24, Shade(rBrown, 1));
  s.fill({x + 68, y + 124, x + 124, y + 126}, Shade(rStone, 4));  // keep the arch inside the wall
  // Slate roof over rows 0..3, a battlement-like ridge.
  for (int yy = 4; yy < 60; ++yy) {
    const int inset = (60 - yy) / 4;
    for (int xx = 26 + inset; xx < 150 - inset; ++xx) {
      int sh = ((xx / 6 + yy / 6) % 2) ? 5 : 6;
      if (yy % 6 == 5) sh = 3;
      s.set(x + xx, y + yy, Shade(rBlue, sh));
    }
  }
  for (int k = 0; k < 6; ++k) s.fill({x + 44 + k * 16, y + 0, x + 52 + k * 16, y + 6}, Shade(rBlue, 7));
  s.outline(RectWH(o.X, o.Y, o.W, o.H), Shade(rBlue, 0));
}

void Fountain(Sheet& s, const TOverlayPicture& o) {
  const int x = o.X, y = o.Y;
  Clip clip(s, RectWH(o.X, o.Y, o.W, o.H));
  s.ellipse({x + 2, y + 24, x + 46, y + 46}, Shade(rStone, 9));
  s.ellipse({x + 6, y + 27, x + 42, y + 42}, Shade(rSky, 8));
  s.ellipse({x + 10, y + 29, x + 24, y + 35}, Shade(rSky, 12));
  s.fill({x + 21, y + 12, x + 27, y + 34}, Shade(rStone, 11));
  // The spout.
  for (int i = 0; i < 10; ++i) {
    s.set(x + 24 - i, y + 10 + i * i / 6, Shade(rSky, 13));
    s.set(x + 24 + i, y + 10 + i * i / 6, Shade(rSky, 13));
  }
  s.disc(x + 24, y + 9, 3, Shade(rSky, 14));
  s.set(x + 24, y + 8, kWhite);
  s.outline(RectWH(o.X, o.Y, o.W, o.H), Shade(rStone, 2));
}

}  // namespace

void DrawMapPartSheet(Sheet& s) {
  WorldMap(s);
  StageMarks(s);
  Stars(s);
  TitlePicture(s);
  Banners(s);
  for (const TOverlayPicture& o : TownOverlayPictures) {
    if (o.Code == tcWoodenHouseAnchor) WoodenHouse(s, o);
    else if (o.Code == tcStoneHouseAnchor) StoneHouse(s, o);
    else Fountain(s, o);
  }
}

}  // namespace art
