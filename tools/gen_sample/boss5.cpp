// Boss 5 (Gorlith4): the gargoyle of stage 3. Sheet 256 x 256; the gargoyle is drawn at 96 x 88
// and set into cells of 40 x 36, the shard at 24 into 14, each as large as the place where it
// hurts and, for the gargoyle, takes hits:
//   frame 0 wings up      frame 1 wings down (also grounded)      frame 2 swooping
//   frame 3 turned to stone (frame 1 in grey with cracks)         frame 4 a stone shard
#include "bosses.h"
#include "boss_art.h"

namespace {

using namespace sample;

constexpr int kCellW = 96, kCellH = 88, kShownW = 40, kShownH = 36, kShard = 24, kShownShard = 14;
enum Pose { kWingsUp, kWingsDown, kSwoop };

// A bat wing from the shoulder (sx, sy) to the tip (tx, ty), its trailing edge scalloped
// between the tip and the hip (hx, hy).
void DrawWing(art::Sheet& s, int sx, int sy, int tx, int ty, int hx, int hy) {
  const uint8_t skin = Shade(rTeal, 3), bone = Shade(rTeal, 1);
  FillTriangle(s, sx, sy, tx, ty, hx, hy, skin);
  for (int k = 1; k <= 3; ++k) {
    const int fx = tx + (hx - tx) * k / 4, fy = ty + (hy - ty) * k / 4;
    s.thickLine(sx, sy, fx, fy, 1, bone);
    // Scallops: key-coloured bites out of the edge between the fingers.
    const int mx = (fx + tx + (hx - tx) * (k - 1) / 4) / 2, my = (fy + ty + (hy - ty) * (k - 1) / 4) / 2;
    s.disc(mx + (hx > tx ? 0 : 0), my + 3, 3, kKeySprite);
  }
  s.thickLine(sx, sy, tx, ty, 2, bone);
}

void DrawGargoyle(art::Sheet& s, int ox, int oy, Pose pose) {
  art::Clip clip(s, {ox, oy, ox + kCellW, oy + kCellH});
  const int cx = ox + kCellW / 2;
  // Wings behind the body, mirrored left and right.
  for (int side = -1; side <= 1; side += 2) {
    const int sx = cx + side * 8, sy = oy + 34;
    if (pose == kWingsUp) DrawWing(s, sx, sy, cx + side * 46, oy + 2, cx + side * 34, oy + 46);
    else if (pose == kWingsDown) DrawWing(s, sx, sy, cx + side * 47, oy + 66, cx + side * 40, oy + 18);
    else DrawWing(s, sx, sy, cx + side * 30, oy + 1, cx + side * 18, oy + 44);
  }
  const bool dive = pose == kSwoop;
  // Tail with an arrow tip.
  s.thickLine(cx, oy + 66, cx + 14, oy + 78, 2, Shade(rTeal, 4));
  s.thickLine(cx + 14, oy + 78, cx + 24, oy + 76, 2, Shade(rTeal, 4));
  FillTriangle(s, cx + 22, oy + 71, cx + 22, oy + 81, cx + 30, oy + 75, Shade(rTeal, 6));
  // Legs: crouched, or thrust forward with the talons spread in the dive.
  for (int side = -1; side <= 1; side += 2) {
    const int hx = cx + side * 8, hy = oy + 64;
    const int kx = cx + side * (dive ? 12 : 16), ky = oy + (dive ? 76 : 74);
    const int fx = cx + side * (dive ? 20 : 10), fy = oy + 84;
    Limb(s, hx, hy, 5, kx, ky, 3, rTeal, 2, 9);
    Limb(s, kx, ky, 3, fx, fy, 2, rTeal, 2, 8);
    for (int t = -1; t <= 1; ++t) s.line(fx, fy, fx + t * 3 + side * 2, oy + 87, Shade(rYellow, 12));
  }
  // Torso, arms with claws, head with horns.
  s.ball(cx, oy + 50, 15, rTeal, 2, 11);
  s.hline(cx - 6, cx + 6, oy + 48, Shade(rTeal, 4));
  s.hline(cx - 5, cx + 5, oy + 54, Shade(rTeal, 4));
  for (int side = -1; side <= 1; side += 2) {
    const int hx = cx + side * (dive ? 16 : 22), hy = oy + (dive ? 70 : 60);
    Limb(s, cx + side * 12, oy + 40, 4, hx, hy, 3, rTeal, 2, 10);
    for (int t = -1; t <= 1; ++t) s.line(hx, hy, hx + t * 3, hy + 5, Shade(rYellow, 13));
  }
  const int headY = oy + (dive ? 30 : 26);
  for (int side = -1; side <= 1; side += 2) {
    Limb(s, cx + side * 6, headY - 6, 3, cx + side * 14, headY - 18, 1, rBrown, 4, 11);
    FillTriangle(s, cx + side * 9, headY - 2, cx + side * 17, headY - 9, cx + side * 12, headY + 2,
             Shade(rTeal, 6));  // pointed ears
  }
  s.ball(cx, headY, 10, rTeal, 3, 12);
  s.disc(cx - 4, headY - 1, 2, Shade(rRed, 10));
  s.disc(cx + 4, headY - 1, 2, Shade(rRed, 10));
  s.set(cx - 4, headY - 2, kWhite);
  s.set(cx + 4, headY - 2, kWhite);
  s.hline(cx - 5, cx + 5, headY + 5, kBlack);
  s.set(cx - 3, headY + 6, kWhite);
  s.set(cx + 3, headY + 6, kWhite);
  s.outline({ox, oy, ox + kCellW, oy + kCellH}, Shade(rTeal, 0));
}

// The grounded pose in grey, with cracks and dead eyes: the gargoyle as a statue.
void DrawStone(art::Sheet& s, int ox, int oy) {
  DrawGargoyle(s, ox, oy, kWingsDown);
  Petrify(s, {ox, oy, ox + kCellW, oy + kCellH});
  const art::Clip clip(s, {ox, oy, ox + kCellW, oy + kCellH});
  const int cx = ox + kCellW / 2;
  const uint8_t crack = WarmGrey(0);
  s.line(cx - 2, oy + 38, cx + 3, oy + 46, crack);
  s.line(cx + 3, oy + 46, cx - 1, oy + 56, crack);
  s.line(cx - 1, oy + 56, cx + 5, oy + 62, crack);
  s.line(cx - 26, oy + 30, cx - 34, oy + 46, crack);
  s.line(cx + 24, oy + 36, cx + 36, oy + 50, crack);
  s.line(cx + 2, oy + 18, cx - 3, oy + 26, crack);
}

void DrawShard(art::Sheet& s, int ox, int oy) {
  FillTriangle(s, ox + 2, ox == 0 ? oy + 20 : oy + 18, ox + 11, oy + 1, ox + 22, oy + 15,
               WarmGrey(8));
  FillTriangle(s, ox + 2, oy + 18, ox + 22, oy + 15, ox + 14, oy + 23, WarmGrey(5));
  FillTriangle(s, ox + 8, oy + 8, ox + 11, oy + 1, ox + 16, oy + 9, WarmGrey(12));
  s.line(ox + 9, oy + 10, ox + 14, oy + 18, WarmGrey(2));
  s.outline({ox, oy, ox + 24, oy + 24}, WarmGrey(0));
}

void DrawSheet(art::Sheet& s) {
  for (int f = 0; f < 4; ++f) {
    const int x = (f % 2) * kShownW, y = (f / 2) * kShownH;
    ShrinkFigure(s, {x, y, x + kShownW, y + kShownH}, kCellW, kCellH, [f](art::Sheet& big) {
      if (f == 3) DrawStone(big, 0, 0);
      else DrawGargoyle(big, 0, 0, f == 0 ? kWingsUp : f == 1 ? kWingsDown : kSwoop);
    });
  }
  ShrinkFigure(s, {2 * kShownW, 0, 2 * kShownW + kShownShard, kShownShard}, kShard, kShard,
               [](art::Sheet& big) { DrawShard(big, 0, 0); });
}

sample::BossSource MakeBoss5() {
  sample::BossSource b{5, 256, 256, CellGrid(0, 0, 2, 4, kShownW, kShownH), 36, &DrawSheet};
  b.rects.push_back({2 * kShownW, 0, kShownShard, kShownShard});
  return b;
}

sample::BossRegistration reg(&MakeBoss5);

}  // namespace
