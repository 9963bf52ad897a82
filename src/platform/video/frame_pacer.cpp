#include "platform/video/frame_pacer.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace plat {

namespace {
int64_t SteadyNowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
void SleepNs(int64_t ns) { std::this_thread::sleep_for(std::chrono::nanoseconds(ns)); }
}  // namespace

bool FramePacer::DisabledByEnvironment() {
  const char* v = std::getenv("TAMRISK_NO_PACING");
  return v && std::strcmp(v, "1") == 0;
}

FramePacer::FramePacer() : FramePacer(SteadyNowNs, SleepNs) {
  enabled_ = !DisabledByEnvironment();
}

FramePacer::FramePacer(NowFn now, SleepFn sleep) : now_(std::move(now)), sleep_(std::move(sleep)) {}

void FramePacer::Wait() {
  if (!enabled_) return;
  int64_t now = now_();
  if (!started_) {
    // The first frame goes out at once; the clock starts here.
    started_ = true;
    deadline_ = now + kPeriodNs;
    return;
  }
  if (now < deadline_) {
    sleep_(deadline_ - now);
    now = now_();
    // Sleeping may overshoot; the schedule stays on its grid unless a whole frame was lost.
    deadline_ = now - deadline_ >= kPeriodNs ? now + kPeriodNs : deadline_ + kPeriodNs;
  } else {
    // Late: start again from now rather than rushing frames out to catch up.
    deadline_ = now + kPeriodNs;
  }
}

}  // namespace plat
