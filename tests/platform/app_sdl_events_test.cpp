// SDL events turned into the loop's events (SDL's own queue, no window needed).
#include <SDL.h>
#include <gtest/gtest.h>

#include <thread>

#include "platform/app/application.h"
#include "platform/app/sdl_events.h"

namespace {

using plat::Event;
using plat::EventKind;

// Builds one keyboard event and puts it on SDL's queue. SDL_PushEvent returns 1 when the event is
// queued, 0 when a filter drops it and a negative number on error. A failed ASSERT leaves just
// this helper, so the calling test runs on.
void PushKey(uint32_t type, SDL_Keycode sym, SDL_Scancode sc, uint16_t mod, uint8_t repeat) {
  SDL_Event ev{};
  ev.type = type;
  ev.key.keysym.sym = sym;
  ev.key.keysym.scancode = sc;
  ev.key.keysym.mod = mod;
  ev.key.repeat = repeat;
  ev.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
}

TEST(SdlEvents, KeysBecomeVirtualKeysWithRepeatAndRelease) {
  plat::SdlEventSource src;
  Event e;
  // SDL keeps one queue for the whole process, so it is emptied first; a leftover event would be
  // taken for the F10 press.
  while (src.Poll(e)) {
  }
  PushKey(SDL_KEYDOWN, SDLK_F10, SDL_SCANCODE_F10, 0, 0);
  PushKey(SDL_KEYDOWN, SDLK_LEFT, SDL_SCANCODE_LEFT, KMOD_LSHIFT, 1);
  PushKey(SDL_KEYUP, SDLK_a, SDL_SCANCODE_A, KMOD_LCTRL, 0);
  PushKey(SDL_KEYDOWN, SDLK_KP_8, SDL_SCANCODE_KP_8, 0, 0);

  ASSERT_TRUE(src.Poll(e));
  EXPECT_EQ(e.kind, EventKind::KeyDown);
  // The expected numbers are Windows virtual-key codes: 121 is F10, 37 Left, 65 A (SDLK_a itself
  // is 97) and 104 numpad 8.
  EXPECT_EQ(e.key, 121);
  EXPECT_FALSE(e.repeat);
  ASSERT_TRUE(src.Poll(e));
  EXPECT_EQ(e.kind, EventKind::KeyDown);
  EXPECT_EQ(e.key, 37);
  EXPECT_TRUE(e.repeat);
  EXPECT_EQ(e.shift, plat::ssShift);
  ASSERT_TRUE(src.Poll(e));
  EXPECT_EQ(e.kind, EventKind::KeyUp);
  EXPECT_EQ(e.key, 65);
  EXPECT_EQ(e.shift, plat::ssCtrl);
  ASSERT_TRUE(src.Poll(e));
  EXPECT_EQ(e.key, 104);
  EXPECT_FALSE(src.Poll(e));
}

TEST(SdlEvents, QuitRequestAndPostedEventFromAnotherThread) {
  plat::SdlEventSource src;
  plat::Application app(src);
  int notified = 0;
  app.OnEvent = [&](const Event& e) {
    // The quit is pushed from inside the handler, so it cannot end the run before the notification
    // has been delivered.
    if (e.kind == EventKind::MciNotify) {
      ++notified;
      SDL_Event quit{};
      quit.type = SDL_QUIT;
      SDL_PushEvent(&quit);
    }
  };
  // The loop blocks (no hooks) until the other thread posts; then the quit ends it.
  std::thread poster([] {
    SDL_Delay(50);
    Event n;
    n.kind = EventKind::MciNotify;
    plat::PostAppEvent(n);
  });
  app.Run();
  poster.join();
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(app.Terminated());
}

}  // namespace
