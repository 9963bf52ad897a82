// Boss 1 (Gorlith0): a horned war beetle seen from above, head toward the bottom of the screen
// where the player comes from. Frame 0 has its jaws shut, frame 1 (ticks 45 to 89 and the
// start of the fight) spreads them and its eyes burn red. It is drawn at 112 pixels and set
// into cells of 40: the whole beetle is where a swing hits it and where its touch hurts.
#include "art_draw.h"
#include "boss_art.h"
#include "bosses.h"
#include "palette.h"

namespace sample {
namespace {

constexpr int kCell = 112, kShown = 40;
constexpr BossRect kRects[] = {
    {8, 8, kShown, kShown},   // 0 jaws shut
    {136, 8, kShown, kShown},  // 1 jaws open
};

void DrawBeetle(art::Sheet& s, int ox, int oy, bool open) {
  art::Clip clip(s, {ox, oy, ox + kCell, oy + kCell});
  auto mirrorLine = [&](int x0, int y0, int x1, int y1, int t, uint8_t c) {
    s.thickLine(ox + x0, oy + y0, ox + x1, oy + y1, t, c);
    s.thickLine(ox + kCell - 1 - x0, oy + y0, ox + kCell - 1 - x1, oy + y1, t, c);
  };
  const uint8_t leg = Shade(rBrown, 3), legLight = Shade(rBrown, 7);
  // Three legs a side, each bent at the knee.
  for (int k = 0; k < 3; ++k) {
    const int hipY = 34 + k * 20, kneeX = 10, kneeY = 26 + k * 24, footY = 40 + k * 26;
    mirrorLine(34, hipY, kneeX, kneeY, 6, leg);
    mirrorLine(kneeX, kneeY, 4, footY, 4, leg);
    mirrorLine(33, hipY - 1, kneeX + 1, kneeY - 1, 1, legLight);
  }
  // Wing cases: two halves of a domed shell, parted a little when it roars.
  const int gap = open ? 3 : 0;
  ShadedEllipse(s, {ox + 20, oy + 6, ox + 92, oy + 80}, rForest, 2, 12);
  s.fill({ox + 55 - gap, oy + 8, ox + 57 + gap, oy + 76}, Shade(rForest, 1));
  for (int k = 0; k < 4; ++k) {
    s.disc(ox + 38 - k * 2, oy + 20 + k * 14, 3, Shade(rForest, 13));
    s.disc(ox + 74 + k * 2, oy + 20 + k * 14, 3, Shade(rForest, 9));
  }
  // Armoured neck plate and head.
  ShadedEllipse(s, {ox + 26, oy + 58, ox + 86, oy + 92}, rTeal, 2, 10);
  s.hline(ox + 34, ox + 77, oy + 75, Shade(rTeal, 1));
  ShadedEllipse(s, {ox + 36, oy + 80, ox + 76, oy + 104}, rStone, 2, 9);
  // The horn points forward, bone white.
  s.thickLine(ox + 56, oy + 84, ox + 56, oy + 100, 8, Shade(rSkin, 11));
  s.thickLine(ox + 56, oy + 98, ox + 56, oy + 108, 4, Shade(rSkin, 13));
  s.vline(ox + 54, oy + 86, oy + 104, Shade(rSkin, 15));
  // Jaws: shut they cross under the horn; open they spread wide around a red maw.
  if (open) {
    s.disc(ox + 56, oy + 100, 6, Shade(rRed, 4));
    mirrorLine(42, 96, 30, 106, 5, Shade(rBrown, 5));
    mirrorLine(30, 106, 34, 110, 3, Shade(rBrown, 9));
  } else {
    mirrorLine(42, 96, 50, 106, 5, Shade(rBrown, 5));
    mirrorLine(50, 106, 54, 108, 3, Shade(rBrown, 9));
  }
  const uint8_t eye = open ? Shade(rRed, 12) : Shade(rYellow, 12);
  s.disc(ox + 44, oy + 88, 3, eye);
  s.disc(ox + 68, oy + 88, 3, eye);
  s.set(ox + 43, oy + 87, kWhite);
  s.set(ox + 67, oy + 87, kWhite);
  s.clearClip();
  s.outline({ox, oy, ox + kCell, oy + kCell}, kBlack);
}

void DrawSheet(art::Sheet& s) {
  for (int f = 0; f < 2; ++f) {
    const BossRect& r = kRects[f];
    ShrinkFigure(s, {r.x, r.y, r.x + r.width, r.y + r.height}, kCell, kCell,
                 [f](art::Sheet& big) { DrawBeetle(big, 0, 0, f == 1); });
  }
}

BossSource MakeBoss1() {
  return {1, 256, 129, {std::begin(kRects), std::end(kRects)}, 6, &DrawSheet};
}

}  // namespace

static BossRegistration reg(&MakeBoss1);

}  // namespace sample
