// Boss 2 (Gorlith1): a stone siege golem with a missile hatch in its chest. Frame 0 stands
// ready, frame 1 is still asleep (the fight's first moments), frame 2 raises its fists to throw
// shot fans, frame 3 stamps forward; frames 4 and 5 are its missile flying down and up. The
// golem is drawn at 96 pixels and set into cells of 40, the missile at 24 x 48 into 14 x 28:
// each is as large as the place where it hurts and, for the golem, takes hits.
#include "art_draw.h"
#include "boss_art.h"
#include "bosses.h"
#include "palette.h"

namespace sample {
namespace {

constexpr int kCell = 96, kShown = 40;
constexpr int kMissileW = 24, kMissileH = 48, kShownMissileW = 14, kShownMissileH = 28;
constexpr BossRect kRects[] = {
    {0, 0, kShown, kShown},                      // 0 ready
    {40, 0, kShown, kShown},                     // 1 asleep
    {80, 0, kShown, kShown},                     // 2 fists raised
    {120, 0, kShown, kShown},                    // 3 stamping
    {168, 0, kShownMissileW, kShownMissileH},    // 4 missile, nose down
    {184, 0, kShownMissileW, kShownMissileH},    // 5 missile, nose up
};

enum Pose { kReady, kAsleep, kRaised, kStamp };

void StoneBlock(art::Sheet& s, int ox, int oy, int l, int t, int r, int b) {
  s.bevel({ox + l, oy + t, ox + r, oy + b}, Shade(rStone, 7), Shade(rStone, 11),
          Shade(rStone, 3));
}

void DrawGolem(art::Sheet& s, int ox, int oy, Pose pose) {
  art::Clip clip(s, {ox, oy, ox + kCell, oy + kCell});
  // Legs; when stamping the left one is lifted.
  const int lift = pose == kStamp ? 8 : 0;
  StoneBlock(s, ox, oy, 26, 70 - lift, 44, 92 - lift);
  StoneBlock(s, ox, oy, 52, 70, 70, 92);
  // Torso with cracks.
  StoneBlock(s, ox, oy, 20, 28, 76, 74);
  s.line(ox + 24, oy + 60, ox + 32, oy + 68, Shade(rStone, 3));
  s.line(ox + 70, oy + 32, ox + 64, oy + 40, Shade(rStone, 3));
  // The missile hatch glows when awake.
  const bool awake = pose != kAsleep;
  s.fill({ox + 34, oy + 36, ox + 62, oy + 58}, Shade(rStone, 2));
  s.disc(ox + 48, oy + 47, 8, awake ? Shade(rOrange, 9) : Shade(rOrange, 2));
  s.disc(ox + 48, oy + 47, 4, awake ? Shade(rYellow, 14) : Shade(rOrange, 4));
  s.frame({ox + 34, oy + 36, ox + 62, oy + 58}, Shade(rStone, 5));
  // Head with two eye slits.
  StoneBlock(s, ox, oy, 36, 10, 60, 30);
  const uint8_t eye = awake ? Shade(rOrange, 13) : Shade(rStone, 2);
  s.fill({ox + 40, oy + 18, ox + 46, oy + 21}, eye);
  s.fill({ox + 50, oy + 18, ox + 56, oy + 21}, eye);
  // Shoulders and arms by pose.
  s.ball(ox + 18, oy + 33, 9, rStone, 3, 12);
  s.ball(ox + 78, oy + 33, 9, rStone, 3, 12);
  switch (pose) {
    case kRaised:
      StoneBlock(s, ox, oy, 8, 10, 22, 32);
      StoneBlock(s, ox, oy, 74, 10, 88, 32);
      s.ball(ox + 15, oy + 9, 8, rStone, 4, 13);
      s.ball(ox + 81, oy + 9, 8, rStone, 4, 13);
      break;
    case kStamp:
      StoneBlock(s, ox, oy, 2, 30, 16, 56);
      StoneBlock(s, ox, oy, 80, 30, 94, 56);
      s.ball(ox + 9, oy + 60, 8, rStone, 4, 13);
      s.ball(ox + 87, oy + 60, 8, rStone, 4, 13);
      // Dust where the foot comes down.
      s.dither({ox + 48, oy + 88, ox + 80, oy + 95}, WarmGrey(10));
      break;
    default:
      StoneBlock(s, ox, oy, 8, 38, 22, 68);
      StoneBlock(s, ox, oy, 74, 38, 88, 68);
      s.ball(ox + 15, oy + 74, 8, rStone, 4, 13);
      s.ball(ox + 81, oy + 74, 8, rStone, 4, 13);
      break;
  }
  s.clearClip();
  s.outline({ox, oy, ox + kCell, oy + kCell}, kBlack);
}

// The missile pointing down: flame at the tail (top), fins, a red warhead (bottom).
void DrawMissileDown(art::Sheet& s, int ox, int oy) {
  s.disc(ox + 12, oy + 6, 5, Shade(rOrange, 10));
  s.disc(ox + 12, oy + 5, 2, Shade(rYellow, 14));
  s.fill({ox + 8, oy + 10, ox + 16, oy + 36}, Shade(rStone, 10));
  s.vline(ox + 9, oy + 10, oy + 35, Shade(rStone, 14));
  s.vline(ox + 15, oy + 10, oy + 35, Shade(rStone, 5));
  s.fill({ox + 3, oy + 10, ox + 8, oy + 18}, Shade(rRed, 5));
  s.fill({ox + 16, oy + 10, ox + 21, oy + 18}, Shade(rRed, 5));
  for (int y = 36; y < 46; ++y) {
    const int half = 4 - (y - 36) * 4 / 10;
    s.hline(ox + 12 - half, ox + 11 + half, oy + y, Shade(rRed, 9));
  }
  s.outline({ox, oy, ox + kMissileW, oy + kMissileH}, kBlack);
}

plat::Rect Cell(int frame) {
  const BossRect& r = kRects[frame];
  return {r.x, r.y, r.x + r.width, r.y + r.height};
}

void DrawSheet(art::Sheet& s) {
  const Pose poses[] = {kReady, kAsleep, kRaised, kStamp};
  for (int f = 0; f < 4; ++f)
    ShrinkFigure(s, Cell(f), kCell, kCell,
                 [pose = poses[f]](art::Sheet& big) { DrawGolem(big, 0, 0, pose); });
  for (int f = 4; f < 6; ++f)
    ShrinkFigure(s, Cell(f), kMissileW, kMissileH, [f](art::Sheet& big) {
      DrawMissileDown(big, 0, 0);
      if (f == 5) {  // nose up: the same missile upside down
        art::Sheet down = big;
        for (int y = 0; y < kMissileH; ++y)
          for (int x = 0; x < kMissileW; ++x) big.set(x, kMissileH - 1 - y, down.get(x, y));
      }
    });
}

BossSource MakeBoss2() {
  return {2, 289, 193, {std::begin(kRects), std::end(kRects)}, 20, &DrawSheet};
}

}  // namespace

static BossRegistration reg(&MakeBoss2);

}  // namespace sample
