#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/video/frame_pacer.h"

namespace {

// A fake clock: sleeping moves it on, work between frames is added by hand.
struct FakeClock {
  int64_t now = 1'000'000'000;
  std::vector<int64_t> sleeps;
  plat::FramePacer Pacer() {
    return plat::FramePacer([this] { return now; },
                            [this](int64_t ns) {
                              sleeps.push_back(ns);
                              now += ns;
                            });
  }
};

constexpr int64_t P = plat::FramePacer::kPeriodNs;

TEST(VideoPacer, HoldsFixedDeadlines) {
  FakeClock c;
  auto pacer = c.Pacer();
  pacer.Wait();  // first frame: no wait
  const int64_t start = c.now;
  for (int i = 1; i <= 5; ++i) {
    c.now += P / 4;  // a quarter frame of work
    pacer.Wait();
    EXPECT_EQ(c.now, start + i * P);
  }
  ASSERT_EQ(c.sleeps.size(), 5u);
  EXPECT_EQ(c.sleeps[0], P - P / 4);
}

TEST(VideoPacer, LateFrameDoesNotStartABurst) {
  FakeClock c;
  auto pacer = c.Pacer();
  pacer.Wait();
  c.now += 5 * P;  // a long stall
  pacer.Wait();    // late: no sleep
  EXPECT_TRUE(c.sleeps.empty());
  const int64_t after = c.now;
  pacer.Wait();  // the next frame waits a whole period, it does not rush out
  EXPECT_EQ(c.now, after + P);
}

TEST(VideoPacer, SwitchedOffNeverSleeps) {
  FakeClock c;
  auto pacer = c.Pacer();
  pacer.SetEnabled(false);
  for (int i = 0; i < 4; ++i) pacer.Wait();
  EXPECT_TRUE(c.sleeps.empty());
}

TEST(VideoPacer, EnvironmentSwitch) {
  setenv("TAMRISK_NO_PACING", "1", 1);
  EXPECT_TRUE(plat::FramePacer::DisabledByEnvironment());
  EXPECT_FALSE(plat::FramePacer().Enabled());
  setenv("TAMRISK_NO_PACING", "0", 1);
  EXPECT_FALSE(plat::FramePacer::DisabledByEnvironment());
  unsetenv("TAMRISK_NO_PACING");
  EXPECT_TRUE(plat::FramePacer().Enabled());
}

}  // namespace
