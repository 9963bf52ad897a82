// The medium's packed names, the target folders by extension, and the title backdrop.
#include <gtest/gtest.h>

#include "setup/core/install_layout.h"
#include "setup/core/title_screen.h"

namespace {

// Checks the installer's name rules and its title picture on values in memory. A packed name goes
// through UnpackedName, the result through TargetKind, and that number picks the folder in
// kTargetFolders; PackedName goes the other way and gives an empty string for a name it could not
// bring back. The title tests paint the small bitmap from TestTitle and read single pixels.
TEST(PackedNames, UnpackedNameAndFolder) {
  struct Case {
    const char* packed;
    const char* real;
    int kind;
  };
  // The stem keeps its case while a known extension comes out in lower case, as Vornik.EX_ shows.
  // An unknown one only loses its underscore: ReadMe.tx_ becomes ReadMe.tx.
  const Case cases[] = {
      {"Vornik.ex_", "Vornik.exe", 4},   {"Vornik.EX_", "Vornik.exe", 4},
      {"Bgm1.WA_", "Bgm1.wav", 0},       {"bgm0.mi_", "bgm0.mid", 0},
      {"Stage1.er_", "Stage1.erg", 3},   {"Mapdat0.da_", "Mapdat0.dat", 2},
      {"Paletteb.bm_", "Paletteb.bmp", 4}, {"Glimmet.dl_", "Glimmet.dll", 4},
      {"Tamrisk.hl_", "Tamrisk.hlp", 4}, {"Tamrisk.cn_", "Tamrisk.cnt", 4},
      {"Vornik.ln_", "Vornik.lnk", 4},   {"ReadMe.tx_", "ReadMe.tx", 4},
      {"Gorlith0.Er_", "Gorlith0.erg", 3},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(setup::IsPackedName(c.packed)) << c.packed;
    EXPECT_EQ(setup::UnpackedName(c.packed), c.real) << c.packed;
    EXPECT_EQ(setup::TargetKind(setup::UnpackedName(c.packed)), c.kind) << c.packed;
  }
}

TEST(PackedNames, TargetKindByLastThreeLettersAnyCase) {
  struct Case {
    const char* real;
    int kind;
    const char* folder;
  };
  const Case cases[] = {
      {"x.WAV", 0, "Wave"}, {"x.Mid", 0, "Wave"}, {"x.DAT", 2, "Data"}, {"x.erg", 3, "Lib"},
      {"x.exe", 4, ""},     {"x.lnk", 4, ""},     {"x.tx", 4, ""},      {"ab", 4, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setup::TargetKind(c.real), c.kind) << c.real;
    EXPECT_STREQ(setup::kTargetFolders[setup::TargetKind(c.real)], c.folder) << c.real;
  }
}

TEST(PackedNames, OnlyNamesEndingInUnderscoreWithADotArePacked) {
  for (const char* n : {"Tessup.exe", "Vornik.lnk", "Pellagh.exe", "noext_", "_", "a.b"})
    EXPECT_FALSE(setup::IsPackedName(n)) << n;
}

// ReadMe.txt shows why some names are refused: as ReadMe.tx_ it would come back as ReadMe.tx.
TEST(PackedNames, PackingComesBackUnpacked) {
  for (const char* real : {"Vornik.exe", "bgm1.wav", "Stage3.erg", "HomeMap0.dat", "Glimmet.dll",
                           "Paletteb.bmp", "Tamrisk.hlp"}) {
    const std::string packed = setup::PackedName(real);
    ASSERT_FALSE(packed.empty()) << real;
    EXPECT_EQ(packed.back(), '_');
    EXPECT_EQ(setup::UnpackedName(packed), real);
  }
  // Names whose extension would not come back are not packed at all.
  for (const char* real : {"ReadMe.txt", "Mapp", "x.wa", "a.png"})
    EXPECT_EQ(setup::PackedName(real), "") << real;
}

plat::Bitmap TestTitle() {
  plat::Bitmap b;
  b.width = 219;
  b.height = 80;
  b.colors[0] = {255, 255, 255, 0};
  b.colors[1] = {10, 20, 30, 0};
  b.pixels.assign(219 * 80, 0);
  for (int x = 0; x < 100; ++x) b.pixels[40 * 219 + x] = 1;  // one dark row, left half
  return b;
}

TEST(TitleScreen, GradientBandsAndPictureAtTheBottomLeft) {
  const plat::Bitmap title = TestTitle();
  const setup::RgbPicture p = setup::PaintTitle(800, 600, &title);
  auto px = [&](int x, int y) {
    // Three bytes a pixel, rows of 800 with no padding.
    const uint8_t* d = &p.rgb[(y * 800 + x) * 3];
    return std::array<int, 3>{d[0], d[1], d[2]};
  };
  EXPECT_EQ(px(0, 0), (std::array<int, 3>{230, 0, 0}));
  EXPECT_EQ(px(799, 599), (std::array<int, 3>{230, 255, 0}));
  // 600 rows in 256 bands: band i starts at i * 600 / 256 (band 1 at row 2, band 2 at row 4).
  EXPECT_EQ(px(5, 1)[1], 0);
  EXPECT_EQ(px(5, 2)[1], 1);
  EXPECT_EQ(px(5, 4)[1], 2);
  // The picture's row 40 lies at row 488 + 40; its white is transparent.
  EXPECT_EQ(px(16, 528), (std::array<int, 3>{10, 20, 30}));
  // The picture starts at column 16, so its dark pixels 0 to 99 cover columns 16 to 115; 116 is
  // the first white one and 15 lies outside.
  EXPECT_EQ(px(115, 528), (std::array<int, 3>{10, 20, 30}));
  EXPECT_EQ(px(116, 528), px(116 + 300, 528));  // white: the gradient shows through
  EXPECT_EQ(px(15, 528), px(400, 528));
}

TEST(TitleScreen, MaskIsBlackWhereThePictureIsWhite) {
  const plat::Bitmap title = TestTitle();
  const setup::RgbPicture m = setup::MakeTitleMask(title);
  // One column narrower than the 219 of the picture, so the row step below is 218 too.
  ASSERT_EQ(m.width, 218);
  EXPECT_EQ(m.rgb[0], 0);
  EXPECT_EQ(m.rgb[(40 * 218 + 5) * 3], 255);
}

}  // namespace
