#include "media/bitmap.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <vector>

#include "platform/app/error.h"
#include "platform/files/files.h"
#include "platform/text/cp932.h"
#include "platform/video/palette_match.h"

namespace fs = std::filesystem;

namespace {

constexpr size_t kInfoHeaderSize = 40;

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
      const plat::BmpColorTable t = plat::ReadBmpColorTable(*res, false);
      size_t n = 0;
      if (res->size() >= kInfoHeaderSize && t.headerSize >= kInfoHeaderSize && t.bitsPerPixel <= 8)
        n = t.colorsUsed != 0 ? t.colorsUsed : (1u << t.bitsPerPixel);
      if (n > 256) n = 256;
      // Never past the resource's end, whatever its header claims.
      if (n > t.table.size() / 4) n = t.table.size() / 4;
      for (size_t i = 0; i < n; ++i) {
        const uint8_t* e = t.table.data() + i * 4;
        entries[i] = plat::PaletteEntry{e[2], e[1], e[0], 0};
      }
    } else {
      const fs::path path = GameFile(name);
      std::vector<uint8_t> bytes;
      // A folder of that name is no file either. The pattern is converted alone so that a
      // Shift-JIS name goes into the text unchanged.
      if (!plat::FileExists(path) || !plat::ReadFileWhole(path, bytes))
        throw EGameError(FormatName(plat::Utf8ToCp932("ﾌｧｲﾙ %s は開けません").c_str(), name));
      // The table is read at its fixed place behind the headers; a short file leaves the
      // entries it does not reach as they were.
      const plat::BmpColorTable t = plat::ReadBmpColorTable(bytes, true);
      for (size_t b = 0; b < t.table.size(); ++b) {
        plat::PaletteEntry& e = entries[b / 4];
        switch (b % 4) {
          case 0: e.red = t.table[b]; break;
          case 1: e.green = t.table[b]; break;
          case 2: e.blue = t.table[b]; break;
          default: e.flags = t.table[b]; break;
        }
      }
      size_t n = 0;
      if (t.headerSize == kInfoHeaderSize && t.bitsPerPixel <= 8)
        n = t.colorsUsed != 0 ? t.colorsUsed : (1u << t.bitsPerPixel);
      if (n > 256) n = 256;
      for (size_t i = 0; i < n; ++i) std::swap(entries[i].red, entries[i].blue);
    }
  }

  if (!dd) throw EGameError("DirectDraw.CreatePalette failed");
  auto palette = std::make_shared<TDirectDrawPalette>();
  palette->Entries = entries;
  return palette;
}
