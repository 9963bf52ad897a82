/*
 * Checks that 8-bit indexed surfaces turn into the right ARGB pixels, RGB bytes and PNG data, and
 * that the nearest-colour search breaks ties in a fixed way. Most tests paint a small surface and
 * read it through one shared palette, then compare single pixels or bytes. The PNG path is checked
 * in two stages: the encoder's output is parsed by hand and inflated with zlib, and the file
 * writer is then held to those same bytes.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/video/convert.h"
#include "platform/video/palette_match.h"
#include "platform/video/png.h"

namespace {

// Entries not set here stay zero and so read as black. Entry 200 has three different channel
// values, so a swapped channel shows up.
plat::Palette TestPalette() {
  plat::Palette p{};
  p[1] = {255, 0, 0, 0};
  p[2] = {0, 255, 0, 0};
  p[3] = {0, 0, 255, 0};
  p[15] = {255, 255, 255, 0};
  p[200] = {10, 20, 30, 0};
  return p;
}

// PNG stores its integers high byte first. Widening each byte before the shift keeps a top byte of
// 0x80 or more from overflowing int.
uint32_t Be32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

TEST(VideoConvert, ArgbAndRgbAtKnownPixels) {
  plat::Surface s(3, 2);
  s.set(0, 0, 1);
  s.set(1, 0, 2);
  s.set(2, 0, 3);
  s.set(0, 1, 15);
  s.set(1, 1, 200);
  const plat::Palette pal = TestPalette();
  const auto argb = plat::ConvertToArgb(s, pal);
  ASSERT_EQ(argb.size(), 6u);
  EXPECT_EQ(argb[0], 0xFFFF0000u);
  EXPECT_EQ(argb[1], 0xFF00FF00u);
  EXPECT_EQ(argb[2], 0xFF0000FFu);
  EXPECT_EQ(argb[3], 0xFFFFFFFFu);
  // 10, 20, 30 in hex are 0A, 14, 1E. Alpha comes out as FF although the palette's fourth field is
  // 0.
  EXPECT_EQ(argb[4], 0xFF0A141Eu);
  EXPECT_EQ(argb[5], 0xFF000000u);  // index 0 of this palette is black
  const auto rgb = plat::ConvertToRgb(s, pal);
  ASSERT_EQ(rgb.size(), 18u);
  // Pixel (1, 1) is number 1 * 3 + 1 = 4, so its three bytes start at 4 * 3 = 12.
  EXPECT_EQ(rgb[12], 10);
  EXPECT_EQ(rgb[13], 20);
  EXPECT_EQ(rgb[14], 30);
}

TEST(VideoConvert, ArgbHonoursPitch) {
  plat::Surface s(2, 2);
  s.fill(1);
  std::vector<uint32_t> out(8, 0x12345678u);
  // The pitch counts pixels, not bytes: with 4, row 1 starts at out[4] and out[2] is padding.
  plat::ConvertToArgb(s, TestPalette(), out.data(), 4);
  EXPECT_EQ(out[0], 0xFFFF0000u);
  EXPECT_EQ(out[1], 0xFFFF0000u);
  EXPECT_EQ(out[2], 0x12345678u);  // padding untouched
  EXPECT_EQ(out[4], 0xFFFF0000u);
}

TEST(VideoConvert, NearestIndexTakesFirstMinimum) {
  plat::Palette p{};
  for (auto& e : p) e = {100, 100, 100, 0};
  p[5] = {250, 250, 250, 0};
  p[9] = {250, 250, 250, 0};
  EXPECT_EQ(plat::NearestPaletteIndex(p, 255, 255, 255), 5);
  // All entries but 5 and 9 are equally near here, so the lowest index wins.
  EXPECT_EQ(plat::NearestPaletteIndex(p, 90, 100, 110), 0);
}

TEST(VideoPng, EncodesDecodablePicture) {
  plat::Surface s(5, 3);
  s.fill(3);
  s.set(4, 2, 1);
  const auto png = plat::EncodePng(s, TestPalette());
  // Signature 8, IHDR 4 + 4 + 13 + 4 = 25, then 12 bytes of framing each for IDAT and IEND.
  ASSERT_GT(png.size(), 8u + 25 + 12 + 12);
  const uint8_t sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  ASSERT_TRUE(std::equal(sig, sig + 8, png.begin()));
  // IHDR: size, width, height, depth 8, colour type 2, and a correct CRC.
  EXPECT_EQ(Be32(&png[8]), 13u);
  EXPECT_EQ(std::string(png.begin() + 12, png.begin() + 16), "IHDR");
  EXPECT_EQ(Be32(&png[16]), 5u);
  EXPECT_EQ(Be32(&png[20]), 3u);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
  // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
  EXPECT_EQ(Be32(&png[29]), crc32(0, &png[12], 17));
  // IDAT inflates to filter byte + RGB per row.
  const size_t idat = 33;
  ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
  const uint32_t len = Be32(&png[idat]);
  std::vector<uint8_t> raw(3 * (1 + 5 * 3));
  uLongf rawLen = raw.size();
  ASSERT_EQ(uncompress(raw.data(), &rawLen, &png[idat + 8], len), Z_OK);
  ASSERT_EQ(rawLen, raw.size());
  EXPECT_EQ(raw[0], 0);                                  // filter none
  EXPECT_EQ(raw[3], 255);                                // row 0, pixel 0 blue
  // Each row takes 1 + 5 * 3 = 16 bytes, so this is byte 32 + 1 + 12 = 45.
  EXPECT_EQ(raw[2 * 16 + 1 + 4 * 3], 255);               // row 2, pixel 4 red
  EXPECT_EQ(raw[2 * 16 + 1 + 4 * 3 + 2], 0);
  EXPECT_EQ(std::string(png.end() - 8, png.end() - 4), "IEND");
}

TEST(VideoPng, WritesWholeFileAndReportsBadPath) {
  const auto dir = std::filesystem::temp_directory_path() / "tamrisk_png_test";
  std::filesystem::create_directories(dir);
  const auto path = (dir / "frame.png").string();
  plat::Surface s(4, 4);
  s.fill(2);
  std::string err;
  ASSERT_TRUE(plat::WritePng(path, s, TestPalette(), &err)) << err;
  std::ifstream f(path, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  EXPECT_EQ(bytes, plat::EncodePng(s, TestPalette()));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
  // The parent directories do not exist, so the file cannot be created.
  EXPECT_FALSE(plat::WritePng((dir / "no" / "such" / "x.png").string(), s, TestPalette(), &err));
  EXPECT_FALSE(err.empty());
  std::filesystem::remove_all(dir);
}

}  // namespace
