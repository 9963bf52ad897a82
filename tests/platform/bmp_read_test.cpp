#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/video/bmp.h"

namespace {

plat::Bitmap Pattern(int w, int h) {
  plat::Bitmap b;
  b.width = w;
  b.height = h;
  for (int i = 0; i < 256; ++i)
    b.colors[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7), 0};
  b.pixels.resize(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) b.pixels[static_cast<size_t>(y) * w + x] = static_cast<uint8_t>(x * 16 + y);
  return b;
}

void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}
void Put16(std::vector<uint8_t>& v, size_t at, uint16_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}

// A hand-made 4-bit file: 16 colours, bottom-up rows, high nibble first.
std::vector<uint8_t> FourBitFile(int w, int h, const std::vector<std::vector<uint8_t>>& rowsTopDown) {
  const size_t stride = ((w * 4 + 31) / 32) * 4;
  const size_t off = 14 + 40 + 64;
  std::vector<uint8_t> f(off + stride * h, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 2, static_cast<uint32_t>(f.size()));
  Put32(f, 10, static_cast<uint32_t>(off));
  Put32(f, 14, 40);
  Put32(f, 18, w);
  Put32(f, 22, h);
  Put16(f, 26, 1);
  Put16(f, 28, 4);
  Put32(f, 46, 16);
  for (int i = 0; i < 16; ++i) {  // blue, green, red, reserved
    f[54 + i * 4] = static_cast<uint8_t>(i);
    f[54 + i * 4 + 1] = static_cast<uint8_t>(i * 2);
    f[54 + i * 4 + 2] = static_cast<uint8_t>(i * 3);
  }
  for (int y = 0; y < h; ++y) {
    uint8_t* row = f.data() + off + (h - 1 - y) * stride;
    for (int x = 0; x < w; ++x) {
      const uint8_t v = rowsTopDown[y][x];
      row[x / 2] |= (x & 1) ? v : static_cast<uint8_t>(v << 4);
    }
  }
  return f;
}

}  // namespace

TEST(BmpRead, WrittenFilesReadBackForEveryRowPadding) {
  for (int w : {1, 2, 3, 4, 5, 17}) {
    SCOPED_TRACE(w);
    const plat::Bitmap b = Pattern(w, 3);
    const std::vector<uint8_t> bytes = plat::WriteBmp8(b);
    EXPECT_EQ(bytes.size(), 14u + 40 + 1024 + ((w + 3) / 4 * 4) * 3);
    std::string why;
    auto back = plat::ReadBmp(bytes, &why);
    ASSERT_TRUE(back) << why;
    EXPECT_EQ(back->width, w);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->bitsPerPixel, 8);
    EXPECT_EQ(back->colorsUsed, 256);
    EXPECT_EQ(back->pixels, b.pixels);
    EXPECT_EQ(back->colors, b.colors);
  }
}

TEST(BmpRead, WrittenHeaderHasTheFixedLayoutThePaletteReaderUses) {
  const std::vector<uint8_t> f = plat::WriteBmp8(Pattern(4, 2));
  auto u32 = [&](size_t at) { return f[at] | f[at + 1] << 8 | f[at + 2] << 16 | f[at + 3] << 24; };
  EXPECT_EQ(f[0], 'B');
  EXPECT_EQ(f[1], 'M');
  EXPECT_EQ(u32(10), 14u + 40 + 1024);  // pixels right after the colour table
  EXPECT_EQ(u32(14), 40u);              // BITMAPINFOHEADER
  EXPECT_EQ(f[28], 8);                  // bit count at offset 14 of the header
  EXPECT_EQ(u32(46), 256u);             // used colours at offset 32 of the header
  // Colour table entry 1 as blue, green, red, reserved.
  EXPECT_EQ(f[54 + 4], 7);
  EXPECT_EQ(f[54 + 5], 254);
  EXPECT_EQ(f[54 + 6], 1);
  // Bottom-up: the file's first row is the picture's last.
  EXPECT_EQ(f[54 + 1024], 1);  // pixel (0, 1)
}

TEST(BmpRead, FourBitPicturesUnpackHighNibbleFirst) {
  const std::vector<std::vector<uint8_t>> rows = {{1, 2, 3}, {15, 0, 9}};
  std::string why;
  auto b = plat::ReadBmp(FourBitFile(3, 2, rows), &why);
  ASSERT_TRUE(b) << why;
  EXPECT_EQ(b->bitsPerPixel, 4);
  EXPECT_EQ(b->colorsUsed, 16);
  EXPECT_EQ(b->pixels, (std::vector<uint8_t>{1, 2, 3, 15, 0, 9}));
  EXPECT_EQ(b->colors[5], (plat::PaletteEntry{15, 10, 5, 0}));
  EXPECT_EQ(b->colors[16], (plat::PaletteEntry{}));
}

TEST(BmpRead, TopDownPicturesKeepTheirRowOrder) {
  std::vector<uint8_t> f = plat::WriteBmp8(Pattern(2, 2));
  // Negative height: rows stored top first. Swap the two stored rows to keep the picture.
  Put32(f, 22, static_cast<uint32_t>(-2));
  std::vector<uint8_t> r0(f.begin() + 1078, f.begin() + 1082), r1(f.begin() + 1082, f.begin() + 1086);
  std::copy(r1.begin(), r1.end(), f.begin() + 1078);
  std::copy(r0.begin(), r0.end(), f.begin() + 1082);
  auto b = plat::ReadBmp(f);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->pixels, Pattern(2, 2).pixels);
}

TEST(BmpRead, PackedDibsReadLikeFiles) {
  const plat::Bitmap p = Pattern(5, 4);
  std::vector<uint8_t> f = plat::WriteBmp8(p);
  std::vector<uint8_t> dib(f.begin() + 14, f.end());
  auto b = plat::ReadDib(dib);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->pixels, p.pixels);
  EXPECT_EQ(b->colors, p.colors);
}

TEST(BmpRead, BadFilesAreRefusedWithAReason) {
  const std::vector<uint8_t> good = plat::WriteBmp8(Pattern(8, 8));
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"only the magic", {'B', 'M'}});
  {
    auto b = good;
    b[0] = 'X';
    cases.push_back({"wrong magic", b});
  }
  cases.push_back({"pixels cut short", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  cases.push_back({"colour table cut short", std::vector<uint8_t>(good.begin(), good.begin() + 300)});
  {
    auto b = good;
    Put16(b, 28, 24);
    cases.push_back({"24-bit", b});
  }
  {
    auto b = good;
    Put32(b, 30, 1);
    cases.push_back({"RLE compressed", b});
  }
  {
    auto b = good;
    Put32(b, 18, 0x7FFFFFFF);
    Put32(b, 22, 0x7FFFFFFF);
    cases.push_back({"absurd size", b});
  }
  {
    auto b = good;
    Put32(b, 18, 0);
    cases.push_back({"zero width", b});
  }
  {
    auto b = good;
    Put32(b, 10, 0xFFFFFFF0u);
    cases.push_back({"pixel offset past the end", b});
  }
  {
    auto b = good;
    Put32(b, 14, 20);
    cases.push_back({"unknown header size", b});
  }
  {
    auto b = good;
    Put32(b, 46, 300);
    cases.push_back({"more colours than 8 bits hold", b});
  }
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(plat::ReadBmp(c.bytes, &why)) << c.what;
    EXPECT_FALSE(why.empty()) << c.what;
  }
  std::string why;
  EXPECT_FALSE(plat::ReadBmpFile("/nonexistent/folder/x.bmp", &why));
  EXPECT_FALSE(why.empty());
}

TEST(BmpRead, AShortTableBeforeThePixelsIsAllThatIsRead) {
  // 8-bit, used count 0, but only 16 colours stored: the pixel offset says where they end.
  const plat::Bitmap p = Pattern(4, 2);
  const std::vector<uint8_t> full = plat::WriteBmp8(p);
  std::vector<uint8_t> f(full.begin(), full.begin() + 54 + 64);
  f.insert(f.end(), full.begin() + 54 + 1024, full.end());
  Put32(f, 10, 54 + 64);
  Put32(f, 46, 0);
  auto b = plat::ReadBmp(f);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->colorsUsed, 16);
  EXPECT_EQ(b->colors[15], p.colors[15]);
  EXPECT_EQ(b->colors[16], (plat::PaletteEntry{}));
  EXPECT_EQ(b->pixels, p.pixels);
}

namespace {

// The palette loading's view of a BMP: header fields and colour table as far as the bytes
// go, at the fixed places behind the file header (or at the start of a packed DIB).
TEST(BmpColorTable, ReadsAsFarAsTheBytesGo) {
  std::vector<uint8_t> file(14 + 40 + 8, 0);
  file[14] = 40;       // header size
  file[14 + 14] = 8;   // bits per pixel
  file[14 + 32] = 2;   // colours used
  for (int i = 0; i < 8; ++i) file[54 + i] = static_cast<uint8_t>(i + 1);
  plat::BmpColorTable t = plat::ReadBmpColorTable(file, true);
  EXPECT_EQ(t.headerSize, 40u);
  EXPECT_EQ(t.bitsPerPixel, 8);
  EXPECT_EQ(t.colorsUsed, 2u);
  EXPECT_EQ(t.table, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));

  // The same bytes without the file header, read as a packed DIB.
  const std::vector<uint8_t> dib(file.begin() + 14, file.end());
  EXPECT_EQ(plat::ReadBmpColorTable(dib, false).table, t.table);

  // Cut inside the information header: what is missing reads as zero, and there is no table.
  file.resize(14 + 20);
  t = plat::ReadBmpColorTable(file, true);
  EXPECT_EQ(t.headerSize, 40u);
  EXPECT_EQ(t.bitsPerPixel, 8);
  EXPECT_EQ(t.colorsUsed, 0u);
  EXPECT_TRUE(t.table.empty());
  EXPECT_TRUE(plat::ReadBmpColorTable({}, true).table.empty());

  // A table longer than 256 entries is cut at 1024 bytes.
  std::vector<uint8_t> big(54 + 2000, 7);
  EXPECT_EQ(plat::ReadBmpColorTable(big, true).table.size(), 1024u);
}

}  // namespace
