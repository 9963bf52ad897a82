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
#include "platform/video/bmp.h"
#include "sample_io.h"

namespace fs = std::filesystem;

namespace {

// Glimmet's bitmaps.
constexpr const char* kBaseBitmaps[] = {"Patex51", "Stage", "Status", "pChr", "Mapp"};
// The plug-in libraries' bitmaps: they only go to the art folder, from where the plug-in build
// embeds them. The list matches PLUGIN_ART in CMakeLists.txt.
constexpr const char* kPluginBitmaps[] = {
    "Stage1Tiles",   "Stage2Tiles",   "Stage3Tiles",   "Gorlith0Sheet", "Gorlith1Sheet",
    "Gorlith2Sheet", "Gorlith3Sheet", "Gorlith4Sheet", "Gorlith5Sheet", "Gorlith6Sheet",
};

// Checks a drawn sheet and hands its bytes back; a sheet nobody drew stops the run.
std::vector<uint8_t> DrawnSheet(const fs::path& drawn) {
  if (!fs::exists(drawn)) throw std::runtime_error(drawn.string() + " was not drawn");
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
  for (const char* name : kBaseBitmaps) {
    const auto bytes = DrawnSheet(fresh / (std::string(name) + ".bmp"));
    sample::WriteIfChanged(artDir / (std::string(name) + ".bmp"), bytes);
    sample::WriteIfChanged(gameDir / name, bytes);
  }
  for (const char* name : kPluginBitmaps) {
    const std::string file = std::string(name) + ".bmp";
    sample::WriteIfChanged(artDir / file, DrawnSheet(fresh / file));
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
