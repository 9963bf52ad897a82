#pragma once
// Fixed 60 Hz frame deadlines, standing in for the wait on the vertical retrace.
// A late frame starts a new schedule from now: no burst of frames to catch up.
#include <cstdint>
#include <functional>

namespace plat {

class FramePacer {
 public:
  using NowFn = std::function<int64_t()>;          // monotonic nanoseconds
  using SleepFn = std::function<void(int64_t)>;    // sleep for nanoseconds

  static constexpr int64_t kPeriodNs = 1'000'000'000 / 60;

  // Real clock and sleep; off when the environment has TAMRISK_NO_PACING=1.
  FramePacer();
  FramePacer(NowFn now, SleepFn sleep);

  void SetEnabled(bool on) { enabled_ = on; }
  bool Enabled() const { return enabled_; }

  // Waits until the next deadline (when enabled) and schedules the one after it.
  void Wait();

  // Whether the environment asks for pacing to be switched off (TAMRISK_NO_PACING=1).
  static bool DisabledByEnvironment();

 private:
  NowFn now_;
  SleepFn sleep_;
  bool enabled_ = true;
  bool started_ = false;
  int64_t deadline_ = 0;
};

}  // namespace plat
