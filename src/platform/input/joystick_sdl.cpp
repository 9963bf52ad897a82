/*
 * Polls the first SDL joystick and hands out its axes and buttons as unsigned readings. The free
 * functions clear the caller's result, pick a backend through Current and pass the call on; one
 * set with SetJoystickBackend replaces the SDL device until nullptr is set. The SDL device keeps
 * its handle between calls under its own mutex, while a second mutex guards the choice of backend.
 */
#include <SDL.h>

#include <mutex>

#include "platform/input/joystick.h"

namespace plat {

namespace {

// Widens before adding, so -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t Unsigned(Sint16 v) { return uint32_t(int32_t(v) + 32768); }

// SDL's joystick 0, opened when first read and again after it was unplugged.
class SdlJoystick : public JoystickBackend {
 public:
  bool ReadPosition(JoystickPosition& pos) override {
    std::lock_guard<std::mutex> g(lock_);
    SDL_Joystick* j = Open();
    if (!j) return false;
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(j)) return false;
    const int axes = SDL_JoystickNumAxes(j);
    // An axis the device lacks reads 32768, the same as a centred one.
    pos.X = axes > 0 ? Unsigned(SDL_JoystickGetAxis(j, 0)) : 32768;
    pos.Y = axes > 1 ? Unsigned(SDL_JoystickGetAxis(j, 1)) : 32768;
    pos.Z = axes > 2 ? Unsigned(SDL_JoystickGetAxis(j, 2)) : 32768;
    pos.Buttons = 0;
    const int buttons = SDL_JoystickNumButtons(j);
    for (int b = 0; b < 4 && b < buttons; ++b)
      if (SDL_JoystickGetButton(j, b)) pos.Buttons |= 1u << b;
    return true;
  }

  bool ReadRange(JoystickRange& range) override {
    std::lock_guard<std::mutex> g(lock_);
    SDL_Joystick* j = Open();
    if (!j) return false;
    range = JoystickRange{};
    range.XMin = range.YMin = range.ZMin = 0;
    range.XMax = range.YMax = range.ZMax = 65535;
    range.NumButtons = uint32_t(SDL_JoystickNumButtons(j) < 0 ? 0 : SDL_JoystickNumButtons(j));
    range.NumAxes = uint32_t(SDL_JoystickNumAxes(j) < 0 ? 0 : SDL_JoystickNumAxes(j));
    if (const char* n = SDL_JoystickName(j)) range.Name = n;
    return true;
  }

 private:
  SDL_Joystick* Open() {
    if (!initialised_) {
      if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return nullptr;
      // The stick is polled once per frame; its events would only fill the queue.
      SDL_JoystickEventState(SDL_IGNORE);
      initialised_ = true;
    }
    // The handle of an unplugged stick stays non-null, so it is dropped here to let the code below
    // open the present joystick 0.
    if (joy_ && !SDL_JoystickGetAttached(joy_)) {
      SDL_JoystickClose(joy_);
      joy_ = nullptr;
    }
    if (!joy_) {
      SDL_JoystickUpdate();
      if (SDL_NumJoysticks() < 1) return nullptr;
      joy_ = SDL_JoystickOpen(0);
    }
    return joy_;
  }

  std::mutex lock_;
  bool initialised_ = false;
  SDL_Joystick* joy_ = nullptr;
};

std::mutex g_backendLock;
JoystickBackend* g_backend = nullptr;

JoystickBackend& Current() {
  static SdlJoystick sdl;
  // The lock covers the choice alone. The read runs after its release, so a backend must outlive
  // calls still using it.
  std::lock_guard<std::mutex> g(g_backendLock);
  return g_backend ? *g_backend : sdl;
}

}  // namespace

void SetJoystickBackend(JoystickBackend* backend) {
  std::lock_guard<std::mutex> g(g_backendLock);
  g_backend = backend;
}

bool ReadJoystickPosition(JoystickPosition& pos) {
  pos = JoystickPosition{};
  if (!Current().ReadPosition(pos)) {
    // A backend may have filled some fields before it failed.
    pos = JoystickPosition{};
    return false;
  }
  pos.Buttons &= kJoystickButtonMask;
  return true;
}

bool ReadJoystickRange(JoystickRange& range) {
  range = JoystickRange{};
  return Current().ReadRange(range);
}

}  // namespace plat
