// Boss 4 (Gorlith3): the armoured scorpion of stage 2. Sheet 256 x 256; the scorpion is drawn
// at 128 x 64 and set into cells of 44 x 22, as large as the place where its touch paralyses
// and where it takes hits. The left column faces right, the right column is its mirror facing
// left.
//   frame 0 / 1  walking, legs at rest        frame 2 / 3  rearing, tail raised, claws open
//   frame 4 / 5  walking, legs the other way
#include "bosses.h"
#include "boss_art.h"

namespace {

using namespace sample;

constexpr int kCellW = 128, kCellH = 64, kShownW = 44, kShownH = 22;

void DrawClaw(art::Sheet& s, int ox, int oy, int shoulderY, int tipY, int open) {
  Limb(s, ox + 94, oy + shoulderY, 4, ox + 106, oy + tipY, 4, rRed, 3, 10);
  // A pincer: a shell with a notch cut in from its tip, wider when it is open.
  s.ball(ox + 114, oy + tipY, 9, rRed, 4, 13);
  FillTriangle(s, ox + 128, oy + tipY - 3 - open, ox + 128, oy + tipY + 3 + open,
                          ox + 111, oy + tipY, kKeySprite);
  s.set(ox + 112, oy + tipY - 5, Shade(rRed, 15));
}

void DrawScorpion(art::Sheet& s, int ox, int oy, int legPhase, bool rear) {
  art::Clip clip(s, {ox, oy, ox + kCellW, oy + kCellH});
  // Legs behind the body: four on the near side, their swing alternating.
  for (int k = 0; k < 4; ++k) {
    const int bx = ox + 52 + k * 12, by = oy + 46;
    const int swing = ((k + legPhase) % 2 == 0) ? 4 : -4;
    s.thickLine(bx, by, bx - 4 + swing, by + 8, 2, Shade(rRed, 3));
    s.thickLine(bx - 4 + swing, by + 8, bx - 8 + 2 * swing, oy + 62, 2, Shade(rRed, 2));
  }
  // The tail arching over the back toward the front, the sting at its end.
  const Pt a{34, 40}, b = rear ? Pt{8, 12} : Pt{8, 34}, c = rear ? Pt{44, -12} : Pt{14, 2},
           d = rear ? Pt{84, 8} : Pt{54, 10};
  for (int i = 0; i <= 12; ++i) {
    const Pt p = Bezier(a, b, c, d, i / 12.0);
    s.ball(ox + static_cast<int>(p.x), oy + static_cast<int>(p.y), 7 - i / 3, rRed, 3, 12);
  }
  const int sx = ox + static_cast<int>(d.x), sy = oy + static_cast<int>(d.y);
  const int len = rear ? 16 : 12;
  FillTriangle(s, sx - 3, sy - 2, sx + 4, sy + 1, sx + len / 2, sy + len,
                          Shade(rYellow, rear ? 13 : 10));
  s.line(sx, sy, sx + len / 2, sy + len - 1, Shade(rYellow, 15));
  // Segmented abdomen and the armoured head.
  for (int i = 0; i < 5; ++i) s.ball(ox + 36 + i * 11, oy + 42, 10 - i / 2, rRed, 3, 12);
  s.ball(ox + 92, oy + 41, 12, rRed, 3, 13);
  for (int i = 0; i < 5; ++i) s.vline(ox + 41 + i * 11, oy + 34, oy + 49, Shade(rRed, 2));
  DrawClaw(s, ox, oy, 36, rear ? 20 : 26, rear ? 4 : 1);
  DrawClaw(s, ox, oy, 48, rear ? 54 : 52, rear ? 4 : 1);
  // Eyes: a cluster of glints on the head.
  for (int e = 0; e < 3; ++e) s.set(ox + 98 + e * 2, oy + 35 - e % 2, Shade(rYellow, 14));
  s.set(ox + 99, oy + 36, kBlack);
  s.outline({ox, oy, ox + kCellW, oy + kCellH}, Shade(rRed, 0));
}

void DrawSheet(art::Sheet& s) {
  const int legs[3] = {0, 0, 1};
  for (int row = 0; row < 3; ++row) {
    const plat::Rect right{0, row * kShownH, kShownW, (row + 1) * kShownH};
    ShrinkFigure(s, right, kCellW, kCellH,
                 [&](art::Sheet& big) { DrawScorpion(big, 0, 0, legs[row], row == 1); });
    s.copy(right, kShownW, row * kShownH, true);
  }
}

sample::BossSource MakeBoss4() {
  return {4, 256, 256, CellGrid(0, 0, 2, 6, kShownW, kShownH), 30, &DrawSheet};
}

sample::BossRegistration reg(&MakeBoss4);

}  // namespace
