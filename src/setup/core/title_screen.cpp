/*
 * Loads the title bitmap from the program's resources and paints it over a colour gradient, with
 * its white parts transparent. Painting turns the palette picture into RGB, derives a mask from it
 * and combines both with the background by an OR and then an AND. Without a picture the gradient
 * alone is returned.
 */
#include "setup/core/title_screen.h"

#include "platform/module/module.h"

namespace setup {

namespace {

RgbPicture TitleAsRgb(const plat::Bitmap& title) {
  // Starts out white, so the area a smaller bitmap does not cover turns transparent later; a
  // larger bitmap is cropped.
  RgbPicture p{kTitleWidth, kTitleHeight, std::vector<uint8_t>(kTitleWidth * kTitleHeight * 3, 255)};
  for (int y = 0; y < kTitleHeight && y < title.height; ++y)
    for (int x = 0; x < kTitleWidth && x < title.width; ++x) {
      const auto& c = title.colors[title.pixels[y * title.width + x]];
      uint8_t* d = &p.rgb[(y * kTitleWidth + x) * 3];
      d[0] = c.red;
      d[1] = c.green;
      d[2] = c.blue;
    }
  return p;
}

}  // namespace

std::optional<plat::Bitmap> LoadTitlePicture() {
  auto dib = plat::LoadResource(plat::ProgramModule(), "Title", "BITMAP");
  if (!dib) return std::nullopt;
  return plat::ReadDib(*dib);
}

RgbPicture MakeTitleMask(const plat::Bitmap& title) {
  // A plain copy of the picture; white replaced by black; then NOT picture OR mask.
  RgbPicture mask = TitleAsRgb(title);
  // Keeps the original values, since the loop overwrites `mask` and still needs them for the NOT.
  const RgbPicture pic = mask;
  for (size_t i = 0; i < mask.rgb.size(); i += 3) {
    if (mask.rgb[i] == 255 && mask.rgb[i + 1] == 255 && mask.rgb[i + 2] == 255)
      mask.rgb[i] = mask.rgb[i + 1] = mask.rgb[i + 2] = 0;
    // A white pixel gives ~255 | 0 = 0. Another channel value, say 100, gives 155 | 100 = 255. The
    // mask is thus black where the picture is white and white elsewhere.
    for (int k = 0; k < 3; ++k)
      mask.rgb[i + k] = static_cast<uint8_t>(~pic.rgb[i + k] | mask.rgb[i + k]);
  }
  return mask;
}

RgbPicture PaintTitle(int w, int h, const plat::Bitmap* title) {
  RgbPicture out{w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 3, 0)};
  for (int i = 0; i < 256; ++i) {
    // Each band ends where the next begins, so the rows are covered without gaps: at h = 480 the
    // first two bands are rows 0 and 1 to 2. Below 256 rows some bands are empty.
    const int top = i * h / 256, bottom = (i + 1) * h / 256;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < w; ++x) {
        uint8_t* d = &out.rgb[(static_cast<size_t>(y) * w + x) * 3];
        d[0] = 230;
        d[1] = static_cast<uint8_t>(i);
        d[2] = 0;
      }
  }
  if (!title) return out;
  const RgbPicture pic = TitleAsRgb(*title);
  const RgbPicture mask = MakeTitleMask(*title);
  const int left = 16, top = h - 112;
  for (int y = 0; y < kTitleHeight; ++y) {
    const int dy = top + y;
    // In a window lower than 112 rows `top` is negative, and the rows above the edge are skipped.
    if (dy < 0 || dy >= h) continue;
    for (int x = 0; x < kTitleWidth; ++x) {
      const int dx = left + x;
      if (dx >= w) break;
      uint8_t* d = &out.rgb[(static_cast<size_t>(dy) * w + dx) * 3];
      const size_t s = (y * kTitleWidth + x) * 3;
      for (int k = 0; k < 3; ++k) {
        // The OR must come first. Under a mask of 0 the background survives both steps, as the
        // picture is 255 there; under 255 it turns white and the AND leaves the picture's colour.
        d[k] = static_cast<uint8_t>(d[k] | mask.rgb[s + k]);  // SRCPAINT
        d[k] = static_cast<uint8_t>(d[k] & pic.rgb[s + k]);   // SRCAND
      }
    }
  }
  return out;
}

}  // namespace setup
