// Boss 6 (Gorlith5): the mirror twins, jesters who wait in the home town. Sheet 160 x 160; a
// jester is drawn at 80 x 64 and set into a cell of 40 x 32, the bomb at 32 into 18, each as
// large as the place where it hurts and, for the body, takes hits:
//   frame 0 / 1  the body, arms raised / lowered (juggling)
//   frame 2 / 3  its shadow twin, the same in dark, mirrored
//   frame 4      a bomb
#include "bosses.h"
#include "boss_art.h"

namespace {

using namespace sample;

constexpr int kCellW = 80, kCellH = 64, kShownW = 40, kShownH = 32, kBomb = 32, kShownBomb = 18;

void DrawJester(art::Sheet& s, int ox, int oy, bool armsUp) {
  art::Clip clip(s, {ox, oy, ox + kCellW, oy + kCellH});
  const int cx = ox + kCellW / 2;
  // Robe in diamonds of two colours.
  FillTriangle(s, cx, oy + 32, cx - 22, oy + 63, cx + 22, oy + 63, Shade(rViolet, 7));
  for (int y = oy + 36; y < oy + 64; ++y)
    for (int x = cx - 22; x <= cx + 22; ++x)
      if (s.get(x, y) == Shade(rViolet, 7) && ((x - cx + 40 + (y - oy) / 2) / 6 + (x - cx + 40 - (y - oy) / 2) / 6) % 2 == 0)
        s.set(x, y, Shade(rYellow, 9));
  // Arms and hands; juggling balls above the raised hands.
  for (int side = -1; side <= 1; side += 2) {
    const int hx = cx + side * (armsUp ? 24 : 28), hy = oy + (armsUp ? 22 : 52);
    Limb(s, cx + side * 10, oy + 38, 4, hx, hy, 3, rViolet, 3, 10);
    s.ball(hx, hy, 3, rSkin, 5, 13);
    if (armsUp) s.ball(hx + side * 6, hy - 14, 4, side < 0 ? rRed : rSky, 4, 14);
  }
  if (!armsUp) s.ball(cx, oy + 6, 4, rGreen, 4, 14);
  // Ruff collar.
  for (int k = -3; k <= 3; ++k)
    FillTriangle(s, cx + k * 5 - 4, oy + 32, cx + k * 5 + 4, oy + 32, cx + k * 5, oy + 39, kWhite);
  // The two-horned hat with bells.
  FillTriangle(s, cx - 9, oy + 18, cx + 1, oy + 14, cx - 26, oy + 6, Shade(rRed, 8));
  FillTriangle(s, cx + 9, oy + 18, cx - 1, oy + 14, cx + 26, oy + 6, Shade(rSky, 8));
  s.ball(cx - 27, oy + 7, 3, rYellow, 6, 14);
  s.ball(cx + 27, oy + 7, 3, rYellow, 6, 14);
  // Face with a wide grin.
  s.ball(cx, oy + 24, 9, rSkin, 6, 14);
  s.disc(cx - 4, oy + 22, 1, kBlack);
  s.disc(cx + 4, oy + 22, 1, kBlack);
  for (int x = -5; x <= 5; ++x) s.set(cx + x, oy + 29 - (x * x) / 12, Shade(rRed, 5));
  s.set(cx - 7, oy + 25, Shade(rPink, 10));
  s.set(cx + 7, oy + 25, Shade(rPink, 10));
  s.outline({ox, oy, ox + kCellW, oy + kCellH}, Shade(rViolet, 0));
}

// The twin: the same jester, mirrored, in the dark shades of a shadow with glowing eyes.
void DrawTwin(art::Sheet& s, int ox, int oy, int fromX, int fromY) {
  s.copy({fromX, fromY, fromX + kCellW, fromY + kCellH}, ox, oy, true);
  Tint(s, {ox, oy, ox + kCellW, oy + kCellH}, rBlue, 2, 11);
  const int cx = ox + kCellW / 2;
  s.disc(cx - 4, oy + 22, 1, Shade(rSky, 15));
  s.disc(cx + 4, oy + 22, 1, Shade(rSky, 15));
}

void DrawBomb(art::Sheet& s, int ox, int oy) {
  s.ball(ox + 15, oy + 19, 11, rGrey, 0, 7);
  s.fill({ox + 12, oy + 6, ox + 19, oy + 9}, WarmGrey(6));
  s.thickLine(ox + 16, oy + 6, ox + 22, oy + 2, 1, Shade(rBrown, 8));
  s.set(ox + 24, oy + 1, kWhite);
  s.set(ox + 23, oy + 1, Shade(rYellow, 13));
  s.set(ox + 25, oy + 1, Shade(rYellow, 13));
  s.set(ox + 24, oy + 0, Shade(rOrange, 12));
  s.set(ox + 24, oy + 2, Shade(rOrange, 12));
  s.outline({ox, oy, ox + 32, oy + 32}, kBlack);
}

void DrawSheet(art::Sheet& s) {
  for (int f = 0; f < 4; ++f) {
    const int x = (f % 2) * kShownW, y = (f / 2) * kShownH;
    ShrinkFigure(s, {x, y, x + kShownW, y + kShownH}, kCellW, kCellH, [f](art::Sheet& big) {
      const bool armsUp = f % 2 == 0;
      if (f < 2) {
        DrawJester(big, 0, 0, armsUp);
      } else {
        art::Sheet body(kCellW, 2 * kCellH, big.key());
        DrawJester(body, 0, 0, armsUp);
        DrawTwin(body, 0, kCellH, 0, 0);
        for (int v = 0; v < kCellH; ++v)
          for (int u = 0; u < kCellW; ++u) big.set(u, v, body.get(u, kCellH + v));
      }
    });
  }
  ShrinkFigure(s, {0, 2 * kShownH, kShownBomb, 2 * kShownH + kShownBomb}, kBomb, kBomb,
               [](art::Sheet& big) { DrawBomb(big, 0, 0); });
}

sample::BossSource MakeBoss6() {
  sample::BossSource b{6, 160, 160, CellGrid(0, 0, 2, 4, kShownW, kShownH), 20, &DrawSheet};
  b.rects.push_back({0, 2 * kShownH, kShownBomb, kShownBomb});
  return b;
}

sample::BossRegistration reg(&MakeBoss6);

}  // namespace
