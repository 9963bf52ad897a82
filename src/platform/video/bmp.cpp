/*
 * Reads palette bitmaps of 1, 4 or 8 bits into one index byte per pixel with the top row first,
 * and writes such pictures back as 8-bit files. The readers share one parser: ReadBmp checks and
 * strips the file header, turning its pixel offset into one counted from the information header,
 * while ReadDib passes the bytes straight in. The parser checks sizes before it reads what depends
 * on them, and reports failure through an optional reason string. ReadBmpColorTable stands apart:
 * it takes the header fields as they are and rejects nothing.
 */
#include "platform/video/bmp.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "platform/files/files.h"

namespace plat {

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12;  // OS/2 BITMAPCOREHEADER: 16-bit sizes, 3-byte colours
constexpr uint32_t kInfoHeaderSize = 40;
constexpr uint32_t kBiRgb = 0;
// Guards against headers that claim enormous pictures: no picture of the game is near this.
constexpr int64_t kMaxPixels = int64_t{16384} * 16384;

// Assembled byte by byte, so the source needs no alignment and the result does not depend on the
// machine's byte order.
uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t rd32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void wr16(std::vector<uint8_t>& v, uint16_t x) {
  v.push_back(static_cast<uint8_t>(x));
  v.push_back(static_cast<uint8_t>(x >> 8));
}
void wr32(std::vector<uint8_t>& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// Lets a check report and leave in one statement; `error` may be null when the caller does not
// want the reason.
std::optional<Bitmap> fail(std::string* error, const std::string& why) {
  if (error) *error = why;
  return std::nullopt;
}

// Parses a packed DIB (information header, colour table, pixels). `pixelOffset` is where the
// pixels start within `dib`, or 0 when they follow the colour table directly.
std::optional<Bitmap> parseDib(const uint8_t* dib, size_t size, size_t pixelOffset,
                               std::string* error) {
  // The first four bytes give the header's size, which decides how the rest is laid out.
  if (size < 4) return fail(error, "bitmap header is truncated");
  const uint32_t headerSize = rd32(dib);
  int64_t width = 0, height = 0;
  int bits = 0;
  uint32_t compression = kBiRgb, used = 0;
  size_t entrySize = 4;
  if (headerSize == kCoreHeaderSize) {
    if (size < kCoreHeaderSize) return fail(error, "bitmap header is truncated");
    width = rd16(dib + 4);
    height = static_cast<int16_t>(rd16(dib + 6));
    bits = rd16(dib + 10);
    entrySize = 3;
  } else if (headerSize >= kInfoHeaderSize) {
    // The size is at least 40 here, so this check also covers the fixed fields read below.
    if (size < headerSize) return fail(error, "bitmap header is truncated");
    width = static_cast<int32_t>(rd32(dib + 4));
    height = static_cast<int32_t>(rd32(dib + 8));
    bits = rd16(dib + 14);
    compression = rd32(dib + 16);
    used = rd32(dib + 32);
  } else {
    return fail(error, "unknown bitmap header size " + std::to_string(headerSize));
  }
  if (bits != 8 && bits != 4 && bits != 1)
    return fail(error, "unsupported bit count " + std::to_string(bits));
  if (compression != kBiRgb) return fail(error, "compressed bitmaps are not supported");
  // A negative height marks rows stored from the top down. Held in 64 bits, even the lowest 32-bit
  // value can be negated.
  const bool topDown = height < 0;
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width * height > kMaxPixels)
    return fail(error, "bad bitmap size");
  const uint32_t maxColors = 1u << bits;
  const uint32_t colors = used == 0 ? maxColors : used;
  // At most 256 entries pass, which keeps the writes to `bmp.colors` within the palette.
  if (colors > maxColors) return fail(error, "colour table larger than the bit count allows");

  const size_t tableOffset = headerSize;
  // Some writers leave the used count 0 yet store a short table: the pixels start earlier.
  uint32_t colorsStored = colors;
  // The gap before the pixels limits the table: with a 40-byte header and pixels at 104, 64 / 4 =
  // 16 entries are read even if 256 were implied.
  if (pixelOffset > tableOffset && (pixelOffset - tableOffset) / entrySize < colors)
    colorsStored = static_cast<uint32_t>((pixelOffset - tableOffset) / entrySize);
  const size_t tableBytes = size_t{colorsStored} * entrySize;
  if (tableOffset + tableBytes > size) return fail(error, "colour table is truncated");

  Bitmap bmp;
  bmp.width = static_cast<int>(width);
  bmp.height = static_cast<int>(height);
  bmp.bitsPerPixel = bits;
  bmp.colorsUsed = static_cast<int>(colorsStored);
  for (uint32_t i = 0; i < colorsStored; ++i) {
    const uint8_t* e = dib + tableOffset + size_t{i} * entrySize;
    // Stored as blue, green, red; the fourth byte, where there is one, is dropped.
    bmp.colors[i] = PaletteEntry{e[2], e[1], e[0], 0};
  }

  const size_t pixels = pixelOffset ? pixelOffset : tableOffset + tableBytes;
  // Rows are padded to whole 32-bit words: 5 pixels of 4 bits are 20 bits, so (20 + 31) / 32 = 1
  // word, 4 bytes.
  const size_t stride = ((static_cast<size_t>(width) * bits + 31) / 32) * 4;
  // Dividing the bytes left avoids a product that could overflow, and the first test keeps the
  // subtraction from going below zero.
  if (pixels > size || (size - pixels) / stride < static_cast<size_t>(height))
    return fail(error, "pixel data is truncated");

  bmp.pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int64_t row = 0; row < height; ++row) {
    // Bottom-up files hold the last picture row first: with height 3, row 0 comes from file row 2.
    const int64_t fileRow = topDown ? row : height - 1 - row;
    const uint8_t* src = dib + pixels + static_cast<size_t>(fileRow) * stride;
    uint8_t* dst = bmp.pixels.data() + static_cast<size_t>(row) * width;
    for (int64_t x = 0; x < width; ++x) {
      uint8_t v;
      if (bits == 8) {
        v = src[x];
      } else if (bits == 4) {
        const uint8_t b = src[x / 2];
        // The left pixel of a pair sits in the high half of the byte. One-bit pixels likewise
        // start at the top bit.
        v = (x & 1) ? (b & 0x0F) : (b >> 4);
      } else {
        v = (src[x / 8] >> (7 - (x & 7))) & 1;
      }
      dst[x] = v;
    }
  }
  return bmp;
}

}  // namespace

std::optional<Bitmap> ReadBmp(const std::vector<uint8_t>& bytes, std::string* error) {
  // The four extra bytes are the header size that parseDib reads first.
  if (bytes.size() < kFileHeaderSize + 4 || bytes[0] != 'B' || bytes[1] != 'M')
    return fail(error, "not a BMP file");
  const uint32_t offBits = rd32(bytes.data() + 10);
  // offBits counts from the start of the file; the DIB starts after the file header.
  size_t pixelOffset = 0;
  if (offBits != 0) {
    // Zero means "right after the colour table". Other offsets must leave room for the file header
    // and the smallest information header, 12 bytes, which also keeps the subtraction below from
    // wrapping.
    if (offBits < kFileHeaderSize + 12 || offBits > bytes.size())
      return fail(error, "pixel data offset lies outside the file");
    pixelOffset = offBits - kFileHeaderSize;
  }
  return parseDib(bytes.data() + kFileHeaderSize, bytes.size() - kFileHeaderSize, pixelOffset,
                  error);
}

std::optional<Bitmap> ReadDib(const std::vector<uint8_t>& bytes, std::string* error) {
  // With no stored offset the table is taken at its full stated length; a used count of 0 then
  // means 2, 16 or 256 entries.
  return parseDib(bytes.data(), bytes.size(), 0, error);
}

std::optional<Bitmap> ReadBmpFile(const std::string& path, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileWhole(path, bytes)) return fail(error, "cannot open " + path);
  return ReadBmp(bytes, error);
}

BmpColorTable ReadBmpColorTable(const std::vector<uint8_t>& bytes, bool withFileHeader) {
  const size_t start = withFileHeader ? kFileHeaderSize : 0;
  // Starts zeroed, so fields past the end of short input read as 0.
  uint8_t info[kInfoHeaderSize] = {};
  for (size_t i = 0; i < kInfoHeaderSize && start + i < bytes.size(); ++i) info[i] = bytes[start + i];
  BmpColorTable t;
  t.headerSize = rd32(info);
  t.bitsPerPixel = static_cast<uint16_t>(info[14] | (info[15] << 8));
  t.colorsUsed = rd32(info + 32);
  const size_t tableStart = start + kInfoHeaderSize;
  if (bytes.size() > tableStart) {
    const size_t n = std::min<size_t>(bytes.size() - tableStart, 1024);
    t.table.assign(bytes.begin() + static_cast<std::ptrdiff_t>(tableStart),
                   bytes.begin() + static_cast<std::ptrdiff_t>(tableStart + n));
  }
  return t;
}

// The output is 8-bit whatever `bitsPerPixel` says, since the pixels already take a byte each.
// Negative sizes count as 0.
std::vector<uint8_t> WriteBmp8(const Bitmap& bmp) {
  const uint32_t w = static_cast<uint32_t>(bmp.width > 0 ? bmp.width : 0);
  const uint32_t h = static_cast<uint32_t>(bmp.height > 0 ? bmp.height : 0);
  const uint32_t stride = (w + 3) & ~3u;
  // 14 + 40 + 1024 = 1078: the full 256-entry table is written even when fewer colours are used.
  const uint32_t offBits = kFileHeaderSize + kInfoHeaderSize + 1024;
  const uint32_t imageSize = stride * h;
  std::vector<uint8_t> out;
  out.reserve(offBits + imageSize);
  out.push_back('B');
  out.push_back('M');
  wr32(out, offBits + imageSize);
  wr32(out, 0);
  wr32(out, offBits);
  wr32(out, kInfoHeaderSize);
  wr32(out, w);
  wr32(out, h);  // bottom-up, as every Windows tool writes them
  wr16(out, 1);
  wr16(out, 8);
  wr32(out, kBiRgb);
  wr32(out, imageSize);
  wr32(out, 2835);  // 72 dpi
  wr32(out, 2835);
  wr32(out, 256);
  wr32(out, 0);
  for (const PaletteEntry& e : bmp.colors) {
    out.push_back(e.blue);
    out.push_back(e.green);
    out.push_back(e.red);
    out.push_back(0);
  }
  // When there are fewer pixels than the size calls for, index 0 is written throughout instead of
  // reading past the end.
  const bool havePixels = bmp.pixels.size() >= size_t{w} * h;
  for (uint32_t row = 0; row < h; ++row) {
    const uint32_t srcRow = h - 1 - row;
    for (uint32_t x = 0; x < w; ++x)
      out.push_back(havePixels ? bmp.pixels[size_t{srcRow} * w + x] : 0);
    // Fills the row to a multiple of four bytes: a width of 5 gets 3 zeros.
    for (uint32_t x = w; x < stride; ++x) out.push_back(0);
  }
  return out;
}

}  // namespace plat
