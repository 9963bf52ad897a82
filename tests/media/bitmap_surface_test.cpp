/*
 * Checks how bitmaps become 8-bit surfaces. LoadBitmapSurface looks for the picture in the given
 * module, then for a file of exactly that name, creates a surface of the picture's or the wanted
 * size and fills it with colours matched to the primary's palette. DDCopyBitmap does the
 * stretching and MatchBitmapColors builds the index table, and both are also tested alone. Most
 * pictures use a grey palette and a handful of pixels, so the expected indices can be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "media/bitmap.h"
#include "platform/app/error.h"
#include "support/scratch_folder.h"

namespace fs = std::filesystem;

namespace {

// The fixture modules stay in the build folder, and the path has to reach them even after a test
// has changed the current folder.
const fs::path kFixtures = fs::path(TAMRISK_BUILD_DIR) / "test_modules";

// Entry i is the grey of brightness i, so the nearest match for an almost grey colour is simply
// its brightness.
plat::Palette Grey() {
  plat::Palette p{};
  for (int i = 0; i < 256; ++i) p[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 0};
  return p;
}

// The pixel list must hold w * h indices, row by row from the top.
plat::Bitmap Picture(int w, int h, const std::vector<uint8_t>& pixels, const plat::Palette& colors) {
  plat::Bitmap b;
  b.width = w;
  b.height = h;
  b.colors = colors;
  b.pixels = pixels;
  return b;
}

// Copies width * height bytes in one run, which relies on surface rows following each other
// without padding.
std::vector<uint8_t> Pixels(const plat::Surface& s) {
  return std::vector<uint8_t>(s.pixels(), s.pixels() + s.width() * s.height());
}

// Turns a raised EGameError into its text so that a test can compare it in one line. Other
// exceptions pass through and fail the test, and the fallback text makes a missing error visible
// in the comparison.
template <typename F>
std::string RaisedText(F&& f) {
  try {
    f();
  } catch (const EGameError& e) {
    return e.what();
  }
  return "(nothing raised)";
}

class BitmapFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch_.enterAsCurrentFolder();
    dd_ = std::make_shared<TDirectDraw>();
    // Loading matches colours against this palette. With the grey one here and in the pictures,
    // indices come through unchanged unless a test alters a colour.
    dd_->PrimaryPalette = std::make_shared<TDirectDrawPalette>();
    dd_->PrimaryPalette->Entries = Grey();
  }
  void WriteBmp(const std::string& name, const plat::Bitmap& b) {
    const std::vector<uint8_t> bytes = plat::WriteBmp8(b);
    std::ofstream(dir_ / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  ScratchFolder scratch_{"tamrisk_bitmap"};
  const fs::path dir_ = scratch_.path();
  DirectDrawPtr dd_;
};

}  // namespace

// A source width and height of 0 stand for the whole bitmap. From 2 x 2 to 4 x 6 each source pixel
// covers two columns and three rows.
TEST(DDCopyBitmap, StretchesTheBitmapOverTheWholeSurface) {
  const plat::Bitmap b = Picture(2, 2, {1, 2, 3, 4}, Grey());
  auto s = std::make_shared<plat::Surface>(4, 6);
  DDCopyBitmap(s, &b, 0, 0, 0, 0);
  EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 2,
                                              3, 3, 4, 4, 3, 3, 4, 4, 3, 3, 4, 4}));
  // Shrinking samples the centres; a sub-rectangle picks out part of the bitmap.
  const plat::Bitmap big = Picture(4, 4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, Grey());
  auto small = std::make_shared<plat::Surface>(2, 2);
  DDCopyBitmap(small, &big, 0, 0, 0, 0);
  // Each target pixel covers 2 x 2 source pixels and its centre falls on column and row 1 or 3,
  // which gives 5, 7, 13 and 15.
  EXPECT_EQ(Pixels(*small), (std::vector<uint8_t>{5, 7, 13, 15}));
  DDCopyBitmap(small, &big, 2, 1, 2, 2);
  EXPECT_EQ(Pixels(*small), (std::vector<uint8_t>{6, 7, 10, 11}));
  // Negative extents mirror, as a stretch does.
  DDCopyBitmap(small, &big, 4, 0, -2, 2);
  // Starting at x = 4 with width -2 runs leftwards over columns 3 and 2, so the first row reads 3,
  // 2 and the second 7, 6.
  EXPECT_EQ(Pixels(*small), (std::vector<uint8_t>{3, 2, 7, 6}));
}

TEST(DDCopyBitmap, ARectangleReachingOutsideTheBitmapLeavesThoseSurfacePixels) {
  const plat::Bitmap b = Picture(2, 2, {1, 2, 3, 4}, Grey());
  auto s = std::make_shared<plat::Surface>(2, 2);
  s->fill(9);
  DDCopyBitmap(s, &b, 1, 1, 2, 2);
  // The source area covers columns and rows 1 and 2, but the bitmap ends at 1. Only its last
  // pixel, 4, exists; the other three targets keep the 9 they were filled with.
  EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{4, 9, 9, 9}));
  DDCopyBitmap(s, &b, -1000000, 0x7FFFFFF0, 2, 2);  // wild coordinates stay harmless
  EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{4, 9, 9, 9}));
}

TEST(DDCopyBitmap, RaisesOnBadInputAndABusySurface) {
  const plat::Bitmap b = Picture(1, 1, {0}, Grey());
  auto s = std::make_shared<plat::Surface>(1, 1);
  EXPECT_EQ(RaisedText([&] { DDCopyBitmap(nullptr, &b, 0, 0, 0, 0); }), "Invalid parameters for DDCopyBitmap");
  EXPECT_EQ(RaisedText([&] { DDCopyBitmap(s, nullptr, 0, 0, 0, 0); }), "Invalid parameters for DDCopyBitmap");
  // A context lent out blocks the copy, so valid arguments are not enough.
  s->setDcHeld(true);
  EXPECT_EQ(RaisedText([&] { DDCopyBitmap(s, &b, 0, 0, 0, 0); }), "GetDC failed for DirectDraw surface");
}

// An entry's own index is tried first, then the first equal colour, then the nearest. This keeps
// 255 at 255 although index 7 has the same colour; otherwise pixels in the key colour would land
// on an index outside the key.
TEST(ColourMatching, SameEntriesKeepTheirIndexOthersTakeTheNearest) {
  plat::Palette pal = Grey();
  pal[255] = {255, 0, 255, 0};
  pal[7] = {255, 0, 255, 0};  // the key colour once more, at a lower index
  pal[254] = {0, 255, 128, 0};
  plat::Bitmap b = Picture(4, 1, {255, 7, 254, 20}, pal);
  b.colors[20] = {101, 99, 100, 0};  // not in the palette: nearest grey is 100
  b.colors[30] = {255, 0, 255, 0};   // the key colour at another index: the first match
  const auto map = MatchBitmapColors(b, pal);
  EXPECT_EQ(map[255], 255);
  EXPECT_EQ(map[7], 7);
  EXPECT_EQ(map[254], 254);
  // The squared distance of (101, 99, 100) is 2 to grey 100 and 5 to both 99 and 101.
  EXPECT_EQ(map[20], 100);
  EXPECT_EQ(map[30], 7);
  auto s = std::make_shared<plat::Surface>(4, 1);
  DDCopyBitmap(s, &b, 0, 0, 0, 0, &pal);
  EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{255, 7, 254, 100}));
  // Beyond a 16-colour table nothing is matched.
  b.colorsUsed = 16;
  // Index 20 lies past the 16 used colours and is passed on as it is, although its colour would
  // have matched 100.
  EXPECT_EQ(MatchBitmapColors(b, pal)[20], 20);
}

// The file called Bossg is 1 x 1, so the 5 x 3 size alone proves that the resource won. The
// request in capitals also shows that resource names are found regardless of case.
TEST_F(BitmapFolder, TheModulesResourceComesFirst) {
  // tiny.bmp: 5 x 3, colours black, red, green, blue.
  plat::Palette pal = Grey();
  pal[1] = {255, 0, 0, 0};
  pal[2] = {0, 255, 0, 0};
  pal[3] = {0, 0, 255, 0};
  dd_->PrimaryPalette->Entries = pal;
  WriteBmp("Bossg", Picture(1, 1, {0}, Grey()));  // the file must not be taken
  plat::ModuleHandle m = plat::LoadLibrary((kFixtures / "FixtureA.dll").string());
  ASSERT_NE(m, nullptr);
  SurfacePtr s = LoadBitmapSurface(dd_, "BOSSG", 0, 0, m);
  // The module is freed before the surface is examined, so the surface must hold its own copy of
  // the pixels.
  plat::FreeLibrary(m);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width(), 5);
  EXPECT_EQ(s->height(), 3);
  EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{0, 1, 2, 3, 0, 1, 1, 1, 1, 1, 3, 2, 1, 0, 3}));
  EXPECT_FALSE(s->hasColorKey());  // the caller sets the key
}

TEST_F(BitmapFolder, WithoutTheResourceTheFileOfThatNameIsRead) {
  WriteBmp("PATEX51", Picture(3, 2, {1, 2, 3, 4, 5, 255}, Grey()));
  plat::ModuleHandle m = plat::LoadLibrary((kFixtures / "FixtureA.dll").string());
  // A module without the resource and no module at all must both end at the file, whose name on
  // disk differs from the requested one in case.
  for (plat::ModuleHandle module : {m, static_cast<plat::ModuleHandle>(nullptr)}) {
    SurfacePtr s = LoadBitmapSurface(dd_, "Patex51", 0, 0, module);
    ASSERT_TRUE(s);
    EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{1, 2, 3, 4, 5, 255}));
  }
  plat::FreeLibrary(m);
  // No extension is added: "Patex51.bmp" is another file.
  fs::rename(dir_ / "PATEX51", dir_ / "Patex51.bmp");
  EXPECT_EQ(RaisedText([&] { LoadBitmapSurface(dd_, "Patex51", 0, 0, nullptr); }),
            "Unable to load bitmap Patex51");
}

// One row of two pixels becomes two rows of four, each source pixel covering 2 x 2.
TEST_F(BitmapFolder, AWantedSizeStretchesThePicture) {
  WriteBmp("Stage", Picture(2, 1, {10, 20}, Grey()));
  SurfacePtr s = LoadBitmapSurface(dd_, "Stage", 4, 2, nullptr);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->width(), 4);
  EXPECT_EQ(s->height(), 2);
  EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{10, 10, 20, 20, 10, 10, 20, 20}));
}

TEST_F(BitmapFolder, ColoursAreMatchedToThePrimarysPalette) {
  plat::Palette other = Grey();
  other[5] = {200, 200, 201, 0};  // nearest grey: 200
  WriteBmp("Status", Picture(2, 1, {5, 254}, other));
  SurfacePtr s = LoadBitmapSurface(dd_, "Status", 0, 0, nullptr);
  EXPECT_EQ(Pixels(*s), (std::vector<uint8_t>{200, 254}));
  // No palette on the primary yet: the indices are kept.
  dd_->PrimaryPalette.reset();
  // The file still has pixel value 5, which was turned into 200 above. With no palette to match
  // against, it arrives as 5.
  EXPECT_EQ(Pixels(*LoadBitmapSurface(dd_, "Status", 0, 0, nullptr)), (std::vector<uint8_t>{5, 254}));
}

TEST_F(BitmapFolder, FailuresRaiseTheirTexts) {
  EXPECT_EQ(RaisedText([&] { LoadBitmapSurface(dd_, "Nothing", 0, 0, nullptr); }),
            "Unable to load bitmap Nothing");
  std::ofstream(dir_ / "Garbage") << "this is no bitmap";
  EXPECT_EQ(RaisedText([&] { LoadBitmapSurface(dd_, "Garbage", 0, 0, nullptr); }),
            "Unable to load bitmap Garbage");
  EXPECT_EQ(RaisedText([&] { LoadBitmapSurface(dd_, "", 0, 0, nullptr); }), "Unable to load bitmap ");
  WriteBmp("Mapp", Picture(1, 1, {0}, Grey()));
  DirectDrawPtr none;
  // The picture itself can be loaded here, so the error comes from making the surface without a
  // DirectDraw object.
  EXPECT_EQ(RaisedText([&] { LoadBitmapSurface(none, "Mapp", 0, 0, nullptr); }), "CreateSurface failed");
}
