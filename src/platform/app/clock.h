#pragma once
// Millisecond tick count (monotonic) and time of day, both replaceable for tests.
#include <cstdint>
#include <functional>

namespace plat {

uint32_t GetTickCount();      // milliseconds since an arbitrary start, wraps like the original
uint32_t TimeOfDayMs();       // milliseconds since local midnight

// Tests install fixed sources; passing empty functions restores the real clocks.
void SetTickSource(std::function<uint32_t()> src);
void SetTimeOfDaySource(std::function<uint32_t()> src);

}  // namespace plat
