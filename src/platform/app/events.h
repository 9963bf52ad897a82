#pragma once
// What the event loop hands to the form: key presses as Windows virtual-key codes, the
// end-of-music notification, and the request to close. Device events are turned into
// these by an EventSource (the SDL window, or a script for headless runs).
#include <cstdint>
#include <functional>

namespace plat {

// Modifier state of a key event, as the forms library reports it.
using ShiftState = uint32_t;
constexpr ShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4;

// MM_MCINOTIFY: the MIDI sequencer reached the end of the current play.
constexpr uint32_t MM_MCINOTIFY = 0x3B9;

enum class EventKind : uint8_t {
  None,
  KeyDown,    // also for each automatic repeat while a key is held
  KeyUp,
  MciNotify,  // MM_MCINOTIFY
  Quit,       // the window was closed from outside (window manager, SIGTERM ...)
};

struct Event {
  EventKind kind = EventKind::None;
  uint16_t key = 0;  // virtual-key code for KeyDown / KeyUp
  ShiftState shift = 0;
  bool repeat = false;
};

// Where the loop gets its events from.
class EventSource {
 public:
  virtual ~EventSource() = default;
  // Takes the next waiting event without blocking; false when none waits.
  virtual bool Poll(Event& e) = 0;
  // Blocks until an event arrives (used while no frame hooks are installed).
  virtual void Wait(Event& e) = 0;
  // The loop tells the source each time a frame has run (scripted time is counted in frames).
  virtual void FrameDone() {}
};

// Posting from any thread (the MIDI renderer's end-of-sequence, for instance). The event
// is delivered by the loop on its own thread, in order, among the device events.
void PostAppEvent(const Event& e);
// Takes one posted event; used by the event sources.
bool TakePostedEvent(Event& e);
// Wakes a source blocked in Wait; each source installs how (SDL pushes a user event).
void SetPostWaker(std::function<void()> waker);

}  // namespace plat
