// A bitmap file and a palette file in the game folder, through the media layer's loaders (as
// the base pictures and Paletteb are loaded when no library carries them). What must hold:
// a bad file raises the loaders' own errors and nothing else; a picture that loads has its
// own size; a palette always has its 256 entries.
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_target.h"
#include "media/bitmap.h"
#include "platform/app/error.h"

namespace fs = std::filesystem;

namespace {
// The current folder is a private one for the whole run (the loaders read the game folder).
const fs::path& Folder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "tamrisk-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fs::current_path(pattern);
    return fs::path(pattern);
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = Folder() / "Fuzzpic";
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  auto dd = std::make_shared<TDirectDraw>();
  dd->PrimaryPalette = std::make_shared<TDirectDrawPalette>();
  dd->PrimaryPalette->Entries = DefaultPalette332();
  try {
    SurfacePtr s = LoadBitmapSurface(dd, "Fuzzpic", 0, 0, nullptr);
    FUZZ_CHECK(s && s->width() > 0 && s->height() > 0);
    auto bmp = plat::ReadBmpFile(file.string());
    FUZZ_CHECK(bmp && bmp->width == s->width() && bmp->height == s->height());
  } catch (const EGameError& e) {
    FUZZ_CHECK(std::strcmp(e.what(), "Unable to load bitmap Fuzzpic") == 0);
  }
  PalettePtr p = LoadSurfacePalette(dd, "Fuzzpic");
  FUZZ_CHECK(p && p->Entries.size() == 256);
  return 0;
}
