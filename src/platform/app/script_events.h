#pragma once
// Events from a script instead of a device, for headless runs: key downs and ups at given
// frames, and the end of the run after a number of frames.
//
// Script: whitespace-separated steps, read in order, time counted in frames:
//   down:VK   key VK goes down now          up:VK   key VK goes up now
//   press:VK  down now, up one frame later  wait:N  N frames pass
// VK is a decimal Windows virtual-key code.
#include <cstdint>
#include <deque>
#include <string>

#include "platform/app/events.h"

namespace plat {

struct ScriptedEvent {
  uint64_t frame = 0;  // delivered once this many frames have run
  Event event;
};

class ScriptEventSource : public EventSource {
 public:
  // Throws std::invalid_argument with the offending step on a malformed script.
  ScriptEventSource(const std::string& script, uint64_t frameLimit);

  bool Poll(Event& e) override;
  void Wait(Event& e) override;
  void FrameDone() override { ++frames_; }

  uint64_t Frames() const { return frames_; }
  size_t Remaining() const { return events_.size(); }

 private:
  std::deque<ScriptedEvent> events_;
  uint64_t frames_ = 0;
  uint64_t limit_;
};

// Parses a script (see above) into timed events; throws std::invalid_argument.
std::deque<ScriptedEvent> ParseKeyScript(const std::string& script);

}  // namespace plat
