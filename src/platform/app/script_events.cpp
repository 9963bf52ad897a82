/*
 * Turns a text script into a queue of key events stamped with frame numbers and plays it back as
 * an event source. The whole script is parsed during construction, so a bad step throws before
 * anything is delivered. Poll releases an event once the frame count reaches its stamp, and that
 * count moves only through FrameDone.
 */
#include "platform/app/script_events.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

namespace plat {

namespace {

uint64_t ParseNumber(const std::string& step, const std::string& digits, uint64_t max) {
  uint64_t v = 0;
  const char* first = digits.data();
  const char* last = first + digits.size();
  auto [ptr, ec] = std::from_chars(first, last, v);
  // The whole argument must be a number: "12x" stops at the x, so ptr is not last, and "-1" fails
  // because v is unsigned.
  if (digits.empty() || ec != std::errc() || ptr != last || v > max)
    throw std::invalid_argument("bad key script step \"" + step + "\"");
  return v;
}

Event KeyEvent(EventKind kind, uint16_t vk) {
  Event e;
  e.kind = kind;
  e.key = vk;
  return e;
}

}  // namespace

std::deque<ScriptedEvent> ParseKeyScript(const std::string& script) {
  std::deque<ScriptedEvent> out;
  std::istringstream in(script);
  std::string step;
  uint64_t frame = 0;
  while (in >> step) {
    const size_t colon = step.find(':');
    if (colon == std::string::npos) throw std::invalid_argument("bad key script step \"" + step + "\"");
    const std::string verb = step.substr(0, colon);
    const std::string arg = step.substr(colon + 1);
    if (verb == "wait") {
      frame += ParseNumber(step, arg, 100000000);
    } else if (verb == "down" || verb == "up" || verb == "press") {
      const auto vk = static_cast<uint16_t>(ParseNumber(step, arg, 255));
      if (verb == "up") {
        out.push_back({frame, KeyEvent(EventKind::KeyUp, vk)});
      } else {
        out.push_back({frame, KeyEvent(EventKind::KeyDown, vk)});
        if (verb == "press") {
          // The release moves script time on too: "press:13 down:27" gives 13 down at frame 0,
          // then 13 up and 27 down at frame 1.
          ++frame;
          out.push_back({frame, KeyEvent(EventKind::KeyUp, vk)});
        }
      }
    } else {
      throw std::invalid_argument("bad key script step \"" + step + "\"");
    }
  }
  return out;
}

ScriptEventSource::ScriptEventSource(const std::string& script, uint64_t frameLimit)
    : events_(ParseKeyScript(script)), limit_(frameLimit) {}

bool ScriptEventSource::Poll(Event& e) {
  // Checked before the queue, so at the limit Quit wins over steps still due, and later calls
  // report Quit again.
  if (frames_ >= limit_) {
    e = Event{};
    e.kind = EventKind::Quit;
    return true;
  }
  if (!events_.empty() && events_.front().frame <= frames_) {
    e = events_.front().event;
    events_.pop_front();
    return true;
  }
  return false;
}

void ScriptEventSource::Wait(Event& e) {
  // No frames run while the loop waits, so scripted time stands still: hand over the next
  // step at once, and end the run when the script is used up.
  if (!events_.empty()) {
    e = events_.front().event;
    events_.pop_front();
    return;
  }
  e = Event{};
  e.kind = EventKind::Quit;
}

}  // namespace plat
