// Small figures shared by the sheets: hearts, stars, coin bags, gems, weapons, item icons.
#include <cmath>

#include "art_common.h"

namespace art {

using namespace sample;

// A pixel belongs to the heart where (u^2 + v^2 - 1)^3 - u^2 * v^3 is not above 0. v is negated
// because sheet rows count downward, and the factor 1.25 keeps the figure within about r of the
// centre. In the middle column at r = 10, row cy + 9 gives v = -0.975 and is inside, while cy + 10
// gives -1.1 and is outside.
void DrawHeart(Sheet& s, int cx, int cy, int r, uint8_t fill, uint8_t light, uint8_t edge) {
  auto in = [&](int px, int py) {
    const double u = (px - cx) * 1.25 / r, v = -(py - cy) * 1.25 / r + 0.15;
    const double a = u * u + v * v - 1.0;
    return a * a * a - u * u * v * v * v <= 0.0;
  };
  for (int py = cy - 2 * r; py <= cy + 2 * r; ++py)
    for (int px = cx - 2 * r; px <= cx + 2 * r; ++px) {
      if (!in(px, py)) continue;
      // The edge colour goes on heart pixels that have an outside neighbour, so the rim lies
      // within the shape and does not enlarge it.
      const bool rim = !in(px - 1, py) || !in(px + 1, py) || !in(px, py - 1) || !in(px, py + 1);
      // These u and v are plain fractions of r with v growing downward, unlike those in the test
      // above. The light patch sits on the upper left lobe, at r = 10 in columns -7 to -3 and rows
      // -5 to -2 from the centre.
      const double u = (px - cx) * 1.0 / r, v = (py - cy) * 1.0 / r;
      uint8_t c = fill;
      if (rim) c = edge;
      else if (u < -0.25 && u > -0.75 && v < -0.1 && v > -0.55) c = light;
      s.set(px, py, c);
    }
}

void DrawStar(Sheet& s, int cx, int cy, int r, uint8_t c, uint8_t core) {
  for (int i = -r; i <= r; ++i) {
    // Arms taper towards their tips: at r = 6 the half width is 2 in the middle, 1 at distances 1
    // to 3 and 0 from 4 on.
    const int w = (r - std::abs(i)) / 3;
    s.hline(cx - w, cx + w, cy + i, c);
    s.vline(cx + i, cy - w, cy + w, c);
  }
  for (int i = -r / 2; i <= r / 2; ++i) {
    s.set(cx + i, cy + i, c);
    s.set(cx + i, cy - i, c);
  }
  s.disc(cx, cy, std::max(1, r / 4), core);
}

void DrawCoinBag(Sheet& s, const plat::Rect& r, int glint) {
  const int x = r.left, y = r.top, w = r.width(), h = r.height();
  s.ellipse({x + w / 8, y + h / 3, x + w - w / 8, y + h}, Shade(rBrown, 8));
  s.ellipse({x + w / 8 + 2, y + h / 3 + 2, x + w / 2, y + h * 2 / 3}, Shade(rBrown, 11));
  s.fill({x + w * 3 / 8, y + h / 6, x + w * 5 / 8, y + h / 3 + 1}, Shade(rBrown, 6));
  s.hline(x + w * 5 / 16, x + w * 11 / 16, y + h / 3, Shade(rYellow, 11));
  // Gold sign on the sack.
  s.disc(x + w / 2, y + h * 2 / 3, std::max(2, w / 7), Shade(rYellow, 11));
  s.disc(x + w / 2, y + h * 2 / 3, std::max(1, w / 14), Shade(rYellow, 7));
  // A negative glint leaves the sparkle out. Other values step it through three columns and two
  // rows, repeating after six; glint 1 in a 26 x 28 box puts it 12 right and 16 down from the
  // corner.
  if (glint >= 0) {
    const int gx = x + w / 4 + (glint % 3) * w / 4, gy = y + h / 2 + (glint % 2) * 2;
    s.set(gx, gy, kWhite);
    s.set(gx - 1, gy, Shade(rYellow, 14));
    s.set(gx + 1, gy, Shade(rYellow, 14));
    s.set(gx, gy - 1, Shade(rYellow, 14));
    s.set(gx, gy + 1, Shade(rYellow, 14));
  }
  s.outline(r, Shade(rBrown, 1));
}

void DrawGem(Sheet& s, int cx, int cy, int r, Ramp ramp) {
  for (int y = -r; y <= r; ++y) {
    const int half = r - std::abs(y);
    for (int x = -half; x <= half; ++x) {
      // 8 remains for the middle row and the lower left facet; the other three depend on the signs
      // of x and y, with the light from the upper left.
      int sh = 8;
      if (x < 0 && y < 0) sh = 12;
      else if (x > 0 && y > 0) sh = 5;
      else if (x >= 0 && y < 0) sh = 10;
      s.set(cx + x, cy + y, Shade(ramp, sh));
    }
  }
  s.set(cx - r / 3, cy - r / 3, kWhite);
}

void DrawHerb(Sheet& s, const plat::Rect& r) {
  const int x = r.left, y = r.top, w = r.width(), h = r.height();
  s.thickLine(x + w / 2, y + h - 3, x + w / 2, y + h / 4, 2, Shade(rForest, 4));
  for (int i = 0; i < 3; ++i) {
    const int ly = y + h / 4 + i * h / 5;
    s.ellipse({x + w / 2 - w / 3, ly, x + w / 2, ly + h / 6}, Shade(rGreen, 7 + i));
    s.ellipse({x + w / 2, ly + 2, x + w / 2 + w / 3, ly + 2 + h / 6}, Shade(rGreen, 6 + i));
  }
  s.outline(r, Shade(rForest, 1));
}

void DrawChest(Sheet& s, const plat::Rect& r) {
  const int x = r.left, y = r.top, w = r.width(), h = r.height();
  // The 2-pixel inset leaves columns inside r for the outline at both sides, since outline does
  // not paint beyond r.
  s.bevel({x + 2, y + h / 3, x + w - 2, y + h - 2}, Shade(rBrown, 7), Shade(rBrown, 10), Shade(rBrown, 3));
  s.bevel({x + 2, y + 4, x + w - 2, y + h / 3 + 1}, Shade(rBrown, 8), Shade(rBrown, 11), Shade(rBrown, 4));
  // This band hides the seam where lid and body overlap by one row: at h = 32 both contain row 10,
  // and the band covers rows 9 and 10.
  s.fill({x + 2, y + h / 3 - 1, x + w - 2, y + h / 3 + 1}, Shade(rYellow, 9));
  s.fill({x + w / 4, y + 4, x + w / 4 + 2, y + h - 2}, Shade(rYellow, 8));
  s.fill({x + w * 3 / 4 - 2, y + 4, x + w * 3 / 4, y + h - 2}, Shade(rYellow, 8));
  s.bevel({x + w / 2 - 3, y + h / 3 - 2, x + w / 2 + 3, y + h / 3 + 5}, Shade(rYellow, 11), Shade(rYellow, 14), Shade(rYellow, 5));
  s.set(x + w / 2, y + h / 3 + 2, kBlack);
  s.outline(r, Shade(rBrown, 1));
}

namespace {

// The light line has to follow the grey one, which would otherwise cover it; thickness 2 and 3
// give the same blade, about three pixels wide.
void Blade(Sheet& s, int x0, int y0, int x1, int y1, int t) {
  s.thickLine(x0, y0, x1, y1, t, Shade(rGrey, 12));
  s.line(x0, y0, x1, y1, Shade(rGrey, 15));
}

}  // namespace

void DrawWeaponIcon(Sheet& s, int x, int y, int w) {
  const plat::Rect r{x, y, x + 32, y + 32};
  switch (w) {
    case 0:  // short sword
      Blade(s, x + 9, y + 22, x + 24, y + 7, 3);
      s.thickLine(x + 6, y + 19, x + 12, y + 25, 2, Shade(rYellow, 9));
      s.thickLine(x + 5, y + 26, x + 8, y + 23, 2, Shade(rBrown, 5));
      break;
    case 1:  // long sword
      Blade(s, x + 7, y + 24, x + 27, y + 4, 3);
      s.thickLine(x + 4, y + 21, x + 10, y + 27, 2, Shade(rYellow, 9));
      s.thickLine(x + 3, y + 28, x + 6, y + 25, 2, Shade(rBrown, 5));
      break;
    case 2:  // boomerang
      s.thickLine(x + 6, y + 8, x + 16, y + 22, 4, Shade(rBrown, 8));
      s.thickLine(x + 16, y + 22, x + 27, y + 8, 4, Shade(rBrown, 7));
      s.line(x + 6, y + 7, x + 15, y + 20, Shade(rBrown, 11));
      break;
    case 3:  // throwing knives
      for (int k = 0; k < 3; ++k) {
        Blade(s, x + 6 + k * 7, y + 26, x + 10 + k * 7, y + 6, 2);
        s.fill({x + 5 + k * 7, y + 24, x + 9 + k * 7, y + 29}, Shade(rRed, 6));
      }
      break;
    case 4:  // ground wheel
      s.disc(x + 16, y + 16, 12, Shade(rGrey, 9));
      s.disc(x + 16, y + 16, 8, Shade(rGrey, 5));
      for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159 / 4;
        // The points lie on the outer band, about 12 from the centre; truncation turns 12 * cos 45
        // degrees = 8.49 into 8, still inside the disc.
        s.set(x + 16 + static_cast<int>(std::cos(a) * 12), y + 16 + static_cast<int>(std::sin(a) * 12), Shade(rGrey, 15));
      }
      s.disc(x + 16, y + 16, 3, Shade(rYellow, 10));
      break;
    case 5:  // dagger
      Blade(s, x + 10, y + 20, x + 22, y + 8, 2);
      s.thickLine(x + 8, y + 17, x + 13, y + 22, 2, Shade(rSky, 9));
      s.thickLine(x + 7, y + 24, x + 9, y + 22, 2, Shade(rBrown, 5));
      s.disc(x + 24, y + 24, 4, Shade(rSky, 12));
      break;
    case 6:  // halberd
      s.thickLine(x + 6, y + 28, x + 24, y + 6, 2, Shade(rBrown, 6));
      s.ellipse({x + 18, y + 2, x + 30, y + 14}, Shade(rGrey, 11));
      // Cuts the round blade to a crescent. On a sheet whose key is kKeyPanel the cut counts as
      // empty, so the outline below follows it too.
      s.ellipse({x + 22, y + 5, x + 30, y + 11}, kKeyPanel);
      break;
    default:  // kinds with no weapon of their own
      s.ring(x + 16, y + 16, 10, Shade(rGrey, 8));
      s.line(x + 9, y + 9, x + 23, y + 23, Shade(rGrey, 8));
      break;
  }
  s.outline(r, Shade(rGrey, 1));
}

void DrawItemIcon(Sheet& s, int x, int y, int code) {
  const plat::Rect r{x, y, x + 32, y + 32};
  const int id = code + 1;
  static const Ramp kMagic[5] = {rRed, rSky, rGreen, rYellow, rViolet};
  if (id >= 1 && id <= 5) {  // magic staffs
    s.thickLine(x + 8, y + 28, x + 20, y + 10, 2, Shade(rBrown, 7));
    s.line(x + 8, y + 27, x + 19, y + 10, Shade(rBrown, 10));
    s.ball(x + 22, y + 8, 6, kMagic[id - 1], 5, 15);
    DrawStar(s, x + 22, y + 8, 3, kWhite, kWhite);
  } else if (id >= 6 && id <= 12) {  // potions
    static const Ramp kPotion[7] = {rRed, rGreen, rBlue, rViolet, rGrey, rYellow, rOrange};
    const Ramp pr = kPotion[id - 6];
    // The feather has its own greys, but its kPotion entry must stay so that ids 11 and 12 still
    // find rYellow and rOrange.
    if (id == 10) {  // feather
      s.thickLine(x + 8, y + 27, x + 24, y + 5, 1, Shade(rGrey, 9));
      for (int i = 0; i < 14; ++i) {
        s.line(x + 10 + i, y + 24 - i * 3 / 2, x + 4 + i, y + 18 - i * 3 / 2, Shade(rGrey, 14));
        s.line(x + 10 + i, y + 24 - i * 3 / 2, x + 14 + i, y + 26 - i * 3 / 2, Shade(rGrey, 12));
      }
    } else {
      s.ellipse({x + 7, y + 12, x + 25, y + 30}, Shade(pr, 8));
      s.ellipse({x + 9, y + 14, x + 16, y + 21}, Shade(pr, 13));
      s.fill({x + 13, y + 5, x + 19, y + 13}, Shade(rSky, 13));
      s.fill({x + 12, y + 3, x + 20, y + 6}, Shade(rBrown, 6));
    }
  } else if (id == 13) {  // lantern (small aura)
    s.fill({x + 10, y + 8, x + 22, y + 26}, Shade(rGrey, 4));
    s.fill({x + 12, y + 10, x + 20, y + 24}, Shade(rYellow, 13));
    s.disc(x + 16, y + 17, 2, kWhite);
    s.ring(x + 16, y + 6, 4, Shade(rGrey, 8));
  } else if (id == 14) {  // torch (beam aura)
    s.thickLine(x + 10, y + 28, x + 18, y + 14, 3, Shade(rBrown, 5));
    s.disc(x + 19, y + 11, 6, Shade(rOrange, 10));
    s.disc(x + 20, y + 9, 3, Shade(rYellow, 14));
  } else if (id == 15) {  // wing of return
    // Each feather starts 3 columns further right, ends 1 column earlier and lies 4 rows lower
    // than the one before, and is a shade darker.
    for (int i = 0; i < 5; ++i)
      s.ellipse({x + 4 + i * 3, y + 6 + i * 4, x + 28 - i, y + 12 + i * 4}, Shade(rSky, 14 - i));
    s.disc(x + 7, y + 10, 3, Shade(rYellow, 12));
  } else if (id >= 17 && id <= 22) {  // house keys, one colour per house
    static const Ramp kKey[6] = {rRed, rBlue, rGreen, rYellow, rViolet, rOrange};
    s.ring(x + 10, y + 10, 6, Shade(rYellow, 11));
    s.ring(x + 10, y + 10, 5, Shade(rYellow, 9));
    s.thickLine(x + 14, y + 14, x + 26, y + 26, 2, Shade(rYellow, 10));
    s.fill({x + 20, y + 24, x + 23, y + 28}, Shade(rYellow, 9));
    s.fill({x + 24, y + 20, x + 28, y + 23}, Shade(rYellow, 9));
    s.disc(x + 10, y + 10, 2, Shade(kKey[id - 17], 9));
  } else if (id == 31) {  // money bag
    // The bag draws its own brown rim first; the outline at the end then adds a grey one around it
    // wherever key pixels remain.
    DrawCoinBag(s, {x + 3, y + 2, x + 29, y + 30}, 1);
  } else if (id == 32) {  // the treasure the game counts
    s.fill({x + 6, y + 14, x + 26, y + 26}, Shade(rYellow, 10));
    for (int k = 0; k < 3; ++k) {
      s.line(x + 6 + k * 10, y + 14, x + 6 + k * 10, y + 5, Shade(rYellow, 11));
      s.disc(x + 6 + k * 10, y + 5, 2, Shade(rRed, 10));
    }
    s.line(x + 6, y + 14, x + 11, y + 8, Shade(rYellow, 11));
    s.line(x + 16, y + 8, x + 21, y + 14, Shade(rYellow, 11));
    DrawGem(s, x + 16, y + 20, 3, rBlue);
    s.hline(x + 6, x + 25, y + 25, Shade(rYellow, 6));
  } else if (id == 33) {  // a bag of counters
    s.ellipse({x + 6, y + 10, x + 26, y + 30}, Shade(rSkin, 9));
    s.fill({x + 12, y + 5, x + 20, y + 11}, Shade(rSkin, 7));
    s.hline(x + 11, x + 21, y + 10, Shade(rRed, 8));
  } else {  // rings, amulets, books, gems by id
    // Takes the ids left over, such as 16 and 23 to 30. Kind and tint both follow from the id, so
    // looks repeat every 12 ids: 16 and 28 are the same ring with an rSky gem. The id must not be
    // negative, since its remainder would index before kTint.
    const int kind = id % 4;
    static const Ramp kTint[6] = {rRed, rBlue, rGreen, rViolet, rSky, rOrange};
    const Ramp t = kTint[id % 6];
    if (kind == 0) {
      s.ring(x + 16, y + 18, 8, Shade(rYellow, 10));
      s.ring(x + 16, y + 18, 7, Shade(rYellow, 8));
      DrawGem(s, x + 16, y + 9, 4, t);
    } else if (kind == 1) {
      s.line(x + 8, y + 4, x + 16, y + 14, Shade(rYellow, 9));
      s.line(x + 24, y + 4, x + 16, y + 14, Shade(rYellow, 9));
      DrawGem(s, x + 16, y + 20, 7, t);
    } else if (kind == 2) {
      s.bevel({x + 6, y + 5, x + 26, y + 28}, Shade(t, 6), Shade(t, 9), Shade(t, 3));
      // Pages cover the dark bottom edge except for the two leftmost columns, which stay as the
      // spine.
      s.fill({x + 8, y + 26, x + 26, y + 28}, Shade(rGrey, 14));
      s.fill({x + 12, y + 10, x + 22, y + 12}, Shade(rYellow, 11));
    } else {
      DrawGem(s, x + 16, y + 16, 10, t);
    }
  }
  // The rim is taken from whatever the cell holds by now, so the cell has to be in the key colour
  // before the icon is drawn.
  s.outline(r, Shade(rGrey, 1));
}

}  // namespace art
