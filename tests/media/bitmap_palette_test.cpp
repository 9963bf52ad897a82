/*
 * Loads palettes through LoadSurfacePalette and compares them entry by entry with what the source
 * bytes should give. The loader starts from the 3-3-2 colour cube, looks for a program resource of
 * the given name and then for a file, and overwrites the entries it can read. Red and blue are
 * exchanged afterwards for as many entries as the header calls for. The helpers build palette
 * files in memory, and the fixture writes them to a scratch folder made current, so bare names
 * resolve there. Failures are expected as EGameError with exact texts.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "media/bitmap.h"
#include "platform/app/error.h"
#include "platform/text/cp932.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// Writes x lowest byte first, the order bitmap headers use: 40 becomes 40, 0, 0, 0. The vector
// must already reach to at + 3, as nothing is appended.
void Put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  for (int i = 0; i < 4; ++i) v[at + i] = static_cast<uint8_t>(x >> (8 * i));
}

// A palette file as the reader sees it: 14-byte file header, 40 bytes of information header
// (size, bit count, used colours set), 1024 table bytes where entry i holds (i, i+1, i+2, i+3).
std::vector<uint8_t> PaletteFile(uint32_t headerSize, uint16_t bits, uint32_t used) {
  // The table starts at 14 + 40 = 54. The offsets below count from the start of the file, so the
  // bit count at 14 of the information header lands at 28 and the used colours at 32 land at 46.
  std::vector<uint8_t> f(14 + 40 + 1024, 0);
  f[0] = 'B';
  f[1] = 'M';
  Put32(f, 14, headerSize);
  f[28] = static_cast<uint8_t>(bits);
  f[29] = static_cast<uint8_t>(bits >> 8);
  Put32(f, 46, used);
  for (int i = 0; i < 256; ++i)
    for (int b = 0; b < 4; ++b) f[54 + i * 4 + b] = static_cast<uint8_t>(i + b);
  // Entry bytes wrap at 256, so entry 255 holds (255, 0, 1, 2). Raw and Swapped wrap in the same
  // way through their casts.
  return f;
}

plat::PaletteEntry Raw(int i) {  // the file's four bytes as they are
  return {static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2),
          static_cast<uint8_t>(i + 3)};
}
// Bitmap tables store blue first while PaletteEntry starts with red, so this is the converted
// form. Entry 3 is (3, 4, 5, 6) in the file and (5, 4, 3, 6) here.
plat::PaletteEntry Swapped(int i) {  // first and third swapped, fourth kept
  return {static_cast<uint8_t>(i + 2), static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i),
          static_cast<uint8_t>(i + 3)};
}

class PaletteFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.enterAsCurrentFolder();
    dd_ = std::make_shared<TDirectDraw>();
  }
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are on disk before a
    // test goes on to load the file.
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // Declared before dir_, which is initialised from it; members are built in the order of
  // declaration.
  ScratchFolder scratch_{"tamrisk_palette"};
  const fs::path dir_ = scratch_.path();
  DirectDrawPtr dd_;
};

}  // namespace

// An index is split into three bits red, three green and two blue, each scaled to 255. For 0xAE
// that is 5 * 255 / 7 = 182, 3 * 255 / 7 = 109 and 2 * 255 / 3 = 170.
TEST_F(PaletteFolder, NoNameGivesTheColourCube) {
  PalettePtr p = LoadSurfacePalette(dd_, "");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Entries[0], (plat::PaletteEntry{0, 0, 0, 0}));
  EXPECT_EQ(p->Entries[255], (plat::PaletteEntry{255, 255, 255, 0}));
  // 0b101'011'10: red 5 of 7, green 3 of 7, blue 2 of 3.
  EXPECT_EQ(p->Entries[0xAE], (plat::PaletteEntry{182, 109, 170, 0}));
  EXPECT_EQ(p->Entries, DefaultPalette332());
}

// Reading and swapping are separate: the 256 entries are read in each case, and those beyond the
// swap count keep the file's byte order. A header size other than 40 gives a count of 0. Otherwise
// the used colours count, capped at 256, or for 0 the bit count decides: 4 bits give 16, 8 bits
// give 256 and 24 bits give none.
TEST_F(PaletteFolder, TheHeaderDecidesHowManyEntriesAreSwapped) {
  struct Case {
    const char* what;
    uint32_t headerSize;
    uint16_t bits;
    uint32_t used;
    int swapped;
  };
  const Case cases[] = {
      {"header size not 40", 108, 8, 0, 0},
      {"core header", 12, 8, 0, 0},
      {"16 used colours", 40, 8, 16, 16},
      {"4-bit, used 0", 40, 4, 0, 16},
      {"8-bit, used 0", 40, 8, 0, 256},
      {"1-bit, used 0", 40, 1, 0, 2},
      {"true colour", 40, 24, 0, 0},
      {"more used than there are", 40, 8, 5000, 256},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Write("Paletteb.bmp", PaletteFile(c.headerSize, c.bits, c.used));
    PalettePtr p = LoadSurfacePalette(dd_, "Paletteb.bmp");
    ASSERT_TRUE(p);
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(p->Entries[i], i < c.swapped ? Swapped(i) : Raw(i)) << "entry " << i;
  }
}

// The header promises 256 colours, so the swap runs over the whole table even though the file ends
// early. Entries that came from the cube therefore have their red and blue exchanged too.
TEST_F(PaletteFolder, AShortFileKeepsTheCubeWhereNothingWasRead) {
  std::vector<uint8_t> f = PaletteFile(40, 8, 0);
  // This leaves 96 bytes. Entry 10 receives 10 and 11 over the cube's red and green and keeps the
  // cube's blue, so the swap turns (10, 11, blue) into (blue, 11, 10).
  f.resize(14 + 40 + 4 * 10 + 2);  // ten entries and half of the eleventh
  Write("Paletteb.bmp", f);
  PalettePtr p = LoadSurfacePalette(dd_, "Paletteb.bmp");
  const plat::Palette cube = DefaultPalette332();
  for (int i = 0; i < 10; ++i) EXPECT_EQ(p->Entries[i], Swapped(i));
  // Entry 10 got two bytes from the file, then the swap of all 256.
  EXPECT_EQ(p->Entries[10], (plat::PaletteEntry{cube[10].blue, 11, 10, 0}));
  for (int i = 11; i < 256; ++i) {
    const plat::PaletteEntry& c = cube[i];
    ASSERT_EQ(p->Entries[i], (plat::PaletteEntry{c.blue, c.green, c.red, 0})) << i;
  }
  // Shorter than the headers: the cube untouched (header size 0 means no swap).
  Write("Tiny.bmp", {'B', 'M', 0});
  EXPECT_EQ(LoadSurfacePalette(dd_, "Tiny.bmp")->Entries, cube);
}

TEST_F(PaletteFolder, TheFileNameIgnoresCase) {
  Write("PALETTEB.BMP", PaletteFile(40, 8, 16));
  // Just 16 entries are swapped in this file, and entry 3 is among them, so a match proves that
  // the file was found and its header used.
  EXPECT_EQ(LoadSurfacePalette(dd_, "Paletteb.bmp")->Entries[3], Swapped(3));
}

TEST_F(PaletteFolder, AMissingFileRaisesTheStreamsOpenError) {
  try {
    LoadSurfacePalette(dd_, "Paletteb.bmp");
    // Without this line a load that raises nothing would pass. FAIL records the failure and
    // returns; it does not throw, so the handler below does not see it.
    FAIL() << "no exception";
  } catch (const EGameError& e) {
    EXPECT_EQ(std::string(e.what()), plat::Utf8ToCp932("ﾌｧｲﾙ Paletteb.bmp は開けません"));
  }
}

TEST_F(PaletteFolder, AFolderOrAShiftJisNameRaisesTheOpenErrorWithTheNameAsGiven) {
  fs::create_directory(dir_ / "Paletteb.bmp");
  // The expected text is put together from the converted pattern around the name, so the name
  // itself goes through no conversion.
  const std::string pattern = plat::Utf8ToCp932("ﾌｧｲﾙ %s は開けません");
  const std::string expected = pattern.substr(0, pattern.find("%s")) + "Paletteb.bmp" +
                               pattern.substr(pattern.find("%s") + 2);
  try {
    LoadSurfacePalette(dd_, "Paletteb.bmp");
    FAIL() << "a folder was read as the palette";
  } catch (const EGameError& e) {
    EXPECT_EQ(std::string(e.what()), expected);
  }
  // "表示.bmp" in Shift-JIS (its first trail byte is 0x5C): the bytes reach the text unchanged.
  const std::string sjisName = "\x95\x5C\x8E\xA6.bmp";
  try {
    LoadSurfacePalette(dd_, sjisName);
    FAIL() << "no exception";
  } catch (const EGameError& e) {
    // 0x5C is also the backslash, so code that took it for a path separator would cut the name in
    // two. Finding the name whole in the text rules that out.
    EXPECT_NE(std::string(e.what()).find(sjisName), std::string::npos);
  }
}

// The cube needs no file, so the missing DirectDraw object is what fails here.
TEST_F(PaletteFolder, NoDirectDrawRaisesCreatePaletteFailed) {
  DirectDrawPtr none;
  try {
    LoadSurfacePalette(none, "");
    FAIL() << "no exception";
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "DirectDraw.CreatePalette failed");
  }
}

TEST_F(PaletteFolder, AProgramResourceComesBeforeTheFile) {
  // A packed DIB: header at 0, colour table at 40 (blue, green, red, reserved).
  static std::vector<uint8_t> dib = [] {
    // A resource has no 14-byte file header, so the header size is at 0, the bit count at 14 and
    // the used colours at 32. Static storage keeps the bytes valid for the table below, which
    // holds plain pointers to them.
    std::vector<uint8_t> d(40 + 16 * 4 + 8, 0);
    Put32(d, 0, 40);
    d[14] = 4;
    Put32(d, 32, 3);
    for (int i = 0; i < 16; ++i) {
      d[40 + i * 4] = static_cast<uint8_t>(10 + i);
      d[40 + i * 4 + 1] = static_cast<uint8_t>(20 + i);
      d[40 + i * 4 + 2] = static_cast<uint8_t>(30 + i);
      d[40 + i * 4 + 3] = 99;
    }
    return d;
  }();
  // Copies dib, which must be initialised first. A header size of 12 means no colours are taken,
  // so loading it has to give the plain cube.
  static std::vector<uint8_t> oldHeader = [] {
    std::vector<uint8_t> d = dib;
    Put32(d, 0, 12);
    return d;
  }();
  static const TamriskResource entries[] = {
      {"PalRes", "BITMAP", dib.data(), dib.size()},
      {"PalOld", "BITMAP", oldHeader.data(), oldHeader.size()},
  };
  static const TamriskResourceTable table = {TAMRISK_RESOURCE_MAGIC, 2, entries};
  plat::RegisterProgramResources(&table);
  Write("PalRes", PaletteFile(40, 8, 0));  // never read

  const plat::Palette cube = DefaultPalette332();
  // The lower-case name still finds PalRes. Just the three used colours replace cube entries, and
  // their fourth byte becomes 0 instead of the 99 stored in the table.
  PalettePtr p = LoadSurfacePalette(dd_, "palres");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(p->Entries[i], (plat::PaletteEntry{static_cast<uint8_t>(30 + i),
                                                  static_cast<uint8_t>(20 + i),
                                                  static_cast<uint8_t>(10 + i), 0}));
  for (int i = 3; i < 256; ++i) ASSERT_EQ(p->Entries[i], cube[i]) << i;
  EXPECT_EQ(LoadSurfacePalette(dd_, "PalOld")->Entries, cube);
}
