/*
 * Tests display set-up and presenting against a NullDisplay, which records what it is asked to do
 * and can be told to refuse. CreateDirectDraw picks and opens a driver, then the full-screen or
 * windowed set-up makes the primary and back surfaces, and PresentFrame shows the back buffer by
 * exchanging or by stretching. DDSettings, DriverList, the display backend and the current palette
 * are shared by the whole program. The order therefore matters: the backend has to be set and the
 * settings initialised before a driver is created.
 */
#include <gtest/gtest.h>

#include "media/ddraw.h"
#include "platform/video/display.h"

namespace {

class DDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDisplayBackend(&display);
    InitDDSettings(0, 1);
  }
  void TearDown() override {
    // The backend pointer refers to a member of this fixture, so it is withdrawn before that
    // member is destroyed.
    SetDisplayBackend(nullptr);
    SetPrimaryPalette(dd, nullptr);
  }
  // The start-up sequence of the game form.
  void StartFullScreen() {
    ASSERT_TRUE(CreateDirectDraw(dd));
    ASSERT_EQ(SetFullScreenMode(dd, primary, back, 1, 640, 480, 8), 0);
  }
  plat::NullDisplay display;
  DirectDrawPtr dd;
  SurfacePtr primary, back;
  ClipperPtr clipper;
};

TEST_F(DDrawTest, InitClearsTheRecordAndSetsTheFlags) {
  // Stale values are put in first, so the zeros afterwards show that the record is really cleared.
  DDSettings.DriverCount = 4;
  DDSettings.ClientRect = {1, 2, 3, 4};
  DDSettings.Wnd = 9;
  InitDDSettings(1, 0);
  EXPECT_EQ(DDSettings.Windowed, 1);
  EXPECT_EQ(DDSettings.Enumerate, 0);
  EXPECT_EQ(DDSettings.DriverCount, 0);
  EXPECT_EQ(DDSettings.Wnd, 0);
  EXPECT_EQ(DDSettings.ClientRect.right, 0);
  EXPECT_EQ(DDSettings.DriverGuid, -1);
}

// The primary driver has no identifier of its own and is written as -1, both in the list and in
// the call that opens it.
TEST_F(DDrawTest, OnlyThePrimaryDriverGivesNoIdentifier) {
  ASSERT_TRUE(CreateDirectDraw(dd));
  EXPECT_EQ(DDSettings.DriverCount, 1);
  EXPECT_EQ(DriverList[0], -1);
  EXPECT_EQ(DDSettings.DriverGuid, -1);
  EXPECT_EQ(display.openedDriver, -1);
  ASSERT_TRUE(dd);
  EXPECT_EQ(dd->Display, &display);
}

// Eight drivers are offered and six recorded: the primary as -1, then 1 to 5. The last one
// recorded is opened, so 5 is used and the two beyond the list are ignored.
TEST_F(DDrawTest, MoreThanSixDriversListsSixAndUsesTheSixth) {
  display.drivers = {"primary", "a", "b", "c", "d", "e", "f", "g"};
  ASSERT_TRUE(CreateDirectDraw(dd));
  EXPECT_EQ(DDSettings.DriverCount, 6);
  for (int i = 1; i < 6; ++i) EXPECT_EQ(DriverList[i], i);
  EXPECT_EQ(DDSettings.DriverGuid, 5);
  EXPECT_EQ(display.openedDriver, 5);
}

TEST_F(DDrawTest, EnumerationCallbackStopsRecordingAtSixButGoesOn) {
  TDDSettings s{};
  // A return of 1 asks for the next driver, and it comes back even when the list is full. The
  // sixth call passes 10 + 5 = 15, which is the last identifier stored; the three after it change
  // nothing.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(DDEnumCallback(10 + i, "d", "n", &s), 1);
  EXPECT_EQ(s.DriverCount, 6);
  EXPECT_EQ(DriverList[5], 15);
}

// Three drivers are present, but with enumeration off none is counted and the primary is opened.
TEST_F(DDrawTest, WithoutEnumerationThePrimaryDriverIsUsed) {
  InitDDSettings(0, 0);
  display.drivers = {"primary", "a", "b"};
  ASSERT_TRUE(CreateDirectDraw(dd));
  EXPECT_EQ(DDSettings.DriverCount, 0);
  EXPECT_EQ(display.openedDriver, -1);
}

TEST_F(DDrawTest, CreateFailsOnEnumerationOrDeviceFailure) {
  display.failEnumeration = true;
  EXPECT_FALSE(CreateDirectDraw(dd));
  EXPECT_FALSE(dd);
  display.failEnumeration = false;
  display.refuseDevice = true;
  EXPECT_FALSE(CreateDirectDraw(dd));
  // With no backend at all there is nothing to enumerate or open, and the call reports failure
  // like the two before.
  SetDisplayBackend(nullptr);
  EXPECT_FALSE(CreateDirectDraw(dd));
}

// Code 0 is success, 1 means no DirectDraw object or a refused mode, and 3 means that no primary
// surface could be made. After a refusal the same object and surface variables can be used for
// another try.
TEST_F(DDrawTest, FullScreenModeCodes) {
  ASSERT_TRUE(CreateDirectDraw(dd));
  display.refuseFullScreen = true;
  EXPECT_EQ(SetFullScreenMode(dd, primary, back, 7, 640, 480, 8), 1);
  EXPECT_EQ(DDSettings.Wnd, 7);  // stored before anything can fail
  EXPECT_FALSE(primary);
  display.refuseFullScreen = false;
  EXPECT_EQ(SetFullScreenMode(dd, primary, back, 7, 640, 480, 8), 0);
  EXPECT_EQ(display.modeWidth, 640);
  EXPECT_EQ(display.modeHeight, 480);
  EXPECT_EQ(display.modeBits, 8);
  ASSERT_TRUE(primary && back);
  EXPECT_EQ(back->width(), 640);
  EXPECT_EQ(back->height(), 480);
  EXPECT_EQ(DDSettings.Windowed, 0);
  DirectDrawPtr none;
  EXPECT_EQ(SetFullScreenMode(none, primary, back, 7, 640, 480, 8), 1);
  // A mode the display takes but no primary surface can be made for.
  SurfacePtr p2, b2;
  // Zero width gets past the display but cannot give a surface.
  EXPECT_EQ(SetFullScreenMode(dd, p2, b2, 7, 0, 480, 8), 3);
  EXPECT_FALSE(p2);
}

// Height comes before width, so swapped arguments would show as a 464-wide surface. The key is a
// range from low to high, and 254 to 254 makes just that index transparent, leaving 255 opaque.
TEST_F(DDrawTest, OffscreenSurfaceTakesHeightFirstAndKeys) {
  ASSERT_TRUE(CreateDirectDraw(dd));
  SurfacePtr map;
  ASSERT_TRUE(CreateOffscreenSurface(464, 624, map, dd));
  EXPECT_EQ(map->width(), 624);
  EXPECT_EQ(map->height(), 464);
  EXPECT_FALSE(CreateOffscreenSurface(0, 10, map, dd));
  DirectDrawPtr none;
  SurfacePtr other;
  EXPECT_FALSE(CreateOffscreenSurface(10, 10, other, none));
  EXPECT_TRUE(SetSourceColorKey(254, 254, map));
  EXPECT_TRUE(map->isKey(254));
  EXPECT_FALSE(map->isKey(255));
  SurfacePtr nil;
  EXPECT_FALSE(SetSourceColorKey(0, 0, nil));
}

TEST_F(DDrawTest, FullScreenPresentFlipsThroughThePrimaryPalette) {
  StartFullScreen();
  // The display object shares this palette rather than copying it, which is why the later change
  // to entry 9 takes effect without another SetPalette.
  auto pal = std::make_shared<TDirectDrawPalette>();
  pal->Entries[7] = {1, 2, 3, 0};
  dd->SetPalette(pal);
  back->fill(7);
  primary->fill(9);
  EXPECT_EQ(PresentFrame(primary, back), 0);
  ASSERT_EQ(display.PresentCount(), 1);
  EXPECT_EQ(display.LastFrame()->at(100, 100), 7);
  EXPECT_EQ(display.LastPalette()[7], (plat::PaletteEntry{1, 2, 3, 0}));
  // A flip exchanges the buffers: the old front picture is now the back buffer.
  EXPECT_EQ(back->at(0, 0), 9);
  EXPECT_EQ(primary->at(0, 0), 7);
  // A palette changed in place shows at the next present.
  pal->Entries[9] = {50, 60, 70, 0};
  // After the first flip the picture filled with 9 is the back buffer, so this present puts it on
  // show.
  EXPECT_EQ(PresentFrame(primary, back), 0);
  EXPECT_EQ(display.LastPalette()[9].green, 60);
}

TEST_F(DDrawTest, PresentIsBusyWhileAContextIsOut) {
  StartFullScreen();
  // A held context stops the present before anything reaches the display, and the buffers are
  // usable again as soon as it is returned.
  back->setDcHeld(true);
  EXPECT_EQ(PresentFrame(primary, back), DDERR_SURFACEBUSY);
  EXPECT_EQ(display.PresentCount(), 0);
  back->setDcHeld(false);
  EXPECT_EQ(PresentFrame(primary, back), 0);
  EXPECT_EQ(display.PresentCount(), 1);
}

TEST_F(DDrawTest, WindowedStretchesToALargerClientArea) {
  StartFullScreen();
  // The F9 rebuild: everything released, then the windowed set-up.
  dd.reset();
  primary.reset();
  back.reset();
  // The client area is exactly twice 640 x 480, so each back buffer pixel becomes a 2 x 2 block.
  // Pixel (639, 479) covers columns 1278 and 1279 and rows 958 and 959, while column 1277 still
  // belongs to its left neighbour.
  display.clientRect = {100, 50, 100 + 1280, 50 + 960};
  ASSERT_EQ(SetWindowedMode(dd, primary, back, clipper), 0);
  EXPECT_EQ(DDSettings.Windowed, 1);
  EXPECT_TRUE(display.Windowed());
  EXPECT_EQ(DDSettings.ClientRect.left, 100);
  EXPECT_EQ(DDSettings.ClientRect.bottom, 1010);
  ASSERT_TRUE(dd && primary && back && clipper);
  EXPECT_TRUE(clipper->TiedToWindow);
  EXPECT_EQ(back->width(), 640);
  EXPECT_EQ(back->height(), 480);
  back->fill(1);
  back->set(639, 479, 2);
  back->set(0, 0, 3);
  EXPECT_EQ(PresentFrame(primary, back), 0);
  const plat::Surface* shown = display.LastFrame();
  ASSERT_TRUE(shown);
  ASSERT_EQ(shown->width(), 1280);
  ASSERT_EQ(shown->height(), 960);
  EXPECT_EQ(shown->at(0, 0), 3);
  EXPECT_EQ(shown->at(1, 1), 3);
  EXPECT_EQ(shown->at(2, 2), 1);
  EXPECT_EQ(shown->at(1278, 958), 2);
  EXPECT_EQ(shown->at(1279, 959), 2);
  EXPECT_EQ(shown->at(1277, 959), 1);
  // Windowed presenting copies: the back buffer keeps its picture.
  EXPECT_EQ(back->at(0, 0), 3);
}

// Code 11 means that no device could be opened, with or without a backend, and 2 that the display
// refused the window. After a refusal Windowed still reads 0.
TEST_F(DDrawTest, WindowedCodes) {
  SetDisplayBackend(nullptr);
  DirectDrawPtr none;
  EXPECT_EQ(SetWindowedMode(none, primary, back, clipper), 11);
  SetDisplayBackend(&display);
  display.refuseDevice = true;
  EXPECT_EQ(SetWindowedMode(none, primary, back, clipper), 11);
  display.refuseDevice = false;
  display.refuseWindowed = true;
  EXPECT_EQ(SetWindowedMode(none, primary, back, clipper), 2);
  EXPECT_EQ(DDSettings.Windowed, 0);
}

TEST_F(DDrawTest, FastBlitFlags) {
  plat::Surface dst(8, 8), src(2, 1);
  src.set(0, 0, 255);
  src.set(1, 0, 4);
  src.setColorKey(255, 255);
  EXPECT_EQ(BltFastSurface(dst, 0, 0, src, src.bounds(), DDBLTFAST_SRCCOLORKEY), DD_OK);
  // Source pixel 255 is the key and is skipped, leaving 0. The next blit has no key flag and
  // copies the same pixel, although the surface still has its key set.
  EXPECT_EQ(dst.at(0, 0), 0);
  EXPECT_EQ(dst.at(1, 0), 4);
  EXPECT_EQ(BltFastSurface(dst, 0, 0, src, src.bounds(), DDBLTFAST_WAIT), DD_OK);
  EXPECT_EQ(dst.at(0, 0), 255);
  // Two pixels starting at x = 7 would end at 9 on a surface 8 wide. The fast blit rejects this
  // instead of clipping.
  EXPECT_EQ(BltFastSurface(dst, 7, 0, src, src.bounds(), DDBLTFAST_WAIT), DDERR_INVALIDRECT);
  dst.setDcHeld(true);
  EXPECT_EQ(BltFastSurface(dst, 0, 0, src, src.bounds(), DDBLTFAST_WAIT), DDERR_SURFACEBUSY);
}

TEST_F(DDrawTest, FlipToGdiShowsTheDesktop) {
  StartFullScreen();
  dd->FlipToGDISurface();
  EXPECT_EQ(display.desktopFlips, 1);
}

}  // namespace

namespace {

// The red value of entry 1 serves as a label telling which palette is current.
PalettePtr OneColour(uint8_t red) {
  auto p = std::make_shared<TDirectDrawPalette>();
  p->Entries[1].red = red;
  return p;
}

// The palette has one owner, the DirectDraw object on show: the last one to set a palette.
// One going away takes its palette off the display instead of leaving it behind.
TEST(DisplayPalette, TheObjectOnShowOwnsThePaletteThePresentsRead) {
  auto a = std::make_shared<TDirectDraw>();
  auto b = std::make_shared<TDirectDraw>();
  a->SetPalette(OneColour(10));
  // Comparing addresses shows that CurrentPalette refers to the owner's entries and returns no
  // copy.
  EXPECT_EQ(&CurrentPalette(), &a->PrimaryPalette->Entries);
  b->SetPalette(OneColour(20));
  EXPECT_EQ(CurrentPalette()[1].red, 20);
  a->SetPalette(a->PrimaryPalette);  // back on show, as a failed windowed rebuild does
  EXPECT_EQ(CurrentPalette()[1].red, 10);
  b.reset();  // not on show: nothing changes
  EXPECT_EQ(CurrentPalette()[1].red, 10);
  // This object is on show, so its palette goes with it and entry 1 reads 0 again. It does not
  // fall back to an earlier palette.
  a.reset();
  EXPECT_EQ(CurrentPalette()[1].red, 0);
  DirectDrawPtr none;
  SetPrimaryPalette(none, OneColour(30));  // no display object: the module's own primary
  EXPECT_EQ(CurrentPalette()[1].red, 30);
  SetPrimaryPalette(none, nullptr);
  EXPECT_EQ(CurrentPalette()[1].red, 0);
}

}  // namespace
