// Boss 3 (Gorlith2): a brick bomb tower floating on a violet glow, with a spiked crawler that
// keeps to the ground beneath it. Frame 0 has the bomb bay shut, frame 1 open (after it drops
// its seeker); frame 2 is the crawler, frame 3 the slow paralysing bomb, frame 4 the seeker.
// Each is drawn large and set into its cell at less than half the size, so that what is
// drawn is where it hurts and, for the tower, where it takes hits.
#include "art_draw.h"
#include "boss_art.h"
#include "bosses.h"
#include "palette.h"

namespace sample {
namespace {

constexpr int kTowerW = 64, kTowerH = 88;
// The full-size drawings, and the cells they are set into (about 0.45 of the size).
struct Figure {
  int fullW, fullH;
  BossRect cell;
};
constexpr Figure kFigures[] = {
    {kTowerW, kTowerH, {0, 0, 29, 40}},   // 0 tower, bay shut
    {kTowerW, kTowerH, {32, 0, 29, 40}},  // 1 tower, bay open
    {80, 36, {0, 48, 36, 16}},            // 2 crawler
    {24, 28, {64, 0, 12, 14}},            // 3 paralysing bomb
    {24, 32, {64, 20, 12, 16}},           // 4 seeker
};

void DrawTower(art::Sheet& s, int ox, int oy, bool bayOpen) {
  art::Clip clip(s, {ox, oy, ox + kTowerW, oy + kTowerH});
  // The glow it floats on.
  s.ellipse({ox + 8, oy + 74, ox + 56, oy + 88}, Shade(rViolet, 5));
  s.ellipse({ox + 16, oy + 77, ox + 48, oy + 85}, Shade(rViolet, 11));
  // Brick shaft, lit from the left.
  for (int y = 20; y < 74; ++y)
    for (int x = 14; x < 50; ++x) {
      const int row = (y - 20) / 6;
      const bool mortar = (y - 20) % 6 == 5 || (x - 14 + (row & 1) * 6) % 12 == 11;
      const int shade = 10 - (x - 14) * 6 / 36;
      s.set(ox + x, oy + y, mortar ? Shade(rBrown, 3) : Shade(rBrown, shade));
    }
  // Side cannons.
  s.bevel({ox + 4, oy + 42, ox + 14, oy + 52}, Shade(rStone, 6), Shade(rStone, 10),
          Shade(rStone, 2));
  s.bevel({ox + 50, oy + 42, ox + 60, oy + 52}, Shade(rStone, 6), Shade(rStone, 10),
          Shade(rStone, 2));
  // Domed roof and spire.
  ShadedEllipse(s, {ox + 10, oy + 6, ox + 54, oy + 32}, rRed, 2, 11);
  s.thickLine(ox + 32, oy + 1, ox + 32, oy + 8, 2, Shade(rYellow, 10));
  // The watching window.
  s.disc(ox + 32, oy + 38, 6, Shade(rBrown, 1));
  s.disc(ox + 32, oy + 38, 4, bayOpen ? Shade(rRed, 12) : Shade(rYellow, 13));
  // Bomb bay at the foot: iron doors, or a dark mouth with the doors swung out.
  if (bayOpen) {
    s.fill({ox + 22, oy + 62, ox + 42, oy + 74}, Shade(rStone, 0));
    s.thickLine(ox + 22, oy + 74, ox + 16, oy + 82, 3, Shade(rStone, 6));
    s.thickLine(ox + 41, oy + 74, ox + 47, oy + 82, 3, Shade(rStone, 6));
  } else {
    s.bevel({ox + 22, oy + 62, ox + 32, oy + 74}, Shade(rStone, 5), Shade(rStone, 9),
            Shade(rStone, 2));
    s.bevel({ox + 32, oy + 62, ox + 42, oy + 74}, Shade(rStone, 5), Shade(rStone, 9),
            Shade(rStone, 2));
  }
  s.clearClip();
  s.outline({ox, oy, ox + kTowerW, oy + kTowerH}, kBlack);
}

void DrawCrawler(art::Sheet& s, int ox, int oy) {
  const int w = kFigures[2].fullW, h = kFigures[2].fullH;
  art::Clip clip(s, {ox, oy, ox + w, oy + h});
  // Legs under the segments, spikes along the back.
  for (int k = 0; k < 5; ++k) {
    const int cx = 18 + k * 12;
    s.line(ox + cx, oy + 18, ox + cx - 4, oy + 32, Shade(rForest, 2));
    s.line(ox + cx, oy + 18, ox + cx - 4, oy + 4, Shade(rForest, 2));
  }
  for (int k = 4; k >= 0; --k) {
    const int cx = 18 + k * 12;
    s.ball(ox + cx, oy + 18, 9, rGreen, 2, 12);
    s.thickLine(ox + cx, oy + 10, ox + cx + 2, oy + 4, 2, Shade(rYellow, 11));
  }
  // Head at the left with mandibles and eyes.
  s.ball(ox + 9, oy + 18, 8, rForest, 2, 11);
  s.line(ox + 4, oy + 12, ox + 1, oy + 16, Shade(rSkin, 12));
  s.line(ox + 4, oy + 24, ox + 1, oy + 20, Shade(rSkin, 12));
  s.disc(ox + 7, oy + 15, 1, Shade(rRed, 13));
  s.disc(ox + 7, oy + 21, 1, Shade(rRed, 13));
  s.clearClip();
  s.outline({ox, oy, ox + w, oy + h}, kBlack);
}

// The slow bomb crackles with the charge that paralyses.
void DrawParalysingBomb(art::Sheet& s, int ox, int oy) {
  s.ball(ox + 12, oy + 16, 10, rBlue, 1, 9);
  s.line(ox + 12, oy + 6, ox + 15, oy + 2, Shade(rBrown, 8));
  s.disc(ox + 16, oy + 2, 1, Shade(rYellow, 14));
  const int zig[][2] = {{6, 12}, {11, 16}, {8, 18}, {14, 22}, {12, 24}, {18, 20}};
  for (int k = 0; k + 1 < 6; ++k)
    s.line(ox + zig[k][0], oy + zig[k][1], ox + zig[k + 1][0], oy + zig[k + 1][1],
           Shade(rYellow, 14));
  s.outline({ox, oy, ox + 24, oy + 28}, kBlack);
}

// The seeker: a finned drop, nose down, with a red seeking eye.
void DrawSeeker(art::Sheet& s, int ox, int oy) {
  s.fill({ox + 4, oy + 2, ox + 9, oy + 10}, Shade(rStone, 6));
  s.fill({ox + 15, oy + 2, ox + 20, oy + 10}, Shade(rStone, 6));
  s.ellipse({ox + 5, oy + 4, ox + 19, oy + 22}, Shade(rStone, 9));
  for (int y = 18; y < 30; ++y) {
    const int half = 7 - (y - 18) * 7 / 12;
    s.hline(ox + 12 - half, ox + 11 + half, oy + y, Shade(rStone, 8));
  }
  s.vline(ox + 8, oy + 6, oy + 22, Shade(rStone, 13));
  s.disc(ox + 12, oy + 18, 3, Shade(rRed, 11));
  s.outline({ox, oy, ox + 24, oy + 32}, kBlack);
}

void DrawFigure(art::Sheet& big, int frame) {
  switch (frame) {
    case 0: DrawTower(big, 0, 0, false); break;
    case 1: DrawTower(big, 0, 0, true); break;
    case 2: DrawCrawler(big, 0, 0); break;
    case 3: DrawParalysingBomb(big, 0, 0); break;
    default: DrawSeeker(big, 0, 0); break;
  }
}

void DrawSheet(art::Sheet& s) {
  for (int f = 0; f < 5; ++f) {
    const Figure& g = kFigures[f];
    ShrinkFigure(s, {g.cell.x, g.cell.y, g.cell.x + g.cell.width, g.cell.y + g.cell.height},
                 g.fullW, g.fullH, [f](art::Sheet& big) { DrawFigure(big, f); });
  }
}

BossSource MakeBoss3() {
  BossSource b{3, 185, 125, {}, 14, &DrawSheet};
  for (const Figure& g : kFigures) b.rects.push_back(g.cell);
  return b;
}

}  // namespace

static BossRegistration reg(&MakeBoss3);

}  // namespace sample
