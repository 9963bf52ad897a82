#include "media/bitmap.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "platform/app/error.h"
#include "platform/files/files.h"
#include "platform/text/cp932.h"
#include "platform/video/palette_match.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr size_t kColorTableSize = 1024;

uint32_t rd32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
uint16_t rd16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// A name relative to the current folder (or absolute), every component matched without
// regard to case, as the game's file system did.
fs::path GameFile(const std::string& name) {
  fs::path p(name);
  std::vector<std::string> parts;
  for (const fs::path& part : p.relative_path()) parts.push_back(part.string());
  std::error_code ec;
  const fs::path base = p.is_absolute() ? p.root_path() : fs::current_path(ec);
  return plat::ResolvePath(base, parts);
}

std::string FormatName(const char* pattern, const std::string& name) {
  std::string text(pattern);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, name);
  return text;
}

// Floor division, for the mirrored (negative) extents a stretch may be given.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

std::optional<plat::Bitmap> LoadFromModule(plat::ModuleHandle module, const std::string& name) {
  if (!module) return std::nullopt;
  auto bytes = plat::LoadResource(module, name, "BITMAP");
  if (!bytes) return std::nullopt;
  std::string why;
  auto bmp = plat::ReadDib(*bytes, &why);
  if (!bmp) std::fprintf(stderr, "bitmap resource %s unreadable: %s\n", name.c_str(), why.c_str());
  return bmp;
}

std::optional<plat::Bitmap> LoadFromFile(const std::string& name) {
  if (name.empty()) return std::nullopt;
  const fs::path path = GameFile(name);
  if (!plat::FileExists(path)) return std::nullopt;
  std::string why;
  auto bmp = plat::ReadBmpFile(path.string(), &why);
  if (!bmp) std::fprintf(stderr, "bitmap file %s unreadable: %s\n", path.c_str(), why.c_str());
  return bmp;
}

}  // namespace

plat::Palette DefaultPalette332() {
  plat::Palette p{};
  for (int i = 0; i < 256; ++i) {
    p[i].red = static_cast<uint8_t>(((i >> 5) & 7) * 255 / 7);
    p[i].green = static_cast<uint8_t>(((i >> 2) & 7) * 255 / 7);
    p[i].blue = static_cast<uint8_t>((i & 3) * 255 / 3);
    p[i].flags = 0;
  }
  return p;
}

std::array<uint8_t, 256> MatchBitmapColors(const plat::Bitmap& bitmap, const plat::Palette& palette) {
  std::array<uint8_t, 256> map{};
  const int used = bitmap.colorsUsed < 0 ? 0 : bitmap.colorsUsed > 256 ? 256 : bitmap.colorsUsed;
  for (int i = 0; i < 256; ++i) {
    const plat::PaletteEntry& c = bitmap.colors[i];
    const plat::PaletteEntry& p = palette[i];
    if (i >= used || (c.red == p.red && c.green == p.green && c.blue == p.blue))
      map[i] = static_cast<uint8_t>(i);  // an identity entry: key indices stay keys
    else
      map[i] = plat::NearestPaletteIndex(palette, c.red, c.green, c.blue);
  }
  return map;
}

void DDCopyBitmap(const SurfacePtr& surface, const plat::Bitmap* bitmap, int32_t x, int32_t y,
                  int32_t dx, int32_t dy, const plat::Palette* displayPalette) {
  if (!surface || !bitmap) throw EGameError("Invalid parameters for DDCopyBitmap");
  surface->restore();  // a lost surface becomes usable again; the answer is not needed
  if (dx == 0) dx = bitmap->width;
  if (dy == 0) dy = bitmap->height;
  if (surface->dcHeld()) throw EGameError("GetDC failed for DirectDraw surface");

  std::array<uint8_t, 256> map{};
  if (displayPalette) {
    map = MatchBitmapColors(*bitmap, *displayPalette);
  } else {
    for (int i = 0; i < 256; ++i) map[i] = static_cast<uint8_t>(i);
  }

  const int64_t sw = surface->width(), sh = surface->height();
  if (sw <= 0 || sh <= 0 || dx == 0 || dy == 0) return;
  const int64_t bw = bitmap->width, bh = bitmap->height;
  if (bitmap->pixels.size() < static_cast<size_t>(bw * bh)) return;
  // Nearest neighbour at each target pixel's centre; a negative extent mirrors, as a stretch
  // does. Parts of the rectangle outside the bitmap leave the surface as it was.
  for (int64_t row = 0; row < sh; ++row) {
    const int64_t by = y + FloorDiv((2 * row + 1) * dy, 2 * sh);
    if (by < 0 || by >= bh) continue;
    const uint8_t* src = bitmap->pixels.data() + by * bw;
    uint8_t* dst = surface->pixels() + row * sw;
    for (int64_t col = 0; col < sw; ++col) {
      const int64_t bx = x + FloorDiv((2 * col + 1) * dx, 2 * sw);
      if (bx < 0 || bx >= bw) continue;
      dst[col] = map[src[bx]];
    }
  }
}

SurfacePtr LoadBitmapSurface(DirectDrawPtr& dd, const std::string& name, int cx, int cy,
                             plat::ModuleHandle module) {
  std::optional<plat::Bitmap> bmp = LoadFromModule(module, name);
  if (!bmp) bmp = LoadFromFile(name);
  if (!bmp) throw EGameError(FormatName("Unable to load bitmap %s", name));

  // A wanted size stretches the picture to it, as loading the image at that size would.
  const int width = cx > 0 ? cx : bmp->width;
  const int height = cy > 0 ? cy : bmp->height;
  SurfacePtr surface;
  if (!CreateOffscreenSurface(height, width, surface, dd) || !surface)
    throw EGameError("CreateSurface failed");

  const plat::Palette* palette = dd && dd->PrimaryPalette ? &dd->PrimaryPalette->Entries : nullptr;
  DDCopyBitmap(surface, &*bmp, 0, 0, 0, 0, palette);
  return surface;
}

PalettePtr LoadSurfacePalette(DirectDrawPtr& dd, const std::string& name) {
  plat::Palette entries = DefaultPalette332();

  if (!name.empty()) {
    if (auto res = plat::LoadResource(plat::ProgramModule(), name, "BITMAP")) {
      const std::vector<uint8_t>& r = *res;
      size_t n = 0;
      if (r.size() >= kInfoHeaderSize) {
        const uint32_t headerSize = rd32(r.data());
        const uint16_t bits = rd16(r.data() + 14);
        const uint32_t used = rd32(r.data() + 32);
        if (headerSize >= kInfoHeaderSize && bits <= 8) n = used != 0 ? used : (1u << bits);
      }
      if (n > 256) n = 256;
      // Never past the resource's end, whatever its header claims.
      const size_t present = r.size() > kInfoHeaderSize ? (r.size() - kInfoHeaderSize) / 4 : 0;
      if (n > present) n = present;
      for (size_t i = 0; i < n; ++i) {
        const uint8_t* e = r.data() + kInfoHeaderSize + i * 4;
        entries[i] = plat::PaletteEntry{e[2], e[1], e[0], 0};
      }
    } else {
      const fs::path path = GameFile(name);
      std::ifstream in(path, std::ios::binary);
      // A folder of that name opens on Linux but reads nothing; it is no file either. The
      // pattern is converted alone so that a Shift-JIS name goes into the text unchanged.
      if (!in || !plat::FileExists(path))
        throw EGameError(FormatName(plat::Utf8ToCp932("ﾌｧｲﾙ %s は開けません").c_str(), name));
      uint8_t fileHeader[kFileHeaderSize] = {};
      uint8_t info[kInfoHeaderSize] = {};
      uint8_t table[kColorTableSize];
      // Short reads are accepted: what was not read keeps what was there before.
      in.read(reinterpret_cast<char*>(fileHeader), sizeof fileHeader);
      if (in) in.read(reinterpret_cast<char*>(info), sizeof info);
      size_t got = 0;
      if (in) {
        in.read(reinterpret_cast<char*>(table), sizeof table);
        got = static_cast<size_t>(in.gcount());
      }
      for (size_t b = 0; b < got; ++b) {
        plat::PaletteEntry& e = entries[b / 4];
        switch (b % 4) {
          case 0: e.red = table[b]; break;
          case 1: e.green = table[b]; break;
          case 2: e.blue = table[b]; break;
          default: e.flags = table[b]; break;
        }
      }
      const uint32_t headerSize = rd32(info);
      const uint16_t bits = rd16(info + 14);
      const uint32_t used = rd32(info + 32);
      size_t n = 0;
      if (headerSize == kInfoHeaderSize && bits <= 8) n = used != 0 ? used : (1u << bits);
      if (n > 256) n = 256;
      for (size_t i = 0; i < n; ++i) std::swap(entries[i].red, entries[i].blue);
    }
  }

  if (!dd) throw EGameError("DirectDraw.CreatePalette failed");
  auto palette = std::make_shared<TDirectDrawPalette>();
  palette->Entries = entries;
  return palette;
}
