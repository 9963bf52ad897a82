#pragma once
// Reading and writing the Windows BMP files the game uses (8-bit and 4-bit palette pictures).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/video/surface.h"

namespace plat {

struct Bitmap {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 8;
  Palette colors{};             // colour table as stored (unused entries zero)
  int colorsUsed = 256;         // entries present in the file's colour table
  std::vector<uint8_t> pixels;  // top-down rows, one palette index per pixel, width*height
};

// Parses a BMP image held in memory; nullopt with a reason in *error when it is not one
// we can read (wrong magic, truncated, unsupported depth or compression).
std::optional<Bitmap> ReadBmp(const std::vector<uint8_t>& bytes, std::string* error = nullptr);
std::optional<Bitmap> ReadBmpFile(const std::string& path, std::string* error = nullptr);
// The same for a packed DIB without the 14-byte file header (how bitmap resources are kept:
// information header, colour table, pixels).
std::optional<Bitmap> ReadDib(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

// The information header's fields and the colour table of a BMP file (withFileHeader) or
// packed DIB, read as far as the bytes go, as the palette loading reads them: fields the
// bytes do not reach read as zero; table holds the bytes after the 40-byte information
// header as stored (blue, green, red, reserved per entry), at most 1024 of them, whatever
// the header says.
struct BmpColorTable {
  uint32_t headerSize = 0;
  uint16_t bitsPerPixel = 0;
  uint32_t colorsUsed = 0;
  std::vector<uint8_t> table;
};
BmpColorTable ReadBmpColorTable(const std::vector<uint8_t>& bytes, bool withFileHeader);

// Writes an uncompressed 8-bit BMP (BITMAPINFOHEADER of 40 bytes, 256 colours).
std::vector<uint8_t> WriteBmp8(const Bitmap& bmp);

}  // namespace plat
