// Boss 7 (Gorlith6): the dark lord, the last boss. Sheet 336 x 256. Each figure is drawn large
// and set into a smaller cell, as large as the place where it hurts and, for the lord, where it
// takes hits:
//   frames 0 to 3  the body, drawn at 112 x 128 into 40 x 46 (frames 0..2 along the top row,
//                  3 below), from dormant (0) through awakening (1: glowing eyes, 2: wings
//                  unfold) to awake (3: wings spread, crown and flames)
//   frame 4        the thunder orb it drops, 48 into 28
//   frames 5 to 10 its bullets by their flight, 32 into 18: down-left, down-right, up-left
//                  (top row), up-right, left, right (second row)
#include <cmath>

#include "bosses.h"
#include "boss_art.h"

namespace {

using namespace sample;

constexpr int kBodyW = 112, kBodyH = 128, kShownW = 40, kShownH = 46;
constexpr int kOrb = 48, kShownOrb = 28, kBullet = 32, kShownBullet = 18;

void DrawLord(art::Sheet& s, int ox, int oy, int level) {
  art::Clip clip(s, {ox, oy, ox + kBodyW, oy + kBodyH});
  const int cx = ox + kBodyW / 2;
  // Wings: folded away while dormant, unfolding at 2, spread at 3.
  if (level >= 2) {
    const int reach = level == 2 ? 40 : 55, lift = level == 2 ? 26 : 6;
    for (int side = -1; side <= 1; side += 2) {
      const int sx = cx + side * 14, sy = oy + 46, tx = cx + side * reach, ty = oy + lift;
      FillTriangle(s, sx, sy, tx, ty, cx + side * (reach - 6), oy + 86, Shade(rRed, 2));
      FillTriangle(s, sx, sy, cx + side * (reach - 6), oy + 86, cx + side * 18, oy + 80, Shade(rRed, 2));
      for (int k = 1; k <= 3; ++k) {
        const int fy = ty + (86 - lift) * k / 4;
        s.thickLine(sx, sy, cx + side * (reach - k * 2), oy + fy, 1, Shade(rRed, 0));
      }
      s.thickLine(sx, sy, tx, ty, 2, WarmGrey(3));
    }
  }
  // Flames about the hem when fully awake.
  if (level == 3)
    for (int k = -4; k <= 4; ++k) {
      const int fx = cx + k * 10, h = 14 + (k * 7 + 20) % 9;
      FillTriangle(s, fx - 6, oy + 127, fx + 6, oy + 127, fx + (k % 2), oy + 127 - h, Shade(rOrange, 9));
      FillTriangle(s, fx - 3, oy + 127, fx + 3, oy + 127, fx, oy + 127 - h / 2, Shade(rYellow, 12));
    }
  // The cloak and its red lining.
  FillTriangle(s, cx, oy + 34, cx - 40, oy + 124, cx + 40, oy + 124, Shade(rViolet, 3));
  FillTriangle(s, cx, oy + 50, cx - 14, oy + 124, cx + 14, oy + 124, Shade(rRed, 4));
  s.line(cx - 8, oy + 50, cx - 30, oy + 118, Shade(rViolet, 6));
  s.line(cx + 8, oy + 50, cx + 30, oy + 118, Shade(rViolet, 1));
  // Shoulders, arms and clawed hands held before the chest.
  for (int side = -1; side <= 1; side += 2) {
    s.ball(cx + side * 16, oy + 44, 8, rViolet, 2, 8);
    const int hx = cx + side * (level >= 1 ? 30 : 14), hy = oy + (level >= 1 ? 60 : 70);
    Limb(s, cx + side * 18, oy + 48, 5, hx, hy, 4, rViolet, 2, 7);
    s.ball(hx, hy, 4, rStone, 5, 11);
    for (int t = -1; t <= 1; ++t) s.line(hx, hy, hx + t * 3 + side, hy + 6, WarmGrey(12));
    if (level >= 1) s.ball(hx, hy - 8, 2 + level, rOrange, 8, 15);
  }
  // Head: horns, pale face, eyes by how awake it is, a crown at the last stage.
  const int hy = oy + 28;
  for (int side = -1; side <= 1; side += 2) {
    Limb(s, cx + side * 8, hy - 6, 4, cx + side * 18, hy - 16, 3, rStone, 7, 13);
    Limb(s, cx + side * 18, hy - 16, 3, cx + side * 16, hy - 27, 1, rStone, 8, 14);
  }
  s.ball(cx, hy, 12, rStone, 4, 11);
  const uint8_t eye = level == 0 ? WarmGrey(6) : Shade(rRed, 9 + level * 2);
  for (int side = -1; side <= 1; side += 2) {
    s.hline(cx + side * 5 - 2, cx + side * 5 + 2, hy - 1, eye);
    if (level >= 1) s.hline(cx + side * 5 - 1, cx + side * 5 + 1, hy - 2, eye);
    if (level >= 2) s.set(cx + side * 5, hy, eye);
  }
  s.hline(cx - 4, cx + 4, hy + 6, kBlack);
  s.set(cx - 3, hy + 7, kWhite);
  s.set(cx + 3, hy + 7, kWhite);
  if (level == 3)
    for (int k = -2; k <= 2; ++k)
      FillTriangle(s, cx + k * 4 - 2, hy - 10, cx + k * 4 + 2, hy - 10, cx + k * 4, hy - 17 + std::abs(k),
               Shade(rYellow, 11));
  s.outline({ox, oy, ox + kBodyW, oy + kBodyH}, kBlack);
  // A shimmering aura behind the figure once it stirs (only where nothing is drawn).
  if (level >= 1) {
    const int outer = 34 + level * 6;
    for (int y = -outer; y <= outer; ++y)
      for (int x = -outer; x <= outer; ++x) {
        const int d = x * x + y * y, px = cx + x, py = oy + 44 + y;
        if (d > outer * outer || d < 24 * 24 || ((px + py) & 1) || s.get(px, py) != kKeySprite) continue;
        s.set(px, py, Shade(rViolet, 4 + level * 2 + (d < 30 * 30 ? 2 : 0)));
      }
  }
}

void DrawOrb(art::Sheet& s, int ox, int oy) {
  art::Clip clip(s, {ox, oy, ox + 48, oy + 48});
  s.ring(ox + 24, oy + 24, 22, Shade(rSky, 6));
  s.ball(ox + 24, oy + 24, 19, rSky, 3, 14);
  const int zig[][2] = {{8, 14}, {18, 22}, {14, 26}, {26, 34}, {22, 38}, {34, 44}};
  for (int k = 0; k + 1 < 6; ++k)
    s.thickLine(ox + zig[k][0], oy + zig[k][1] - 8, ox + zig[k + 1][0], oy + zig[k + 1][1] - 8, 1,
                Shade(rYellow, 13));
  s.line(ox + 30, oy + 8, ox + 40, oy + 20, Shade(rYellow, 15));
  s.line(ox + 40, oy + 20, ox + 36, oy + 30, Shade(rYellow, 15));
  s.outline({ox, oy, ox + 48, oy + 48}, Shade(rBlue, 1));
}

// A fireball flying along (dx, dy): the head leads, a tapering trail follows.
void DrawBullet(art::Sheet& s, int ox, int oy, int dx, int dy) {
  art::Clip clip(s, {ox, oy, ox + 32, oy + 32});
  const double n = std::hypot(dx, dy), ux = dx / n, uy = dy / n;
  const double hx = ox + 16 + ux * 7, hy = oy + 16 + uy * 7;
  for (int k = 4; k >= 1; --k)
    s.ball(static_cast<int>(hx - ux * k * 4), static_cast<int>(hy - uy * k * 4), 6 - k,
           k > 2 ? rRed : rOrange, 4, 12);
  s.ball(static_cast<int>(hx), static_cast<int>(hy), 6, rOrange, 8, 15);
  s.disc(static_cast<int>(hx + ux), static_cast<int>(hy + uy), 2, Shade(rYellow, 15));
  s.outline({ox, oy, ox + 32, oy + 32}, Shade(rRed, 0));
}

constexpr int kBulletDir[6][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 0}, {1, 0}};

constexpr int kOrbX = kShownW, kOrbY = kShownH, kBulletX = kShownW + kShownOrb;

void DrawSheet(art::Sheet& s) {
  for (int level = 0; level < 4; ++level) {
    const int x = (level % 3) * kShownW, y = (level / 3) * kShownH;
    ShrinkFigure(s, {x, y, x + kShownW, y + kShownH}, kBodyW, kBodyH,
                 [level](art::Sheet& big) { DrawLord(big, 0, 0, level); });
  }
  ShrinkFigure(s, {kOrbX, kOrbY, kOrbX + kShownOrb, kOrbY + kShownOrb}, kOrb, kOrb,
               [](art::Sheet& big) { DrawOrb(big, 0, 0); });
  for (int b = 0; b < 6; ++b) {
    const int x = kBulletX + (b % 3) * kShownBullet, y = kShownH + (b / 3) * kShownBullet;
    ShrinkFigure(s, {x, y, x + kShownBullet, y + kShownBullet}, kBullet, kBullet,
                 [b](art::Sheet& big) { DrawBullet(big, 0, 0, kBulletDir[b][0], kBulletDir[b][1]); });
  }
}

sample::BossSource MakeBoss7() {
  sample::BossSource b{7, 336, 256, CellGrid(0, 0, 3, 4, kShownW, kShownH), 60, &DrawSheet};
  b.rects.push_back({kOrbX, kOrbY, kShownOrb, kShownOrb});
  const std::vector<BossRect> bullets = CellGrid(kBulletX, kShownH, 3, 6, kShownBullet, kShownBullet);
  b.rects.insert(b.rects.end(), bullets.begin(), bullets.end());
  return b;
}

sample::BossRegistration reg(&MakeBoss7);

}  // namespace
