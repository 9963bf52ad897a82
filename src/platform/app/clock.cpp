/*
 * Answers both time queries from an installed source if there is one, otherwise from the system
 * clocks.
 */
#include "platform/app/clock.h"

#include <chrono>
#include <ctime>

namespace plat {

namespace {
// A static inside the function is built on first use, so start-up code elsewhere can call it in
// any order.
std::function<uint32_t()>& tickSource() {
  static std::function<uint32_t()> f;
  return f;
}
std::function<uint32_t()>& todSource() {
  static std::function<uint32_t()> f;
  return f;
}
}  // namespace

uint32_t GetTickCount() {
  if (tickSource()) return tickSource()();
  using namespace std::chrono;
  // The cast wraps after about 49.7 days; unsigned subtraction still gives correct shorter
  // intervals.
  return static_cast<uint32_t>(
      duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

uint32_t TimeOfDayMs() {
  if (todSource()) return todSource()();
  using namespace std::chrono;
  const auto now = system_clock::now();
  const std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  const auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  // For example, 01:02:03.004 gives 3723004.
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 + ms);
}

void SetTickSource(std::function<uint32_t()> src) { tickSource() = std::move(src); }
void SetTimeOfDaySource(std::function<uint32_t()> src) { todSource() = std::move(src); }

}  // namespace plat
