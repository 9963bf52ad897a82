// The SDL window is only opened when asked for (TAMRISK_SDL_TESTS=1), or under SDL's dummy
// video driver (as ctest runs it), which opens none; the headless unit test run never shows
// a window. Run it under SDL_VIDEODRIVER=dummy or Xvfb.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "platform/video/sdl_display.h"

namespace {

bool Wanted() {
  const char* v = std::getenv("TAMRISK_SDL_TESTS");
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  return (v && std::strcmp(v, "1") == 0) || (driver && std::strcmp(driver, "dummy") == 0);
}

TEST(VideoSdlDisplay, FullScreenThenWindowedPresents) {
  if (!Wanted()) GTEST_SKIP() << "set TAMRISK_SDL_TESTS=1 to open a window, or SDL_VIDEODRIVER=dummy";
  plat::SdlDisplay d;
  d.SetPacing(false);
  std::vector<std::string> drivers;
  ASSERT_TRUE(d.EnumerateDrivers(drivers)) << d.LastError();
  ASSERT_FALSE(drivers.empty());
  ASSERT_TRUE(d.CreateDevice(-1)) << d.LastError();
  EXPECT_FALSE(d.SetFullScreenMode(640, 480, 16));  // only 8-bit frames
  ASSERT_TRUE(d.SetFullScreenMode(640, 480, 8)) << d.LastError();
  EXPECT_NE(d.window(), nullptr);
  EXPECT_NE(d.windowId(), 0u);
  plat::Surface frame(640, 480);
  frame.fill(3);
  plat::Palette pal{};
  pal[3] = {200, 100, 50, 0};
  EXPECT_EQ(d.Present(frame, pal), 0) << d.LastError();
  d.FlipToDesktop();
  EXPECT_EQ(d.Present(frame, pal), 0);
  ASSERT_TRUE(d.SetWindowedMode());
  EXPECT_TRUE(d.Windowed());
  const plat::Rect r = d.ClientRect();
  EXPECT_EQ(r.width(), 640);
  EXPECT_EQ(r.height(), 480);
  plat::Surface client(r.width(), r.height());
  EXPECT_EQ(d.Present(client, pal), 0);
}

}  // namespace
