// The event loop: frames per idle pass and per event, blocking without hooks, exceptions of
// frames and events reaching the handler, posted events, scripted keys.
#include <gtest/gtest.h>

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/script_events.h"

namespace {

using plat::Event;
using plat::EventKind;

// Events handed out one by one; Wait counts its calls and ends the run when none are left.
class FakeSource : public plat::EventSource {
 public:
  std::deque<Event> queued;
  int waits = 0;
  int polls = 0;
  bool Poll(Event& e) override {
    ++polls;
    if (queued.empty()) return false;
    e = queued.front();
    queued.pop_front();
    return true;
  }
  void Wait(Event& e) override {
    ++waits;
    if (!queued.empty()) {
      e = queued.front();
      queued.pop_front();
      return;
    }
    e = Event{};
    e.kind = EventKind::Quit;
  }
};

Event Key(EventKind kind, uint16_t vk) {
  Event e;
  e.kind = kind;
  e.key = vk;
  return e;
}

// The order of frames ("F") and dispatched keys ("D<vk>" / "U<vk>").
struct Recorder {
  std::vector<std::string> log;
  void Install(plat::Application& app) {
    app.OnEvent = [this](const Event& e) {
      if (e.kind == EventKind::Quit) log.push_back("Q");
      else log.push_back((e.kind == EventKind::KeyDown ? "D" : "U") + std::to_string(e.key));
    };
  }
  std::function<void()> Frame() {
    return [this] { log.push_back("F"); };
  }
};

TEST(AppLoop, HookedRunsOneFrameBeforeEachEventAndOnIdle) {
  FakeSource src;
  src.queued = {Key(EventKind::KeyDown, 40), Key(EventKind::KeyUp, 40)};
  plat::Application app(src);
  Recorder r;
  r.Install(app);
  app.OnMessage = r.Frame();
  app.OnIdle = r.Frame();
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(r.log, (std::vector<std::string>{"F", "D40", "F", "U40", "F", "F"}));
  EXPECT_EQ(src.waits, 0);  // hooked: never blocks
  EXPECT_EQ(app.FramesRun(), 4u);
}

TEST(AppLoop, UnhookedBlocksInWaitAndRunsNoFrame) {
  // Nothing waits when polled; the key comes while the loop blocks.
  class WaitOnly : public FakeSource {
   public:
    bool Poll(Event&) override { return false; }
  } src;
  src.queued = {Key(EventKind::KeyDown, 121)};
  plat::Application app(src);
  Recorder r;
  r.Install(app);
  app.Run();  // the key, then Wait answers Quit
  EXPECT_EQ(r.log, (std::vector<std::string>{"D121", "Q"}));  // the form hears of the close
  EXPECT_EQ(src.waits, 2);
  EXPECT_EQ(app.FramesRun(), 0u);
  EXPECT_TRUE(app.Terminated());
}

TEST(AppLoop, ExceptionInFrameGoesToHandlerAndLoopGoesOn) {
  FakeSource src;
  plat::Application app(src);
  std::vector<std::string> caught;
  app.OnException = [&](const std::exception& e) { caught.push_back(e.what()); };
  int frames = 0;
  app.OnIdle = [&] {
    if (++frames == 2) throw std::runtime_error("frame broke");
  };
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(app.Step());
  EXPECT_EQ(frames, 3);
  EXPECT_EQ(caught, (std::vector<std::string>{"frame broke"}));
}

TEST(AppLoop, ExceptionInEventGoesToHandler) {
  FakeSource src;
  src.queued = {Key(EventKind::KeyDown, 13)};
  plat::Application app(src);
  std::string caught;
  app.OnException = [&](const std::exception& e) { caught = e.what(); };
  app.OnEvent = [](const Event&) { throw std::runtime_error("key broke"); };
  app.Run();  // key, then Wait ends the run
  EXPECT_EQ(caught, "key broke");
}

TEST(AppLoop, QuitEndsWithoutAFrame) {
  FakeSource src;
  Event quit;
  quit.kind = EventKind::Quit;
  src.queued = {quit};
  plat::Application app(src);
  int frames = 0;
  app.OnIdle = app.OnMessage = [&] { ++frames; };
  app.Run();
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(app.Terminated());
}

TEST(AppLoop, PostedEventIsDeliveredOnTheLoop) {
  FakeSource src;
  plat::Application app(src);
  int notified = 0;
  app.OnEvent = [&](const Event& e) {
    if (e.kind == EventKind::MciNotify) ++notified;
  };
  Event n;
  n.kind = EventKind::MciNotify;
  plat::PostAppEvent(n);
  app.Run();  // posted event, then Wait answers Quit
  EXPECT_EQ(notified, 1);
  Event left;
  EXPECT_FALSE(plat::TakePostedEvent(left));
}

TEST(KeyScript, StepsBecomeTimedEvents) {
  const auto ev = plat::ParseKeyScript("down:40 wait:3 up:40 press:13\n wait:2 press:121");
  ASSERT_EQ(ev.size(), 6u);
  struct Want { uint64_t frame; EventKind kind; uint16_t key; };
  const Want want[] = {{0, EventKind::KeyDown, 40}, {3, EventKind::KeyUp, 40},
                       {3, EventKind::KeyDown, 13}, {4, EventKind::KeyUp, 13},
                       {6, EventKind::KeyDown, 121}, {7, EventKind::KeyUp, 121}};
  for (size_t i = 0; i < ev.size(); ++i) {
    EXPECT_EQ(ev[i].frame, want[i].frame) << i;
    EXPECT_EQ(ev[i].event.kind, want[i].kind) << i;
    EXPECT_EQ(ev[i].event.key, want[i].key) << i;
  }
}

TEST(KeyScript, MalformedStepsAreRefused) {
  for (const char* bad : {"down", "down:", "down:x", "down:256", "hold:40", "wait:-1", "press:4O"}) {
    EXPECT_THROW(plat::ParseKeyScript(bad), std::invalid_argument) << bad;
  }
  EXPECT_TRUE(plat::ParseKeyScript("  ").empty());
}

TEST(KeyScript, PressHoldsTheKeyForOneFrame) {
  // The loop runs a frame before each event: the frame between down and up sees the key held.
  plat::ScriptEventSource src("wait:2 press:39", 10);
  plat::Application app(src);
  std::vector<std::string> log;
  bool held = false;
  app.OnEvent = [&](const Event& e) {
    if (e.kind == EventKind::Quit) return;
    held = e.kind == EventKind::KeyDown;
    log.push_back(held ? "D" : "U");
  };
  app.OnIdle = app.OnMessage = [&] { log.push_back(held ? "F+" : "F"); };
  app.Run();
  EXPECT_EQ(log, (std::vector<std::string>{"F", "F", "F", "D", "F+", "U", "F", "F", "F", "F",
                                           "F", "F"}));
  EXPECT_EQ(src.Frames(), 10u);
}

TEST(KeyScript, WithoutFramesTheScriptStillRunsOutAndEnds) {
  plat::ScriptEventSource src("wait:50 press:121", 1000);
  plat::Application app(src);
  int keys = 0;
  app.OnEvent = [&](const Event& e) { keys += e.kind != EventKind::Quit; };
  app.Run();
  EXPECT_EQ(keys, 2);
  EXPECT_EQ(app.FramesRun(), 0u);
  EXPECT_TRUE(app.Terminated());
}

}  // namespace
