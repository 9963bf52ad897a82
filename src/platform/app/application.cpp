#include "platform/app/application.h"

#include <cstdio>
#include <stdexcept>

#include "platform/app/message_box.h"

namespace plat {

void DefaultExceptionBox(const std::exception& e) {
  ShowMessageBox(e.what(), "", MessageKind::Error);
}

void Application::Guard(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    if (OnException) {
      try {
        OnException(e);
      } catch (const std::exception& again) {
        // The handler itself failed (for instance the display went away while it ran):
        // nothing is left that could show it but the terminal.
        std::fprintf(stderr, "Tamrisk: %s (while reporting: %s)\n", again.what(), e.what());
      }
    } else {
      DefaultExceptionBox(e);
    }
  } catch (...) {
    const std::runtime_error unknown("Unknown error");
    if (OnException) OnException(unknown); else DefaultExceptionBox(unknown);
  }
}

void Application::RunHook(const std::function<void()>& hook) {
  // Copy: the frame may replace or clear the hooks while it runs.
  const std::function<void()> fn = hook;
  ++frames_;
  Guard(fn);
  source_.FrameDone();
}

void Application::Dispatch(const Event& e) {
  ++dispatched_;
  if (OnEvent) Guard([&] { OnEvent(e); });
  // A close request from outside ends the loop whatever the form made of it.
  if (e.kind == EventKind::Quit) terminated_ = true;
}

bool Application::NextEvent(Event& e) {
  if (TakePostedEvent(e)) return true;
  return source_.Poll(e);
}

bool Application::Step() {
  if (terminated_) return false;
  Event e;
  if (!NextEvent(e)) {
    if (OnIdle) {
      RunHook(OnIdle);
      return !terminated_;
    }
    source_.Wait(e);
    // Woken for a posted event: the next pass takes it.
    if (e.kind == EventKind::None) return !terminated_;
  }
  // Closing needs no frame of its own.
  if (e.kind != EventKind::Quit && OnMessage) RunHook(OnMessage);
  if (!terminated_) Dispatch(e);
  return !terminated_;
}

void Application::Run(const std::function<void()>& onShow) {
  // Ended before it was shown (a failed creation whose error box closed the program).
  if (terminated_) return;
  if (onShow) Guard(onShow);
  while (Step()) {
  }
}

}  // namespace plat
