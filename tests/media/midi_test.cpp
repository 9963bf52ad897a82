#include <gtest/gtest.h>

#include <atomic>

#include "media/midi.h"
#include "platform/app/events.h"
#include "platform/audio/audio_output.h"
#include "platform/audio/midi_sequencer.h"
#include "platform/audio_test_files.h"

using namespace audio_test;

namespace {

// The MIDI music on the manual output: time passes only as the test pulls samples.
class MidiMusic : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetAudioOutputMode(plat::AudioOutputMode::Manual);
    plat::SetMidiNotifySink([this] { ++notified; });
    WriteFile(dir.path() / "bgm0.mid", ShortMidi(1));  // 0.5 s
    WriteFile(dir.path() / "bgm1.mid", ShortMidi(3));  // 1.5 s
  }
  void TearDown() override {
    CloseMidi();
    plat::SetMidiNotifySink({});
    plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
  }
  std::string File(const char* name) { return (dir.path() / name).string(); }
  float Pull(double seconds) {
    const int frames = int(seconds * plat::kOutputRate);
    std::vector<float> out(1024 * 2);
    float peak = 0;
    for (int at = 0; at < frames; at += 1024) {
      plat::PullAudio(out.data(), std::min(1024, frames - at));
      peak = std::max(peak, Peak(out));
    }
    return peak;
  }
  // What the form's handler of MM_MCINOTIFY does.
  void DeliverNotifications() {
    for (; notified > 0; --notified) ReplayMidi();
  }

  ScratchDir dir;
  std::atomic<int> notified{0};
};

TEST_F(MidiMusic, PlayMidiFileOpensAndPlaysAndTheEndRestartsIt) {
  EXPECT_EQ(MidiMode(), -1);
  PlayMidiFile(7, File("bgm0.mid"));
  EXPECT_NE(MidiDeviceId, 0);
  EXPECT_EQ(MidiWnd, 7);
  EXPECT_EQ(MidiMode(), MCI_MODE_PLAY);
  const float peak = Pull(0.3);
  if (!plat::FindSoundFont().empty()) {
    EXPECT_GT(peak, 0.01f);  // music really sounds in the shared output
  }
  Pull(0.4);
  EXPECT_EQ(MidiMode(), MCI_MODE_STOP);
  EXPECT_EQ(notified, 1);
  DeliverNotifications();
  EXPECT_EQ(MidiMode(), MCI_MODE_PLAY);  // looping
  Pull(0.7);
  EXPECT_EQ(notified, 1);  // and it ends again a whole play later
}

TEST_F(MidiMusic, ANewFileStopsAndClosesTheOldOneFirst) {
  PlayMidiFile(1, File("bgm1.mid"));
  const uint16_t first = MidiDeviceId;
  Pull(0.2);
  PlayMidiFile(1, File("bgm0.mid"));  // only possible once the old device is closed
  EXPECT_NE(MidiDeviceId, first);
  EXPECT_EQ(MidiMode(), MCI_MODE_PLAY);
  EXPECT_EQ(plat::SharedSequencer().Mode(first), -1);
  Pull(0.7);
  EXPECT_EQ(notified, 1);  // the new piece's end; the replaced one never reports
}

TEST_F(MidiMusic, MusicSwitchedOffBeforeTheNotificationStaysOff) {
  PlayMidiFile(1, File("bgm0.mid"));
  Pull(0.8);
  ASSERT_EQ(notified, 1);
  StopMidi();  // the option screen turns the music off; the notification is still queued
  DeliverNotifications();
  EXPECT_EQ(MidiMode(), MCI_MODE_STOP);
  Pull(0.8);
  EXPECT_EQ(notified, 0);
}

TEST_F(MidiMusic, AStoppedPlayNeverNotifies) {
  PlayMidiFile(1, File("bgm0.mid"));
  Pull(0.1);
  EXPECT_TRUE(StopMidi());
  Pull(1.0);
  EXPECT_EQ(notified, 0);
  ReplayMidi();  // a stray notification finds nothing to restart
  EXPECT_EQ(MidiMode(), MCI_MODE_STOP);
}

TEST_F(MidiMusic, NoDeviceAndMissingFiles) {
  ReplayMidi();
  EXPECT_EQ(MidiMode(), -1);
  EXPECT_FALSE(StopMidi());
  EXPECT_FALSE(CloseMidi());
  EXPECT_EQ(StartMidi(), plat::kSeqErrInvalidDevice);
  EXPECT_FALSE(OpenMidi(1, File("nothing.mid")));
  EXPECT_EQ(MidiDeviceId, 0);
  PlayMidiFile(1, File("nothing.mid"));  // no music, no message
  EXPECT_EQ(MidiMode(), -1);

  ASSERT_TRUE(OpenMidi(1, File("bgm0.mid")));
  EXPECT_EQ(MidiMode(), MCI_MODE_STOP);
  EXPECT_EQ(StartMidi(), 0u);
  EXPECT_TRUE(StopMidi());
  EXPECT_TRUE(CloseMidi());
  EXPECT_EQ(MidiDeviceId, 0);
  EXPECT_FALSE(plat::AudioOutputOpen());  // the sequencer let go of the output
}

TEST_F(MidiMusic, WithoutAnyOutputThereIsNoSequencer) {
  plat::SetAudioOutputMode(plat::AudioOutputMode::None);
  EXPECT_FALSE(OpenMidi(1, File("bgm0.mid")));
  PlayMidiFile(1, File("bgm0.mid"));
  EXPECT_EQ(MidiMode(), -1);
}

TEST_F(MidiMusic, TheEndReachesTheEventLoopAsMciNotify) {
  plat::SetMidiNotifySink({});
  plat::Event e;
  while (plat::TakePostedEvent(e)) {}
  PlayMidiFile(1, File("bgm0.mid"));
  Pull(0.8);
  ASSERT_TRUE(plat::TakePostedEvent(e));
  EXPECT_EQ(e.kind, plat::EventKind::MciNotify);
  ReplayMidi();
  EXPECT_EQ(MidiMode(), MCI_MODE_PLAY);
}

}  // namespace
