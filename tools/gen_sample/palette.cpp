#include "palette.h"

#include "platform/video/bmp.h"
#include "sample_io.h"

void WriteSamplePalette(const std::filesystem::path& gameDir) {
  // A 16 x 16 grid of 8 x 8 swatches, one per index, so the file doubles as a colour chart.
  plat::Bitmap bmp;
  bmp.width = 128;
  bmp.height = 128;
  bmp.bitsPerPixel = 8;
  bmp.colors = sample::SamplePalette();
  bmp.colorsUsed = 256;
  bmp.pixels.resize(static_cast<size_t>(bmp.width) * bmp.height);
  for (int y = 0; y < bmp.height; ++y)
    for (int x = 0; x < bmp.width; ++x)
      bmp.pixels[static_cast<size_t>(y) * bmp.width + x] =
          static_cast<uint8_t>((y / 8) * 16 + x / 8);
  std::filesystem::create_directories(gameDir);
  sample::WriteIfChanged(gameDir / "Paletteb.bmp", plat::WriteBmp8(bmp));
}
