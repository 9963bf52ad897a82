// Presents of an unchanged picture: the screen already shows it, so nothing is converted,
// uploaded or rendered, while every present still counts as a frame. The null display
// counts the frames that reached its screen; the SDL display (under SDL's dummy video
// driver, which opens no window) counts conversions and renders.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "platform/app/sdl_events.h"
#include "platform/video/display.h"
#include "platform/video/renderer_choice.h"
#include "platform/video/sdl_display.h"

namespace {

using plat::Palette;
using plat::Surface;

// One present in a sequence: change edits the frame and palette in place, and shown tells whether
// the result must reach the screen.
struct Step {
  const char* what;
  std::function<void(Surface&, Palette&)> change;
  bool shown;
};

// The order matters, because each step builds on the picture left by the one before. Pixel (639,
// 479) is the last in the buffer, so a comparison that stops early would miss it. No pixel uses
// palette entry 200, yet changing it still counts as a new picture. The last step brings back the
// first frame's pixels and is shown all the same, since only the last shown picture counts. Four
// of the seven steps are shown.
const Step kSteps[] = {
    {"first frame", [](Surface&, Palette&) {}, true},
    {"same frame again", [](Surface&, Palette&) {}, false},
    {"one pixel changed", [](Surface& f, Palette&) { f.set(639, 479, 8); }, true},
    {"that frame again", [](Surface&, Palette&) {}, false},
    {"one palette entry changed", [](Surface&, Palette& p) { p[200].blue = 1; }, true},
    {"that palette again", [](Surface&, Palette&) {}, false},
    {"pixel changed back", [](Surface& f, Palette&) { f.set(639, 479, 3); }, true},
};

Surface StartFrame() {
  Surface f(640, 480);
  f.fill(3);
  return f;
}

TEST(VideoPresent, NullDisplayShowsOnlyChangedFrames) {
  plat::NullDisplay d;
  Surface frame = StartFrame();
  Palette pal{};
  int presents = 0, shown = 0;
  for (const Step& s : kSteps) {
    s.change(frame, pal);
    ASSERT_EQ(d.Present(frame, pal), 0);
    // A bool adds 0 or 1, so shown is the running total expected so far.
    shown += s.shown;
    EXPECT_EQ(d.PresentCount(), ++presents) << s.what;
    EXPECT_EQ(d.ShownCount(), shown) << s.what;
    ASSERT_NE(d.LastFrame(), nullptr);
    // This holds for skipped presents too: the kept picture must equal the frame whether or not it
    // was shown again. One byte per pixel gives 640 * 480 bytes.
    EXPECT_EQ(std::memcmp(d.LastFrame()->pixels(), frame.pixels(), 640 * 480), 0) << s.what;
    EXPECT_TRUE(d.LastPalette() == pal) << s.what;
  }
}

// A switch of mode or a flip to the desktop makes the display forget what it has shown, so an
// equal frame must go out once more, and only once.
TEST(VideoPresent, NullDisplayShowsTheSameFrameAgainAfterModeSwitchOrDesktop) {
  plat::NullDisplay d;
  const Surface frame = StartFrame();
  const Palette pal{};
  d.Present(frame, pal);
  // A redraw has its own counter and leaves the kept picture valid, so the present after it is
  // still skipped.
  d.Redraw();  // an expose shows the picture again without a frame
  EXPECT_EQ(d.RedrawCount(), 1);
  d.Present(frame, pal);
  EXPECT_EQ(d.ShownCount(), 1);
  const std::pair<const char*, std::function<void()>> switches[] = {
      {"windowed", [&] { d.SetWindowedMode(); }},
      {"full screen", [&] { d.SetFullScreenMode(640, 480, 8); }},
      {"desktop", [&] { d.FlipToDesktop(); }},
  };
  // Starts at 1 for the first present above; the three switches take it to 4.
  int shown = 1;
  for (const auto& [what, fn] : switches) {
    fn();
    d.Present(frame, pal);
    EXPECT_EQ(d.ShownCount(), ++shown) << what;
    d.Present(frame, pal);
    EXPECT_EQ(d.ShownCount(), shown) << what;
  }
}

// Take returns true when the picture differs from the one kept, and then keeps the new one. That
// answer is what decides between showing and skipping.
TEST(VideoPresent, ShownFrameKeepsACopyAndSeesASizeChange) {
  plat::ShownFrame shown;
  Surface a(4, 4);
  const Palette pal{};
  EXPECT_TRUE(shown.Take(a, pal));
  a.set(0, 0, 9);  // the caller draws on: the shown picture is its own copy
  EXPECT_EQ(shown.frame()->at(0, 0), 0);
  // The pixel set above makes the frame differ from the copy, so it is taken once; the same call
  // again finds no change.
  EXPECT_TRUE(shown.Take(a, pal));
  EXPECT_FALSE(shown.Take(a, pal));
  Surface b(4, 5);
  EXPECT_TRUE(shown.Take(b, pal));
  EXPECT_EQ(shown.frame()->height(), 5);
  // After Invalidate even an identical picture counts as new, which is what a mode switch needs.
  shown.Invalidate();
  EXPECT_TRUE(shown.Take(b, pal));
}

// SDL's dummy video driver opens no window; ctest runs every test under it.
bool SdlWanted() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* asked = std::getenv("TAMRISK_SDL_TESTS");
  // getenv gives null for an unset variable and strcmp cannot take null, so each pointer is tested
  // first. Either variable is enough.
  return (driver && std::strcmp(driver, "dummy") == 0) || (asked && std::strcmp(asked, "1") == 0);
}

// Runs the same steps as the null display test, then tells two counters apart: an expose raises
// only the render count, while a mode switch makes an equal frame count as shown again.
TEST(VideoPresent, SdlDisplayConvertsAndRendersOnlyChangedFramesAndRedrawsOnExpose) {
  if (!SdlWanted()) GTEST_SKIP() << "set SDL_VIDEODRIVER=dummy or TAMRISK_SDL_TESTS=1";
  plat::SdlEventSource events;
  plat::SdlDisplay d;
  // With pacing off the presents do not wait for frame deadlines.
  d.SetPacing(false);
  // The handler holds d by reference, so events may be polled only while d is alive.
  events.SetExposeHandler([&d] { d.Redraw(); });
  ASSERT_TRUE(d.CreateDevice(-1)) << d.LastError();
  ASSERT_TRUE(d.SetWindowedMode()) << d.LastError();
  EXPECT_FALSE(d.RendererName().empty());
  Surface frame = StartFrame();
  Palette pal{};
  int shown = 0;
  for (const Step& s : kSteps) {
    s.change(frame, pal);
    ASSERT_EQ(d.Present(frame, pal), 0) << s.what << ": " << d.LastError();
    shown += s.shown;
    EXPECT_EQ(d.ShownCount(), shown) << s.what;
    EXPECT_EQ(d.RenderCount(), shown) << s.what;
  }
  // The window uncovered: SDL's expose event renders the picture again, no conversion.
  SDL_Event ev{};
  ev.type = SDL_WINDOWEVENT;
  ev.window.event = SDL_WINDOWEVENT_EXPOSED;
  // The event carries this window's id, as a real expose would.
  ev.window.windowID = d.windowId();
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
  plat::Event e;
  // Polling until the queue is empty hands the pushed event to the expose handler, which calls
  // Redraw.
  while (events.Poll(e)) {
  }
  EXPECT_EQ(d.RenderCount(), shown + 1);
  EXPECT_EQ(d.ShownCount(), shown);
  // A mode switch shows the same frame again.
  ASSERT_TRUE(d.SetFullScreenMode(640, 480, 8)) << d.LastError();
  // Frame and palette are unchanged since the last step, so only the mode switch can account for
  // the extra shown frame.
  ASSERT_EQ(d.Present(frame, pal), 0);
  EXPECT_EQ(d.ShownCount(), shown + 1);
}

TEST(VideoPresent, SdlDisplayUnderTheDummyDriverUsesTheSoftwareRenderer) {
  if (!SdlWanted()) GTEST_SKIP() << "set SDL_VIDEODRIVER=dummy or TAMRISK_SDL_TESTS=1";
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  // With another video driver or a forced renderer the choice would depend on the machine or the
  // settings, and the exact name and reason below would not hold.
  if (!driver || std::strcmp(driver, "dummy") != 0 || std::getenv("TAMRISK_RENDERER") ||
      std::getenv("SDL_RENDER_DRIVER"))
    GTEST_SKIP() << "only under the dummy driver with no renderer forced";
  plat::SdlDisplay d;
  d.SetPacing(false);
  ASSERT_TRUE(d.SetWindowedMode()) << d.LastError();
  EXPECT_EQ(d.RendererName(), "software");
  EXPECT_EQ(d.RendererReason(), "no GPU behind the dummy video driver");
}

// The facts given to PlanRenderer and the plan expected from them; check is the expected
// checkRasteriser.
struct ChoiceCase {
  const char* what;
  plat::RendererFacts facts;
  plat::RendererKind kind;
  bool check;
};

TEST(VideoRendererChoice, FitsTheMachineAndObeysTheSettings) {
  using K = plat::RendererKind;
  // The rows fix the order of precedence: the setting beats SDL's variable, and both beat what the
  // machine offers. The sixth fact, left out of most rows, matters on X11 only: false turns the
  // first row's answer to software but leaves Wayland accelerated. The rasteriser check is wanted
  // only where acceleration was picked automatically, not where it was forced.
  const ChoiceCase cases[] = {
      {"GPU on X11", {"", "", "x11", true, false}, K::Accelerated, true},
      {"GPU, X server without DRI (Xvfb)", {"", "", "x11", true, false, false}, K::Software, false},
      {"GPU on Wayland, no X to ask", {"", "", "wayland", true, false, false}, K::Accelerated, true},
      {"GPU on Wayland", {"", "", "wayland", true, false}, K::Accelerated, true},
      {"no GPU device (Xvfb, CI)", {"", "", "x11", false, false}, K::Software, false},
      {"Mesa told to rasterise in software", {"", "", "x11", true, true}, K::Software, false},
      {"dummy video driver", {"", "", "dummy", true, false}, K::Software, false},
      {"setting forces software", {"software", "", "x11", true, false}, K::Software, false},
      {"setting forces accelerated", {"accelerated", "", "x11", false, true}, K::Accelerated, false},
      {"SDL's software driver", {"", "software", "x11", true, false}, K::Software, false},
      {"SDL's GL driver named", {"", "opengl", "x11", false, false}, K::Accelerated, false},
      {"setting beats SDL's variable", {"software", "opengl", "x11", true, false}, K::Software, false},
      {"unknown setting is automatic", {"fast", "", "x11", false, false}, K::Software, false},
  };
  for (const ChoiceCase& c : cases) {
    const plat::RendererPlan plan = plat::PlanRenderer(c.facts);
    EXPECT_EQ(plan.kind, c.kind) << c.what;
    EXPECT_EQ(plan.checkRasteriser, c.check) << c.what;
    EXPECT_FALSE(plan.reason.empty()) << c.what;
  }
}

TEST(VideoRendererChoice, KnowsSoftwareRasterisersByName) {
  EXPECT_TRUE(plat::IsSoftwareRasteriser("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(plat::IsSoftwareRasteriser("softpipe"));
  EXPECT_TRUE(plat::IsSoftwareRasteriser("Mesa X11 swrast"));
  EXPECT_TRUE(plat::IsSoftwareRasteriser("Software Rasterizer"));
  // This GPU's name contains LLVM just as llvmpipe's does, so LLVM alone must not count as a
  // match.
  EXPECT_FALSE(plat::IsSoftwareRasteriser("AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)"));
  EXPECT_FALSE(plat::IsSoftwareRasteriser("NVIDIA GeForce GTX 1060/PCIe/SSE2"));
  EXPECT_FALSE(plat::IsSoftwareRasteriser(""));
}

}  // namespace

namespace {

// Sets an environment variable for one scope, restoring the old value after it.
class ScopedEnv {
 public:
  // A null value unsets the variable for the scope. The old value is copied before setenv runs,
  // because the pointer from getenv may not survive the change.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (had_)
      setenv(name_, old_.c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; string literals do.
  const char* name_;
  std::string old_;
  // Tells a variable that was unset from one that was set to an empty string, so the destructor
  // can restore either state.
  bool had_ = false;
};

TEST(VideoRendererChoice, ReadsTheSettingAndSdlsVariablesFromTheEnvironment) {
  ScopedEnv setting("TAMRISK_RENDERER", "Software");
  ScopedEnv driver("SDL_RENDER_DRIVER", "OpenGL");
  ScopedEnv always("LIBGL_ALWAYS_SOFTWARE", "0");
  ScopedEnv gallium("GALLIUM_DRIVER", "llvmpipe");
  const plat::RendererFacts f = plat::RendererFacts::FromSystem("X11");
  // The environment holds "Software" and "OpenGL" and the argument is "X11": all three come back
  // in lower case.
  EXPECT_EQ(f.setting, "software");
  EXPECT_EQ(f.sdlDriver, "opengl");
  EXPECT_EQ(f.videoDriver, "x11");
  EXPECT_TRUE(f.softwareGl);  // GALLIUM_DRIVER names llvmpipe; LIBGL_ALWAYS_SOFTWARE=0 is off
  EXPECT_EQ(plat::PlanRenderer(f).kind, plat::RendererKind::Software);
  // This second guard on the same name saves "llvmpipe". Guards are destroyed in reverse order, so
  // it puts that back first and the earlier guard then restores the original value.
  ScopedEnv noGallium("GALLIUM_DRIVER", "radeonsi");
  EXPECT_FALSE(plat::RendererFacts::FromSystem("x11").softwareGl);
}

}  // namespace
