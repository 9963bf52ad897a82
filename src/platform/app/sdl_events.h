#pragma once
// Events from SDL: key presses of the game window (with the platform's key repeat) as
// Windows virtual-key codes, window close, and wake-ups for posted events.
#include <functional>

#include "platform/app/events.h"

namespace plat {

class SdlEventSource : public EventSource {
 public:
  SdlEventSource();
  ~SdlEventSource() override;
  bool Poll(Event& e) override;
  void Wait(Event& e) override;

  // Called when the window must be drawn again without a frame (uncovered, resized, or
  // shown again after the desktop had it), so a still screen does not stay blank.
  void SetExposeHandler(std::function<void()> fn) { expose_ = std::move(fn); }
  // Handles only the window's own events (uncovering, resizing) and leaves every other event
  // queued: for loops that are not the game's, such as an open message box, so the window
  // behind it is drawn again rather than keeping what covered it.
  void PumpWindowEvents();

 private:
  bool Translate(const void* sdlEvent, Event& out);
  uint32_t wakeType_ = 0;
  std::function<void()> expose_;
};

}  // namespace plat
