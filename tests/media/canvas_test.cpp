/*
 * Draws text and rectangles through TDDCanvas and reads the resulting palette indices. A canvas
 * borrows the surface's device context at its first drawing call and keeps it until
 * ReleaseSurfaceDC or its destruction; meanwhile blits on that surface report busy. Brush and font
 * colours are turned into indices of the primary palette, which the fixture installs before each
 * test and removes afterwards.
 */
#include <gtest/gtest.h>

#include "media/ddcanvas.h"
#include "platform/app/error.h"
#include "platform/text/cp932.h"

namespace {

class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A palette like the game's: 0 black, 15 the only pure white, 4 a dark red.
    auto pal = std::make_shared<TDirectDrawPalette>();
    // These entries reach at most (127, 85, 63), so none comes near white, and white text can only
    // land on index 15.
    for (int i = 0; i < 256; ++i) pal->Entries[i] = {uint8_t(i / 2), uint8_t(i / 3), uint8_t(i / 4), 0};
    pal->Entries[0] = {0, 0, 0, 0};
    pal->Entries[15] = {255, 255, 255, 0};
    pal->Entries[4] = {128, 0, 0, 0};
    DirectDrawPtr none;
    SetPrimaryPalette(none, pal);
  }
  void TearDown() override {
    DirectDrawPtr none;
    // The palette set without a DirectDraw object is shared by the whole program, so it is taken
    // away before the next test.
    SetPrimaryPalette(none, nullptr);
  }
  SurfacePtr surface = std::make_shared<plat::Surface>(200, 60);
};

TEST_F(CanvasTest, NilSurfaceRaises) {
  try {
    TDDCanvas c(nullptr);
    FAIL() << "no exception";
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "Cannot create canvas for NIL surface");
  }
}

TEST_F(CanvasTest, DrawingBorrowsTheContextUntilReleased) {
  TDDCanvas canvas(surface);
  EXPECT_FALSE(canvas.HoldsDC());
  EXPECT_FALSE(surface->dcHeld());
  canvas.ReleaseSurfaceDC();  // idle: nothing happens
  EXPECT_FALSE(surface->dcHeld());

  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Color = clWhite;
  canvas.TextOut(0, 0, "A");
  EXPECT_TRUE(canvas.HoldsDC());
  EXPECT_TRUE(surface->dcHeld());
  // While the context is out the surface takes part in no blit.
  plat::Surface other(200, 60);
  EXPECT_EQ(BltFastSurface(other, 0, 0, *surface, surface->bounds(), DDBLTFAST_WAIT),
            DDERR_SURFACEBUSY);
  EXPECT_EQ(BltFastSurface(*surface, 0, 0, other, {0, 0, 4, 4}, DDBLTFAST_WAIT), DDERR_SURFACEBUSY);

  canvas.ReleaseSurfaceDC();
  EXPECT_FALSE(surface->dcHeld());
  // A second canvas on the surface now borrows it; releasing the first again must not
  // give that context back.
  TDDCanvas second(surface);
  second.FillRect({0, 0, 1, 1});
  EXPECT_TRUE(surface->dcHeld());
  // A canvas gives back just the context it holds itself. If release acted on the surface alone,
  // this call would end the loan of the second canvas in the middle of its drawing.
  canvas.ReleaseSurfaceDC();
  EXPECT_TRUE(surface->dcHeld());
  second.ReleaseSurfaceDC();
  EXPECT_FALSE(surface->dcHeld());
  EXPECT_EQ(BltFastSurface(other, 0, 0, *surface, surface->bounds(), DDBLTFAST_WAIT), DD_OK);
}

TEST_F(CanvasTest, DestroyReleases) {
  {
    TDDCanvas canvas(surface);
    canvas.FillRect({0, 0, 2, 2});
    EXPECT_TRUE(surface->dcHeld());
  }
  EXPECT_FALSE(surface->dcHeld());
}

// The first canvas holds the context, so the second cannot get one. Its fill is dropped without an
// error, and the pixel inside that rectangle stays 0.
TEST_F(CanvasTest, ASecondBorrowerDrawsNothing) {
  TDDCanvas first(surface), second(surface);
  first.FillRect({0, 0, 1, 1});
  second.Brush.Color = clWhite;
  second.FillRect({10, 10, 20, 20});
  EXPECT_FALSE(second.HoldsDC());
  EXPECT_EQ(surface->at(15, 15), 0);
  first.ReleaseSurfaceDC();
}

// A clear brush leaves the background alone, and the glyphs must have hard edges: a smoothed edge
// would bring in indices other than 0 and 15. The measured width and height also have to enclose
// each white pixel.
TEST_F(CanvasTest, WhiteTextOnClearBrushLeavesOnlyTheWhiteIndex) {
  surface->fill(0);
  TDDCanvas canvas(surface);
  canvas.Brush.Style = TBrushStyle::bsClear;
  canvas.Font.Color = clWhite;
  canvas.Font.Name = "ＭＳ ゴシック";
  canvas.Font.Size = 12;
  const std::string text = plat::Utf8ToCp932("勇者 Lv10");
  canvas.TextOut(20, 10, text);
  const int w = canvas.TextWidth(text);
  const int h = canvas.TextHeight(text);
  canvas.ReleaseSurfaceDC();
  EXPECT_GT(w, 0);
  EXPECT_GE(h, 16);
  int white = 0;
  for (int y = 0; y < surface->height(); ++y)
    for (int x = 0; x < surface->width(); ++x) {
      const uint8_t v = surface->at(x, y);
      ASSERT_TRUE(v == 0 || v == 15) << x << "," << y;
      if (v == 15) {
        ++white;
        EXPECT_TRUE(x >= 20 && x < 20 + w && y >= 10 && y < 10 + h) << x << "," << y;
      }
    }
  EXPECT_GT(white, 50);
}

TEST_F(CanvasTest, SolidBrushFillsBehindTextAndFillRectClips) {
  surface->fill(0);
  TDDCanvas canvas(surface);
  canvas.Brush.Style = TBrushStyle::bsSolid;
  // The colour has red in its lowest byte, so 0x000080 is (128, 0, 0) and maps to entry 4.
  canvas.Brush.Color = 0x000080;  // dark red
  canvas.Font.Color = clWhite;
  canvas.TextOut(0, 0, "ab");
  EXPECT_EQ(surface->at(0, 0), 4);
  // The rectangle runs far past the 200 x 60 surface and is cut at its edge. Columns left of 190
  // stay untouched.
  canvas.FillRect({190, 50, 400, 400});
  EXPECT_EQ(surface->at(199, 59), 4);
  EXPECT_EQ(surface->at(189, 59), 0);
  canvas.Brush.Style = TBrushStyle::bsClear;
  // With a clear brush FillRect paints nothing.
  canvas.FillRect({100, 30, 110, 40});
  EXPECT_EQ(surface->at(105, 35), 0);
  canvas.ReleaseSurfaceDC();
}

}  // namespace

namespace {

// At 96 dots per inch 12 points are 16 pixels, so two full-width characters take 32. Ten points
// are 13.3 pixels, which gives 13. Counting single bytes instead of pairs would treat 0x5C as a
// character of its own.
TEST_F(CanvasTest, ShiftJisTextIsMeasuredAsKanjiNotBackslashes) {
  TDDCanvas canvas(surface);
  canvas.Font.Name = "ＭＳ ゴシック";
  canvas.Font.Size = 12;
  // "表示": the first kanji's trail byte is 0x5C.
  EXPECT_EQ(canvas.TextWidth("\x95\x5C\x8E\xA6"), 32);
  canvas.Font.Size = 10;
  EXPECT_EQ(canvas.TextWidth("\x82\xA0"), 13);  // "あ" is one em wide
  canvas.ReleaseSurfaceDC();
}

}  // namespace
