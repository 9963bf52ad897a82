// gen_sample: writes the complete sample game folder. The build runs it (target sample_data);
// running it again gives the same files and leaves unchanged files untouched.
//
//   gen_sample <game folder> <art folder>
//
// The art folder receives the base bitmaps as BMP files; the build embeds them into
// Glimmet.dll, and they are also copied into the game folder under their bare names, the
// files the game falls back on when Glimmet cannot be loaded.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "contributors.h"
#include "palette.h"
#include "platform/video/bmp.h"
#include "sample_io.h"

namespace fs = std::filesystem;

namespace {

// Glimmet's bitmaps, with the key index each sheet is drawn with.
struct BaseBitmap {
  const char* name;
  uint8_t key;
};
constexpr BaseBitmap kBaseBitmaps[] = {
    {"Patex51", 255}, {"Stage", 255}, {"Status", 254}, {"pChr", 254}, {"Mapp", 254},
};
// The plug-in libraries' bitmaps: they only go to the art folder, from where the plug-in build
// embeds them. The list matches PLUGIN_ART in CMakeLists.txt.
constexpr BaseBitmap kPluginBitmaps[] = {
    {"Stage1Tiles", 255},   {"Stage2Tiles", 255},   {"Stage3Tiles", 255},
    {"Gorlith0Sheet", 255}, {"Gorlith1Sheet", 255}, {"Gorlith2Sheet", 255},
    {"Gorlith3Sheet", 255}, {"Gorlith4Sheet", 255}, {"Gorlith5Sheet", 255},
    {"Gorlith6Sheet", 255},
};

// Checks a drawn sheet (a placeholder when it was not drawn) and hands its bytes back.
std::vector<uint8_t> DrawnSheet(const fs::path& drawn, uint8_t key);

// Stands in for a sheet whose drawing is not in the tree yet, so the library and the folder
// still build: a 16 x 16 picture of its key colour. Announced on stderr.
void WritePlaceholder(const fs::path& file, uint8_t key) {
  plat::Bitmap bmp;
  bmp.width = 16;
  bmp.height = 16;
  bmp.colors = sample::SamplePalette();
  bmp.pixels.assign(256, key);
  sample::WriteIfChanged(file, plat::WriteBmp8(bmp));
  std::fprintf(stderr, "gen_sample: warning: %s not drawn, placeholder written\n",
               file.filename().c_str());
}

std::vector<uint8_t> DrawnSheet(const fs::path& drawn, uint8_t key) {
  if (!fs::exists(drawn)) WritePlaceholder(drawn, key);
  auto bytes = sample::ReadWhole(drawn);
  std::string why;
  if (!bytes || !plat::ReadBmp(*bytes, &why))
    throw std::runtime_error(drawn.string() + " is not a readable bitmap: " + why);
  return *bytes;
}

int Run(const fs::path& gameDir, const fs::path& artDir) {
  for (const char* sub : {"Data", "Wave", "Lib"}) fs::create_directories(gameDir / sub);
  fs::create_directories(artDir);

  WriteSamplePalette(gameDir);
  // The art is drawn into a fresh folder each run, so a sheet that is no longer drawn cannot
  // survive from an earlier run; only changed files reach the art folder and the game folder.
  const fs::path fresh = artDir / ".drawing";
  fs::remove_all(fresh);
  fs::create_directories(fresh);
  WriteSampleArt(fresh);
  WriteStageArt(fresh);
  WriteBossArt(fresh);
  for (const BaseBitmap& b : kBaseBitmaps) {
    const auto bytes = DrawnSheet(fresh / (std::string(b.name) + ".bmp"), b.key);
    sample::WriteIfChanged(artDir / (std::string(b.name) + ".bmp"), bytes);
    sample::WriteIfChanged(gameDir / b.name, bytes);
  }
  for (const BaseBitmap& b : kPluginBitmaps) {
    const std::string file = std::string(b.name) + ".bmp";
    sample::WriteIfChanged(artDir / file, DrawnSheet(fresh / file, b.key));
  }
  fs::remove_all(fresh);
  WriteSampleMaps(gameDir);
  WriteStageData(gameDir);
  WriteBossData(gameDir);
  WriteShopStock(gameDir);
  WriteSampleSounds(gameDir);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <game folder> <art folder>\n", argv[0]);
    return 2;
  }
  try {
    return Run(fs::absolute(argv[1]), fs::absolute(argv[2]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "gen_sample: %s\n", e.what());
    return 1;
  }
}
