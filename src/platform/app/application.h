#pragma once
// The application object of the game: the message loop with its idle and message hooks,
// and the one place where exceptions of form events and of frames are caught.
#include <cstdint>
#include <exception>
#include <functional>
#include <string>

#include "platform/app/events.h"

namespace plat {

class Application {
 public:
  explicit Application(EventSource& source) : source_(source) {}

  std::string Title;

  // Frame hooks. With either set, the loop never blocks: it calls OnIdle whenever no event
  // waits, and OnMessage once before each event is dispatched.
  std::function<void()> OnIdle;
  std::function<void()> OnMessage;
  // Receives what form events and frames raise. Unset: the default error box.
  std::function<void(const std::exception&)> OnException;
  // Dispatch of an event to the form (keys, notifications, close requests).
  std::function<void(const Event&)> OnEvent;

  // Runs `fn` as a form event: an exception it raises goes to the exception handler.
  void Guard(const std::function<void()>& fn);

  // The message loop; `onShow` runs first, as a form event. Returns when Terminate is called
  // (at once, without showing, when it was called before).
  void Run(const std::function<void()>& onShow = {});
  // One pass of the loop (tests drive the loop pass by pass). False once terminated.
  bool Step();
  void Terminate() { terminated_ = true; }
  bool Terminated() const { return terminated_; }
  bool Hooked() const { return static_cast<bool>(OnIdle) || static_cast<bool>(OnMessage); }

  uint64_t FramesRun() const { return frames_; }
  uint64_t EventsDispatched() const { return dispatched_; }

 private:
  void RunHook(const std::function<void()>& hook);
  void Dispatch(const Event& e);
  bool NextEvent(Event& e);

  EventSource& source_;
  bool terminated_ = false;
  uint64_t frames_ = 0;
  uint64_t dispatched_ = 0;
};

// Shows an exception as the error box when no handler is installed.
void DefaultExceptionBox(const std::exception& e);

}  // namespace plat
