#pragma once
// The game's display palette (written to Paletteb.bmp) and the named colours the sample
// art is drawn with. Header-only so tests can check pictures against it.
//
//   0..15    the sixteen EGA colours (0 black, 15 the one pure white: canvas text)
//   16..239  fourteen ramps of sixteen shades, dark to light (never pure white)
//   240..253 a warm grey ramp
//   254      key of the status, character and map-part sheets (used for nothing else)
//   255      key of the sprite and tile sheets (used for nothing else)
#include <array>
#include <cstdint>
#include <filesystem>

#include "platform/video/surface.h"

namespace sample {

constexpr uint8_t kBlack = 0;
constexpr uint8_t kWhite = 15;
constexpr uint8_t kKeyPanel = 254;   // Status, pChr, Mapp
constexpr uint8_t kKeySprite = 255;  // Patex51, Stage

// EGA colour names (indices 1..14).
enum : uint8_t {
  kNavy = 1, kGreen = 2, kTeal = 3, kMaroon = 4, kPurple = 5, kBrownEga = 6, kSilver = 7,
  kGrey = 8, kLightBlue = 9, kLightGreen = 10, kLightCyan = 11, kLightRed = 12,
  kLightMagenta = 13, kLightYellow = 14,
};

// Ramps: Shade(ramp, 0) is the darkest, Shade(ramp, 15) the lightest.
enum Ramp : uint8_t {
  rGrey = 0, rRed, rOrange, rYellow, rGreen, rForest, rTeal, rSky, rBlue, rViolet, rPink,
  rBrown, rSkin, rStone,
};
constexpr int kRampCount = 14;
constexpr uint8_t Shade(Ramp ramp, int shade) {
  return static_cast<uint8_t>(16 + ramp * 16 + (shade < 0 ? 0 : shade > 15 ? 15 : shade));
}
// The warm grey ramp 240..253 (14 shades).
constexpr uint8_t WarmGrey(int shade) {
  return static_cast<uint8_t>(240 + (shade < 0 ? 0 : shade > 13 ? 13 : shade));
}

namespace detail {
struct Rgb {
  int r, g, b;
};
constexpr Rgb kEga[16] = {
    {0, 0, 0},       {0, 0, 170},     {0, 170, 0},     {0, 170, 170},
    {170, 0, 0},     {170, 0, 170},   {170, 85, 0},    {170, 170, 170},
    {85, 85, 85},    {85, 85, 255},   {85, 255, 85},   {85, 255, 255},
    {255, 85, 85},   {255, 85, 255},  {255, 255, 85},  {255, 255, 255},
};
// Full-strength colour of each ramp (reached at shade 9; lighter shades mix toward white).
constexpr Rgb kRampBase[kRampCount] = {
    {200, 200, 200},  // grey
    {220, 36, 36},    // red
    {236, 128, 24},   // orange
    {236, 212, 40},   // yellow
    {72, 200, 56},    // green
    {40, 128, 56},    // forest
    {32, 168, 152},   // teal
    {72, 168, 236},   // sky
    {48, 72, 220},    // blue
    {140, 72, 216},   // violet
    {224, 88, 176},   // pink
    {150, 96, 48},    // brown
    {236, 180, 136},  // skin
    {120, 132, 156},  // stone
};
constexpr uint8_t Clamp(int v) { return static_cast<uint8_t>(v < 0 ? 0 : v > 255 ? 255 : v); }
constexpr plat::PaletteEntry RampEntry(Rgb base, int s) {
  // 0..9 darkness to full colour, 10..15 toward (but never reaching) white.
  if (s <= 9) {
    int num = s + 2, den = 11;
    return {Clamp(base.r * num / den), Clamp(base.g * num / den), Clamp(base.b * num / den), 0};
  }
  int t = s - 9;  // 1..6 of 8
  return {Clamp(base.r + (250 - base.r) * t / 8), Clamp(base.g + (250 - base.g) * t / 8),
          Clamp(base.b + (250 - base.b) * t / 8), 0};
}
}  // namespace detail

constexpr plat::Palette SamplePalette() {
  plat::Palette p{};
  for (int i = 0; i < 16; ++i)
    p[i] = {detail::Clamp(detail::kEga[i].r), detail::Clamp(detail::kEga[i].g),
            detail::Clamp(detail::kEga[i].b), 0};
  for (int r = 0; r < kRampCount; ++r)
    for (int s = 0; s < 16; ++s) p[16 + r * 16 + s] = detail::RampEntry(detail::kRampBase[r], s);
  for (int s = 0; s < 14; ++s) {
    int v = 40 + s * 14;
    p[240 + s] = {detail::Clamp(v + 8), detail::Clamp(v + 2), detail::Clamp(v - 6), 0};
  }
  p[kKeyPanel] = {0, 255, 128, 0};
  p[kKeySprite] = {255, 0, 255, 0};
  return p;
}

}  // namespace sample

// Writes Paletteb.bmp (a swatch picture whose colour table is the game's palette).
void WriteSamplePalette(const std::filesystem::path& gameDir);
