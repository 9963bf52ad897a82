/*
 * Drives the MIDI sequencer by pulling samples by hand, so the time in a piece moves with the
 * frames rendered and not with the clock. Open hands out a device id that the later calls take,
 * Play starts from the beginning, and the end of the piece is reached while rendering. That end
 * goes to the notify sink or, without one, to the application's event queue. The fixture counts
 * sink calls; the other tests check file validation and the choice of sound font.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "platform/app/events.h"
#include "platform/audio/midi_sequencer.h"
#include "platform/audio_test_files.h"

using namespace audio_test;

namespace {

constexpr int kRate = 22050;

class MidiSequencerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    notified = 0;
    plat::SetMidiNotifySink([this] { ++notified; });
    WriteFile(dir.path() / "one.mid", ShortMidi(1));   // 0.5 s
    WriteFile(dir.path() / "two.mid", ShortMidi(2));   // 1.0 s
  }
  // The sink holds a pointer to this fixture and is set for the process, so it has to go before
  // the fixture does.
  void TearDown() override { plat::SetMidiNotifySink({}); }

  // Renders `seconds` of the sequencer; returns the loudest sample.
  float Render(double seconds) {
    // The span is cut into blocks of at most 512 stereo frames, the last one shorter: 0.5 s is
    // 11025 frames, 21 full blocks and one of 273. RenderAdd adds to what is there, so the buffer
    // starts at zero.
    const int frames = int(seconds * kRate);
    std::vector<float> out(size_t(frames) * 2, 0.0f);
    for (int at = 0; at < frames; at += 512) {
      const int n = std::min(512, frames - at);
      seq.RenderAdd(out.data() + 2 * size_t(at), n, kRate);
    }
    return Peak(out);
  }

  ScratchDir dir;
  plat::MidiSequencer seq{false, kRate};
  std::atomic<int> notified{0};
};

TEST_F(MidiSequencerTest, PlaysToItsNaturalEndAndNotifiesOnce) {
  uint16_t id = 0;
  ASSERT_TRUE(seq.Open(dir.path() / "one.mid", id));
  EXPECT_NE(id, 0);
  EXPECT_EQ(seq.Mode(id), plat::kSeqModeStopped);
  ASSERT_EQ(seq.Play(id), 0u);
  EXPECT_EQ(seq.Mode(id), plat::kSeqModePlaying);
  const float peak = Render(0.3);
  EXPECT_EQ(seq.Mode(id), plat::kSeqModePlaying);
  EXPECT_EQ(notified, 0);
  // The loudness is checked just where a sound font is found; the timing checks hold either way.
  if (!plat::FindSoundFont().empty()) {
    EXPECT_GT(peak, 0.01f);
  }
  // 0.3 s + 0.5 s passes the end at 0.5 s. Rendering on after that must not notify again, and the
  // end can be taken once.
  Render(0.5);
  EXPECT_EQ(seq.Mode(id), plat::kSeqModeStopped);
  EXPECT_EQ(notified, 1);
  Render(0.5);
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(seq.TakeNaturalEnd(id));
  EXPECT_FALSE(seq.TakeNaturalEnd(id));
  // Played again from the start, it runs its whole length again.
  ASSERT_EQ(seq.Play(id), 0u);
  Render(0.3);
  EXPECT_EQ(seq.Mode(id), plat::kSeqModePlaying);
  Render(0.5);
  EXPECT_EQ(notified, 2);
  EXPECT_TRUE(seq.Close(id));
}

TEST_F(MidiSequencerTest, StoppedOrReplacedPlayNeverNotifies) {
  uint16_t id = 0;
  ASSERT_TRUE(seq.Open(dir.path() / "two.mid", id));
  seq.Play(id);
  Render(0.2);
  EXPECT_TRUE(seq.Stop(id));
  EXPECT_EQ(seq.Mode(id), plat::kSeqModeStopped);
  // 0.2 s + 1.5 s would be well past the 1.0 s end had the piece not been stopped.
  Render(1.5);
  EXPECT_EQ(notified, 0);
  EXPECT_FALSE(seq.TakeNaturalEnd(id));
  // Restarted at 0.6 s of a 1 s piece: it ends 1 s after the restart, not before.
  seq.Play(id);
  Render(0.6);
  seq.Play(id);
  // 1.3 s since the first Play but 0.7 s since the second, so no end yet; the next 0.5 s brings it
  // to 1.2 s.
  Render(0.7);
  EXPECT_EQ(notified, 0);
  EXPECT_EQ(seq.Mode(id), plat::kSeqModePlaying);
  Render(0.5);
  EXPECT_EQ(notified, 1);
  seq.Close(id);
}

TEST_F(MidiSequencerTest, AStopAfterTheEndCancelsTheRestart) {
  uint16_t id = 0;
  ASSERT_TRUE(seq.Open(dir.path() / "one.mid", id));
  seq.Play(id);
  Render(1.0);
  ASSERT_EQ(notified, 1);
  // The music is switched off before the queued notification is handled.
  seq.Stop(id);
  EXPECT_FALSE(seq.TakeNaturalEnd(id));
  seq.Close(id);
}

TEST_F(MidiSequencerTest, DevicesAndErrors) {
  uint16_t id = 77;
  WriteFile(dir.path() / "text.mid", {'h', 'e', 'l', 'l', 'o'});
  EXPECT_FALSE(seq.Open(dir.path() / "missing.mid", id));
  EXPECT_FALSE(seq.Open(dir.path() / "text.mid", id));
  EXPECT_FALSE(seq.Open(dir.path(), id));
  // A failed Open leaves the caller's id as it was.
  EXPECT_EQ(id, 77);
  EXPECT_EQ(seq.Mode(0), plat::kSeqModeNoDevice);
  EXPECT_EQ(seq.Play(0), plat::kSeqErrInvalidDevice);
  EXPECT_FALSE(seq.Stop(0));
  EXPECT_FALSE(seq.Close(0));

  ASSERT_TRUE(seq.Open(dir.path() / "ONE.MID", id));  // found without regard to case
  uint16_t other = 0;
  EXPECT_FALSE(seq.Open(dir.path() / "two.mid", other));  // one sequence at a time
  EXPECT_EQ(seq.Mode(id + 1), plat::kSeqModeNoDevice);
  EXPECT_TRUE(seq.Close(id));
  EXPECT_EQ(seq.Mode(id), plat::kSeqModeNoDevice);
  EXPECT_EQ(seq.Play(id), plat::kSeqErrInvalidDevice);
  EXPECT_TRUE(seq.Open(dir.path() / "two.mid", other));
  EXPECT_NE(other, id);  // a new device id
  seq.Close(other);
}

TEST(MidiFiles, WellFormedChecksTheChunks) {
  auto good = ShortMidi(2);
  EXPECT_TRUE(plat::IsWellFormedMidi(good));
  auto cut = good;
  // The last track now declares three bytes more than the data holds.
  cut.resize(cut.size() - 3);
  EXPECT_FALSE(plat::IsWellFormedMidi(cut));
  auto noTracks = good;
  // Bytes 10 and 11 of the header are the track count, high byte first.
  noTracks[11] = 0;
  EXPECT_FALSE(plat::IsWellFormedMidi(noTracks));
  auto huge = good;
  huge[18] = 0x7F;  // track length far past the end
  EXPECT_FALSE(plat::IsWellFormedMidi(huge));
  EXPECT_FALSE(plat::IsWellFormedMidi({'M', 'T', 'h', 'd'}));
  auto riff = good;
  riff[0] = 'R';
  EXPECT_FALSE(plat::IsWellFormedMidi(riff));
}

TEST(MidiNotify, WithoutASinkTheEndIsPostedToTheEventLoop) {
  ScratchDir dir;
  WriteFile(dir.path() / "one.mid", ShortMidi(1));
  plat::SetMidiNotifySink({});
  plat::Event e;
  // The event queue is shared by the process; leftovers would upset the check for exactly one
  // event.
  while (plat::TakePostedEvent(e)) {}
  plat::MidiSequencer seq(false, kRate);
  uint16_t id = 0;
  ASSERT_TRUE(seq.Open(dir.path() / "one.mid", id));
  seq.Play(id);
  std::vector<float> out(2 * 1024);
  // 20 blocks of 1024 frames are 20480 frames, about 0.93 s, enough to pass the end at 0.5 s.
  for (int i = 0; i < 20; ++i) seq.RenderAdd(out.data(), 1024, kRate);
  ASSERT_TRUE(plat::TakePostedEvent(e));
  EXPECT_EQ(e.kind, plat::EventKind::MciNotify);
  EXPECT_FALSE(plat::TakePostedEvent(e));
}

TEST(MidiSoundFont, SettingComesFirst) {
  plat::SetSoundFontPath("/some/where.sf2");
  EXPECT_EQ(plat::FindSoundFont(), "/some/where.sf2");
  plat::SetSoundFontPath("");
  const std::string found = plat::FindSoundFont();
  // The fallback path is checked just where that font is installed and the environment variable
  // does not interfere.
  if (std::filesystem::exists("/usr/share/sounds/sf2/TimGM6mb.sf2") &&
      !std::getenv("TAMRISK_SOUNDFONT")) {
    EXPECT_EQ(found, "/usr/share/sounds/sf2/TimGM6mb.sf2");
  }
}

}  // namespace
