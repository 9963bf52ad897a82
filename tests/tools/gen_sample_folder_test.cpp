/*
 * Checks the sample game folder that the build leaves behind, both as files and through the
 * platform and media code that loads them. The base bitmaps are followed from loose file to module
 * resource to surface, with the palette compared against the one the generator's own header
 * supplies. The last test runs the generator twice into a temporary folder and compares the
 * results with each other and with the build's folder. Tests that load by bare name first make the
 * game folder the current one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

#include "../../tools/gen_sample/palette.h"
#include "media/bitmap.h"
#include "platform/module/module.h"
#include "platform/video/bmp.h"

namespace fs = std::filesystem;

namespace {

const fs::path kGame = TAMRISK_GAME_DIR;
const fs::path kGenerator = fs::path(TAMRISK_BUILD_DIR) / "tools" / "gen_sample" / "gen_sample";

// A sheet's name serves both as its loose file name and as its resource name; key is the palette
// index that at least one of its pixels must hold.
struct BaseBitmap {
  const char* name;
  uint8_t key;
};
constexpr BaseBitmap kBase[] = {
    {"Patex51", 255}, {"Stage", 255}, {"Status", 254}, {"pChr", 254}, {"Mapp", 254},
};

// A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Compares red, green and blue only; the fourth field of an entry is left out.
bool SameColours(const plat::Palette& a, const plat::Palette& b) {
  for (int i = 0; i < 256; ++i)
    if (a[i].red != b[i].red || a[i].green != b[i].green || a[i].blue != b[i].blue) return false;
  return true;
}

// Changes the current folder for the whole process and puts it back when the scope ends, also when
// a failed ASSERT returns early. old_ is set in the initialiser list, before the body moves away.
class InFolder {
 public:
  explicit InFolder(const fs::path& dir) : old_(fs::current_path()) { fs::current_path(dir); }
  ~InFolder() { fs::current_path(old_); }

 private:
  fs::path old_;
};

}  // namespace

TEST(GameFolder, GlimmetHoldsTheBaseBitmapsAndTheFallBackFilesMatchThem) {
  plat::ModuleHandle glimmet = plat::LoadLibrary((kGame / "Glimmet.dll").string());
  ASSERT_NE(glimmet, nullptr);
  for (const BaseBitmap& b : kBase) {
    SCOPED_TRACE(b.name);
    const std::vector<uint8_t> file = Bytes(kGame / b.name);
    // 14 bytes of file header, 40 of info header and 256 colours of 4 bytes make 1078, so a larger
    // file has pixel data too. It also keeps begin() + 14 below inside the vector.
    ASSERT_GT(file.size(), 14u + 40 + 1024);
    auto res = plat::LoadResource(glimmet, b.name, "BITMAP");
    ASSERT_TRUE(res);
    // A bitmap resource holds the file without its 14-byte file header, so the rest must match
    // byte for byte.
    EXPECT_EQ(*res, std::vector<uint8_t>(file.begin() + 14, file.end()));
    std::string why;
    auto bmp = plat::ReadDib(*res, &why);
    ASSERT_TRUE(bmp) << why;
    EXPECT_EQ(bmp->bitsPerPixel, 8);
    // Drawn in the display palette, so the identity matching keeps every index.
    EXPECT_TRUE(SameColours(bmp->colors, sample::SamplePalette()));
  }
  // The stage loader asks for the home town's tiles as "STAGE".
  EXPECT_TRUE(plat::LoadResource(glimmet, "STAGE", "BITMAP"));
  plat::FreeLibrary(glimmet);
}

TEST(GameFolder, TheGameFindsGlimmetByItsBareNameAndBuildsItsSurfaces) {
  InFolder here(kGame);
  // With neither folder nor extension given, the library is found only because the game folder is
  // current.
  plat::ModuleHandle glimmet = plat::LoadLibrary("Glimmet");
  ASSERT_NE(glimmet, nullptr);
  EXPECT_TRUE(fs::equivalent(plat::ModuleFileName(glimmet), kGame / "Glimmet.dll"));

  DirectDrawPtr dd = std::make_shared<TDirectDraw>();
  dd->SetPalette(LoadSurfacePalette(dd, "Paletteb.bmp"));
  for (const BaseBitmap& b : kBase) {
    SCOPED_TRACE(b.name);
    SurfacePtr s = LoadBitmapSurface(dd, b.name, 0, 0, glimmet);
    auto bmp = plat::ReadBmpFile((kGame / b.name).string());
    ASSERT_TRUE(s);
    ASSERT_TRUE(bmp);
    // The sizes are settled first because std::equal below takes no end for the surface's pixels
    // and reads as many as the bitmap has.
    ASSERT_EQ(s->width(), bmp->width);
    ASSERT_EQ(s->height(), bmp->height);
    // Pixel for pixel the picture, so the transparent pixels keep the sheet's key index.
    EXPECT_TRUE(std::equal(bmp->pixels.begin(), bmp->pixels.end(), s->pixels()));
    EXPECT_GT(std::count(bmp->pixels.begin(), bmp->pixels.end(), b.key), 0);
  }
  plat::FreeLibrary(glimmet);
}

TEST(GameFolder, ThePaletteFileGivesTheGamesPalette) {
  InFolder here(kGame);
  DirectDrawPtr dd = std::make_shared<TDirectDraw>();
  PalettePtr p = LoadSurfacePalette(dd, "Paletteb.bmp");
  EXPECT_TRUE(SameColours(p->Entries, sample::SamplePalette()));
  // Fixed values for black and white, since the comparison above would still pass if file and
  // header changed together.
  EXPECT_EQ(p->Entries[0], (plat::PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(p->Entries[15], (plat::PaletteEntry{255, 255, 255, 0}));
}

TEST(GameFolder, EveryPieceLeavesTheFilesTheGameReads) {
  // The key only labels failures with the generator piece that owns the files.
  const std::map<std::string, std::vector<std::string>> pieces = {
      {"WriteSamplePalette", {"Paletteb.bmp"}},
      {"WriteSampleMaps", {"Data/Mapdat0.dat", "Data/HomeMap0.dat", "Data/HomeMap1.dat", "Data/Enemyda.dat"}},
      {"WriteSampleSounds",
       {"Wave/sword.wav", "Wave/death.wav", "Wave/fire.wav", "Wave/soundb.wav", "Wave/meter.wav",
        "Wave/door.wav", "Wave/heal.wav", "Wave/get.wav", "Wave/bgm0.wav", "Wave/unhit.wav",
        "Wave/bgm1.wav", "Wave/bgm2.wav", "Wave/bgm3.wav", "Wave/bgm0.mid", "Wave/bgm1.mid",
        "Wave/bgm2.mid", "Wave/bgm3.mid"}},
  };
  for (const char* always : {"Glimmet.dll", "Patex51", "Stage", "Status", "pChr", "Mapp"})
    EXPECT_TRUE(fs::is_regular_file(kGame / always)) << always;
  for (const char* folder : {"Data", "Wave", "Lib"}) EXPECT_TRUE(fs::is_directory(kGame / folder)) << folder;
  for (const auto& [piece, files] : pieces) {
    for (const std::string& f : files) {
      EXPECT_TRUE(fs::is_regular_file(kGame / f)) << piece << ": " << f;
      // file_size throws on a missing file; skipping it lets the loop go on to report the others.
      if (fs::is_regular_file(kGame / f)) {
        EXPECT_GT(fs::file_size(kGame / f), 0u) << f;
      }
    }
  }
}

TEST(GameFolder, TheBaseBitmapsAreDrawnAndHoldTheCellsTheGameCutsOut) {
  for (const BaseBitmap& b : kBase) {
    SCOPED_TRACE(b.name);
    auto bmp = plat::ReadBmpFile((kGame / b.name).string());
    ASSERT_TRUE(bmp);
    // A drawn sheet, more than a single 16 x 16 cell.
    EXPECT_GT(bmp->width * bmp->height, 16 * 16);
  }
  // Tiles of 16 x 16 at ((code and 15) * 16, (code shr 4) * 16) for every cell code 0..255.
  auto stage = plat::ReadBmpFile((kGame / "Stage").string());
  ASSERT_TRUE(stage);
  // Code 255 is the furthest cell: it starts at (15 * 16, 15 * 16) = (240, 240) and ends at 256
  // both ways.
  EXPECT_GE(stage->width, 256);
  EXPECT_GE(stage->height, 256);
}

TEST(GameFolder, TheGeneratorIsIdempotentAndMatchesTheBuildsFolder) {
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tamrisk_gen_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  const std::string cmd = "'" + kGenerator.string() + "' '" + (dir / "game").string() + "' '" +
                          (dir / "art").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  // Contents and write times after the first run, keyed by full path, for the second run to be
  // held against.
  std::map<fs::path, std::vector<uint8_t>> first;
  std::map<fs::path, fs::file_time_type> stamps;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    first[e.path()] = Bytes(e.path());
    stamps[e.path()] = e.last_write_time();
  }
  ASSERT_FALSE(first.empty());
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  size_t files = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    ++files;
    EXPECT_NE(e.path().extension(), ".tmp") << e.path();
    ASSERT_TRUE(first.count(e.path())) << "new file on the second run: " << e.path();
    EXPECT_EQ(first[e.path()], Bytes(e.path())) << "changed: " << e.path();
    const fs::path rel = fs::relative(e.path(), dir / "game");
    // A file under art comes out as ../art/Stage.bmp and has no counterpart in the game folder, so
    // only paths below game are compared. The check goes one way: files found only in the build's
    // folder pass unnoticed.
    if (rel.native().rfind("..", 0) != 0) {
      EXPECT_EQ(Bytes(e.path()), Bytes(kGame / rel)) << rel;
    }
  }
  // Each file of the second run was found in the first, so equal counts mean that none has
  // vanished.
  EXPECT_EQ(files, first.size());
  // The base bitmaps are left alone when unchanged, so Glimmet is not rebuilt for nothing.
  for (const BaseBitmap& b : kBase) {
    for (const fs::path& p : {dir / "game" / b.name, dir / "art" / (std::string(b.name) + ".bmp")}) {
      // Equal bytes can't show whether a file was rewritten with the same content; an unchanged
      // write time does.
      EXPECT_EQ(stamps[p], fs::last_write_time(p)) << p;
    }
  }
  fs::remove_all(dir);
}
