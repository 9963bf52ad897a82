#pragma once
// The key script with holds, for runs of several instances that play one session: besides
// the steps of the plain script, `hold:COND` waits, with frames running, until COND holds:
//   players=N  the session has N players or more
//   mode=M     the game mode is M
//   quiet=MS   no network record has been taken for MS milliseconds
// A hold gives up after kHoldLimitMs of real time and the script goes on. Frames spent
// holding do not count against the frame limit.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/app/events.h"
#include "platform/app/script_events.h"

constexpr int kHoldLimitMs = 20000;

struct ScriptHold {
  enum Kind { Players, Mode, Quiet } kind = Players;
  uint32_t value = 0;
};

struct ScriptSegment {
  std::deque<plat::ScriptedEvent> events;  // frames counted from the segment's start
  uint64_t length = 0;                     // frames the segment's steps take
  bool holdAfter = false;
  ScriptHold hold;
};

// Splits a script at its holds; throws std::invalid_argument on a bad step.
std::vector<ScriptSegment> ParseHeldScript(const std::string& script);

class HeldScriptSource : public plat::EventSource {
 public:
  // Check answers whether a hold is satisfied now, heldMs after it began.
  HeldScriptSource(const std::string& script, uint64_t frameLimit,
                   std::function<bool(const ScriptHold&, int64_t heldMs)> check);

  bool Poll(plat::Event& e) override;
  void Wait(plat::Event& e) override;
  void FrameDone() override;

  uint64_t Frames() const { return frames_; }
  // Every step handed over and every wait run (holds have ended).
  bool Done() const;
  // Further plain steps (no holds), played after the ones before; throws std::invalid_argument.
  void Append(const std::string& steps);
  // Frames at most `fps` a second of real time (0: as fast as they run).
  void SetPace(uint32_t fps) { fps_ = fps; }

 private:
  bool Holding();

  std::vector<ScriptSegment> segments_;
  size_t current_ = 0;
  uint64_t segmentStart_ = 0;
  uint64_t frames_ = 0;
  uint64_t held_ = 0;
  uint64_t limit_;
  std::function<bool(const ScriptHold&, int64_t)> check_;
  bool holdStarted_ = false;
  uint32_t fps_ = 0;
  std::chrono::steady_clock::time_point nextFrame_{};
  std::chrono::steady_clock::time_point holdSince_{};
};
