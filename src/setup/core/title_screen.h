#pragma once
// The installer's full-screen backdrop: a red-to-yellow band gradient with the title picture
// at the bottom left, its white parts transparent. Drawn into a plain RGB picture that the
// title form puts on the screen.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/video/bmp.h"

namespace setup {

inline constexpr int kTitleWidth = 218;  // of the picture's 219 columns
inline constexpr int kTitleHeight = 80;

struct RgbPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top down
};

// The title picture from the program's "Title" bitmap resource; nullopt when it is missing
// or unreadable (the backdrop is then drawn without it).
std::optional<plat::Bitmap> LoadTitlePicture();

// The mask: black where the picture is white, white elsewhere (218 x 80).
RgbPicture MakeTitleMask(const plat::Bitmap& title);

// The whole screen of width w and height h.
RgbPicture PaintTitle(int w, int h, const plat::Bitmap* title);

}  // namespace setup
