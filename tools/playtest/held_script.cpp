/*
 * Turns a key script into segments cut at its holds and plays them as an event source. Poll and
 * FrameDone both go through Holding, which alone moves playback past a finished segment or hold
 * while frames run; Wait steps through segments without it. Event frames are relative to
 * segmentStart_, so a hold of unknown length shifts everything after it. FrameDone advances
 * frames_, the clock that event times, segment lengths and the frame limit are measured by.
 */
#include "held_script.h"

#include <charconv>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace {

uint32_t Number(const std::string& step, const std::string& digits) {
  uint32_t v = 0;
  auto [ptr, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  // The end pointer must reach the last character, so "3x" is rejected, and 4294967296 fails as
  // out of range.
  if (digits.empty() || ec != std::errc() || ptr != digits.data() + digits.size())
    throw std::invalid_argument("bad key script step \"" + step + "\"");
  return v;
}

// The frames the plain steps take: every wait, and the frame between a press's down and up.
uint64_t Length(const std::string& steps) {
  // For example, "wait:30 press:K wait:5" takes 30 + 1 + 5 = 36 frames.
  std::istringstream in(steps);
  std::string step;
  uint64_t frames = 0;
  while (in >> step) {
    if (step.rfind("wait:", 0) == 0) frames += std::stoull(step.substr(5));
    else if (step.rfind("press:", 0) == 0) ++frames;
  }
  return frames;
}

}  // namespace

std::vector<ScriptSegment> ParseHeldScript(const std::string& script) {
  std::vector<ScriptSegment> out;
  std::istringstream in(script);
  std::string step, plain;
  auto close = [&](bool hold, ScriptHold h) {
    ScriptSegment s;
    s.events = plat::ParseKeyScript(plain);  // throws on a bad plain step
    s.length = Length(plain);
    s.holdAfter = hold;
    s.hold = h;
    out.push_back(std::move(s));
    plain.clear();
  };
  while (in >> step) {
    if (step.rfind("hold:", 0) != 0) {
      plain += step + " ";
      continue;
    }
    const std::string cond = step.substr(5);
    const size_t eq = cond.find('=');
    if (eq == std::string::npos) throw std::invalid_argument("bad key script step \"" + step + "\"");
    const std::string name = cond.substr(0, eq);
    ScriptHold h;
    h.value = Number(step, cond.substr(eq + 1));
    if (name == "players") h.kind = ScriptHold::Players;
    else if (name == "mode") h.kind = ScriptHold::Mode;
    else if (name == "quiet") h.kind = ScriptHold::Quiet;
    else throw std::invalid_argument("bad key script step \"" + step + "\"");
    close(true, h);
  }
  // The last segment is added even when empty, so the list always has a back() for Done to read
  // and ends in a segment without a hold.
  close(false, {});
  return out;
}

HeldScriptSource::HeldScriptSource(const std::string& script, uint64_t frameLimit,
                                   std::function<bool(const ScriptHold&, int64_t)> check)
    : segments_(ParseHeldScript(script)), limit_(frameLimit), check_(std::move(check)) {}

bool HeldScriptSource::Holding() {
  while (current_ < segments_.size()) {
    ScriptSegment& s = segments_[current_];
    if (!s.events.empty() || frames_ < segmentStart_ + s.length) return false;
    if (!s.holdAfter) {  // steps appended after the script follow on at once
      // The last segment stays current, so steps appended later start from the frame at which they
      // are taken up.
      if (current_ + 1 == segments_.size()) return false;
      ++current_;
      segmentStart_ = frames_;
      continue;
    }
    if (!holdStarted_) {
      holdStarted_ = true;
      holdSince_ = std::chrono::steady_clock::now();
    }
    const int64_t heldMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                               std::chrono::steady_clock::now() - holdSince_).count();
    // Past the time limit the check is no longer asked and the script goes on as if the hold were
    // satisfied.
    if (heldMs <= kHoldLimitMs && !check_(s.hold, heldMs)) return true;
    holdStarted_ = false;
    ++current_;
    segmentStart_ = frames_;
  }
  return false;
}

bool HeldScriptSource::Done() const {
  if (current_ + 1 < segments_.size()) return false;
  const ScriptSegment& s = segments_.back();
  return s.events.empty() && frames_ >= segmentStart_ + s.length;
}

void HeldScriptSource::Append(const std::string& steps) {
  if (steps.find("hold:") != std::string::npos)
    throw std::invalid_argument("no hold in appended steps");
  ScriptSegment s;
  // Parsing comes before push_back, so a bad step throws with the queued segments unchanged.
  s.events = plat::ParseKeyScript(steps);
  s.length = Length(steps);
  segments_.push_back(std::move(s));
}

bool HeldScriptSource::Poll(plat::Event& e) {
  // With a limit of 600 and 50 held frames, Quit comes from frame 650 on, at every call.
  if (frames_ >= limit_ + held_) {
    e = plat::Event{};
    e.kind = plat::EventKind::Quit;
    return true;
  }
  if (Holding() || current_ >= segments_.size()) return false;
  ScriptSegment& s = segments_[current_];
  // An event for frame 5 of a segment begun at frame 40 is due once frames_ reaches 45.
  if (!s.events.empty() && segmentStart_ + s.events.front().frame <= frames_) {
    e = s.events.front().event;
    s.events.pop_front();
    return true;
  }
  return false;
}

void HeldScriptSource::Wait(plat::Event& e) {
  // No frames run while the loop waits: hand over the next step at once, or end the run.
  for (; current_ < segments_.size(); ++current_) {
    ScriptSegment& s = segments_[current_];
    if (!s.events.empty()) {
      e = s.events.front().event;
      s.events.pop_front();
      return;
    }
  }
  e = plat::Event{};
  e.kind = plat::EventKind::Quit;
}

void HeldScriptSource::FrameDone() {
  // A held frame raises both held_ and frames_, which leaves the remaining allowance unchanged.
  if (Holding()) ++held_;
  ++frames_;
  if (fps_ == 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (nextFrame_ < now - std::chrono::milliseconds(100)) nextFrame_ = now;  // no catching up
  // At 60 frames a second this adds 16666 microseconds; the return above keeps zero out of the
  // division.
  nextFrame_ += std::chrono::microseconds(1000000 / fps_);
  std::this_thread::sleep_until(nextFrame_);
}
