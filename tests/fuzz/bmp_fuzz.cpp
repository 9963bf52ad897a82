// Bitmap files (the base pictures, the palette bitmap) and bitmap resources (packed DIBs).
// What must hold: a picture that is read has sane sizes and exactly one palette index per
// pixel, and writing it out and reading it again gives the same picture.
#include <vector>

#include "fuzz_target.h"
#include "platform/video/bmp.h"

namespace {
void CheckPicture(const plat::Bitmap& b) {
  FUZZ_CHECK(b.width > 0 && b.height > 0);
  FUZZ_CHECK(b.pixels.size() == static_cast<size_t>(b.width) * static_cast<size_t>(b.height));
  FUZZ_CHECK(b.colorsUsed >= 0 && b.colorsUsed <= 256);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes(data, data + size);
  if (auto b = plat::ReadBmp(bytes)) {
    CheckPicture(*b);
    auto again = plat::ReadBmp(plat::WriteBmp8(*b));
    FUZZ_CHECK(again && again->width == b->width && again->height == b->height && again->pixels == b->pixels);
  }
  if (auto d = plat::ReadDib(bytes)) CheckPicture(*d);
  return 0;
}
