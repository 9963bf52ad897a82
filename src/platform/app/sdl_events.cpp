/*
 * Feeds the loop from SDL's event queue, translating key, close and wake events and dropping the
 * rest. The constructor registers one user event type and installs a waker that pushes it, so a
 * post from another thread can interrupt a blocked Wait. That wake event carries no content: Wait
 * returns it as kind None, and the posted event itself still has to be taken from the posted
 * queue. Poll skips wake events.
 */
#include "platform/app/sdl_events.h"

#include <SDL.h>

#include <stdexcept>
#include <string>

#include "platform/input/keys.h"

namespace plat {

namespace {

ShiftState ShiftOf(uint16_t mod) {
  ShiftState s = 0;
  if (mod & KMOD_SHIFT) s |= ssShift;
  if (mod & KMOD_ALT) s |= ssAlt;
  if (mod & KMOD_CTRL) s |= ssCtrl;
  return s;
}

}  // namespace

// Turns one SDL event into a loop event; false for everything the game does not see.
bool SdlEventSource::Translate(const void* sdlEvent, Event& out) {
  const SDL_Event& ev = *static_cast<const SDL_Event*>(sdlEvent);
  const uint32_t wakeType = wakeType_;
  out = Event{};
  switch (ev.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint16_t vk = VkFromSdlKey(ev.key.keysym.sym, ev.key.keysym.scancode);
      if (vk == 0) return false;
      out.kind = ev.type == SDL_KEYDOWN ? EventKind::KeyDown : EventKind::KeyUp;
      out.key = vk;
      out.shift = ShiftOf(ev.key.keysym.mod);
      out.repeat = ev.key.repeat != 0;
      return true;
    }
    case SDL_QUIT:
      out.kind = EventKind::Quit;
      return true;
    case SDL_WINDOWEVENT:
      if ((ev.window.event == SDL_WINDOWEVENT_EXPOSED ||
           ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) && expose_)
        expose_();
      return false;
    default:
      if (wakeType != 0 && ev.type == wakeType) {
        out.kind = EventKind::None;  // a posted event waits in the posted queue
        return true;
      }
      return false;
  }
}

SdlEventSource::SdlEventSource() {
  if (SDL_InitSubSystem(SDL_INIT_EVENTS) != 0)
    throw std::runtime_error(std::string("SDL events: ") + SDL_GetError());
  wakeType_ = SDL_RegisterEvents(1);
  // SDL answers -1 when no user event types are left; 0 then stands for "no wake type", which
  // Translate and the waker both test.
  if (wakeType_ == static_cast<uint32_t>(-1)) wakeType_ = 0;
  // Captured by value, so the waker holds no pointer to this object when another thread calls it.
  const uint32_t type = wakeType_;
  SetPostWaker([type] {
    if (type == 0) return;
    SDL_Event wake{};
    wake.type = type;
    SDL_PushEvent(&wake);
  });
}

SdlEventSource::~SdlEventSource() {
  // Comes before the SDL shutdown, so posts that start afterwards find no waker and push nothing.
  SetPostWaker({});
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

void SdlEventSource::PumpWindowEvents() {
  SDL_PumpEvents();
  SDL_Event ev;
  while (SDL_PeepEvents(&ev, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT) == 1) {
    if ((ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) && expose_)
      expose_();
  }
}

bool SdlEventSource::Poll(Event& e) {
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) {
    if (Translate(&ev, e) && e.kind != EventKind::None) return true;
  }
  return false;
}

void SdlEventSource::Wait(Event& e) {
  SDL_Event ev;
  for (;;) {
    if (SDL_WaitEvent(&ev) == 0) {
      // The event queue is gone; nothing more will come.
      e = Event{};
      e.kind = EventKind::Quit;
      return;
    }
    if (Translate(&ev, e)) return;
  }
}

}  // namespace plat
