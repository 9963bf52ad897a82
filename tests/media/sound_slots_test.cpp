/*
 * Loads small generated waves into the sound slots, plays them and compares the mixed output with
 * the source samples. Output is in manual mode, so a sound advances only by the frames a test
 * pulls, and positions and sample values can be predicted exactly. The slots and the audio object
 * are globals: the audio object has to be created before it is initialised or a slot is loaded,
 * and it is released before the next test. The last test does the same with the game's own waves.
 */
#include <gtest/gtest.h>

#include "media/sound.h"
#include "platform/audio/audio_output.h"
#include "platform/audio_test_files.h"

using namespace audio_test;

namespace {

// The slots on the manual output: nothing mixes unless the test pulls, so play
// positions are exact.
class SoundSlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::SetAudioOutputMode(plat::AudioOutputMode::Manual);
    // The output mode is chosen before the audio object is created, and initialising fails without
    // that object.
    ASSERT_TRUE(CreateDirectSound());
    ASSERT_TRUE(InitDirectSound(0, 9));
    // One layout is changed step by step, so each file inherits the earlier changes: the last two
    // also have the 16-byte format chunk, and the RIFF tag is restored before the false data size
    // goes in. That size claims 100000 bytes where the ramp has 200.
    WaveLayout w;
    w.rate = plat::kOutputRate;  // one sample per mixed frame
    w.samples = Pcm16(ramp);
    WriteFile(dir.path() / "ramp.wav", WaveBytes(w));
    w.fmtSize = 16;
    WriteFile(dir.path() / "short_fmt.wav", WaveBytes(w));
    w.riff = "riff";
    WriteFile(dir.path() / "lower.wav", WaveBytes(w));
    w.riff = "RIFF";
    w.dataSizeField = 100000;
    WriteFile(dir.path() / "too_long.wav", WaveBytes(w));
  }
  void TearDown() override {
    ReleaseDirectSound();
    plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
  }
  std::string File(const char* name) { return (dir.path() / name).string(); }
  // The result is interleaved stereo, two floats for each frame, so the left sample of frame n is
  // at index 2 * n.
  std::vector<float> Pull(int frames) {
    std::vector<float> out(size_t(frames) * 2);
    plat::PullAudio(out.data(), frames);
    return out;
  }
  // Source sample i as the mixer should output it at full volume, with 16-bit values scaled by
  // 1/32768.
  float Value(int i) { return float(ramp[size_t(i)]) / 32768.0f; }

  ScratchDir dir;
  std::vector<int16_t> ramp = Ramp(100);
};

// A load that fails while opening or checking the file keeps the sound already in the slot. One
// that fails at making the buffer leaves the slot empty, so a caller can't count on the old sound
// after wlNoBuffer.
TEST_F(SoundSlotTest, LoadCodesAndWhatTheyLeaveInTheSlot) {
  EXPECT_EQ(LoadWaveSlot(0, File("ramp.wav")), wlLoaded);
  ASSERT_TRUE(SoundSlots[0]);
  const auto first = SoundSlots[0];
  EXPECT_EQ(LoadWaveSlot(0, File("missing.wav")), wlNotOpened);
  EXPECT_EQ(SoundSlots[0], first);
  EXPECT_EQ(LoadWaveSlot(0, File("lower.wav")), wlNotRiff);
  EXPECT_EQ(SoundSlots[0], first);
  EXPECT_EQ(LoadWaveSlot(0, File("too_long.wav")), wlNoBuffer);
  EXPECT_FALSE(SoundSlots[0]);
  EXPECT_EQ(LoadWaveSlot(1, File("short_fmt.wav")), wlLoaded);
  ASSERT_TRUE(SoundSlots[1]);
  // 100 samples of two bytes each.
  EXPECT_EQ(SoundSlots[1]->SizeBytes(), 200u);
  EXPECT_EQ(LoadWaveSlot(10, File("ramp.wav")), wlNoBuffer);  // no slot 10
  EXPECT_EQ(LoadWaveSlot(255, File("ramp.wav")), wlNoBuffer);
}

TEST_F(SoundSlotTest, PlayOnceThenAgainGoesOnFromWhereItStood) {
  ASSERT_EQ(LoadWaveSlot(3, File("ramp.wav")), wlLoaded);
  PlaySoundSlot(3, psPlayOnce);
  auto out = Pull(40);
  EXPECT_FLOAT_EQ(out[0], Value(0));
  PlaySoundSlot(3, psPlayOnce);  // still playing: stopped and started where it was
  out = Pull(10);
  EXPECT_FLOAT_EQ(out[0], Value(40));
  // 40 and 10 frames have been played, so 60 more pass the end at frame 100.
  Pull(60);                      // runs to its end, which rewinds it
  EXPECT_FALSE(SoundSlots[3]->Playing());
  PlaySoundSlot(3, psPlayOnce);  // a finished sound starts from the beginning
  out = Pull(2);
  EXPECT_FLOAT_EQ(out[0], Value(0));
}

TEST_F(SoundSlotTest, LoopStopAndTheModesThatOnlyResetTheVolume) {
  ASSERT_EQ(LoadWaveSlot(8, File("ramp.wav")), wlLoaded);
  auto& b = *SoundSlots[8];
  PlaySoundSlot(8, psLoop);
  auto out = Pull(150);
  // The ramp is 100 frames long, so output frame 120 is frame 20 of the second pass.
  EXPECT_FLOAT_EQ(out[2 * 120], Value(20));
  EXPECT_TRUE(b.Playing());
  EXPECT_TRUE(b.Looping());
  PlaySoundSlot(8, psStop);
  EXPECT_FALSE(b.Playing());
  EXPECT_EQ(b.PositionBytes(), 100u);  // frame 50, kept
  // None of these values starts or stops the sound, but each still resets the volume. The volume
  // is lowered first so that the reset shows.
  for (int32_t mode : {5, 3, -2, 1000}) {
    b.SetVolume(-5000);
    PlaySoundSlot(8, mode);
    EXPECT_EQ(b.Volume(), 0) << mode;
    EXPECT_FALSE(b.Playing()) << mode;
    EXPECT_EQ(b.PositionBytes(), 100u) << mode;
  }
  PlaySoundSlot(8, psLoop);
  b.SetVolume(-5000);
  PlaySoundSlot(8, 5);
  EXPECT_TRUE(b.Playing());  // a playing sound goes on
  EXPECT_EQ(b.Volume(), 0);
}

TEST_F(SoundSlotTest, FadeOutRampsToSilenceWithoutStopping) {
  ASSERT_EQ(LoadWaveSlot(8, File("ramp.wav")), wlLoaded);
  auto& b = *SoundSlots[8];
  PlaySoundSlot(8, psLoop);
  Pull(30);
  const uint64_t before = b.VolumeChanges();
  // The whole ramp runs inside this call. Nothing is pulled meanwhile, so the position stays at
  // frame 30, which is byte 60, and the buffer goes on playing at the lowest volume until
  // something stops it.
  PlaySoundSlot(8, psFadeOut);
  EXPECT_EQ(b.VolumeChanges() - before, 1u + 110011u);  // the reset to 0, then the ramp
  EXPECT_EQ(b.Volume(), -10000);
  EXPECT_TRUE(b.Playing());
  EXPECT_EQ(b.PositionBytes(), 60u);
  EXPECT_EQ(Peak(Pull(50)), 0.0f);  // still running, silent
  PlaySoundSlot(8, psLoop);         // the next play brings it back at full volume
  EXPECT_EQ(b.Volume(), 0);
  EXPECT_GT(Peak(Pull(50)), 0.0f);
}

// Slot 4 is inside the table but empty, and 200 lies beyond it. Play, fade and release must all
// return without touching a buffer.
TEST_F(SoundSlotTest, EmptyAndUnknownSlotsDoNothing) {
  PlaySoundSlot(4, psPlayOnce);
  PlaySoundSlot(4, psFadeOut);
  FadeOutSlot(4);
  PlaySoundSlot(200, psLoop);
  FadeOutSlot(200);
  ReleaseSoundSlot(4);
  ReleaseSoundSlot(200);
  EXPECT_EQ(Peak(Pull(10)), 0.0f);
}

TEST_F(SoundSlotTest, TenSlotsSoundTogether) {
  // A constant wave makes the sum independent of position: ten times 1000/32768 is about 0.305,
  // below full scale, so nothing clips.
  std::vector<int16_t> flat(200, 1000);
  WaveLayout w;
  w.rate = plat::kOutputRate;
  w.samples = Pcm16(flat);
  WriteFile(dir.path() / "flat.wav", WaveBytes(w));
  for (uint8_t s = 0; s < kSoundSlotCount; ++s) {
    ASSERT_EQ(LoadWaveSlot(s, File("flat.wav")), wlLoaded);
    PlaySoundSlot(s, psPlayOnce);
  }
  const auto out = Pull(50);
  EXPECT_NEAR(out[0], 10 * 1000 / 32768.0f, 1e-5);
  // Index 99 is the right channel of frame 49, the last one pulled.
  EXPECT_NEAR(out[99], 10 * 1000 / 32768.0f, 1e-5);
}

TEST_F(SoundSlotTest, ReleasingTheMusicSlotEmptiesItAndSilencesIt) {
  ASSERT_EQ(LoadWaveSlot(8, File("ramp.wav")), wlLoaded);
  PlaySoundSlot(8, psLoop);
  ReleaseSoundSlot(8);
  EXPECT_FALSE(SoundSlots[8]);
  EXPECT_EQ(Peak(Pull(20)), 0.0f);
  EXPECT_EQ(LoadWaveSlot(8, File("missing.wav")), wlNotOpened);
  EXPECT_FALSE(SoundSlots[8]);  // a failed load leaves it empty
  // Playing the emptied slot must simply return.
  PlaySoundSlot(8, psLoop);
}

TEST_F(SoundSlotTest, ReleaseTakesEverythingAndTheOutput) {
  ASSERT_EQ(LoadWaveSlot(0, File("ramp.wav")), wlLoaded);
  ASSERT_EQ(LoadWaveSlot(9, File("ramp.wav")), wlLoaded);
  ReleaseDirectSound();
  // Release empties the whole table, not just the two slots loaded here.
  for (const auto& s : SoundSlots) EXPECT_FALSE(s);
  EXPECT_FALSE(DirectSound);  // and the primary buffer with it
  EXPECT_FALSE(plat::AudioOutputOpen());
  // Without the audio object nothing can be made.
  EXPECT_FALSE(InitDirectSound(0, 9));
  EXPECT_EQ(LoadWaveSlot(0, File("ramp.wav")), wlNoBuffer);
  EXPECT_FALSE(SoundSlots[0]);
}

// This can't use the fixture, whose set-up requires the audio object to be created. The output
// mode is therefore restored by hand.
TEST(SoundSetUp, NoAudioMeansNoSound) {
  plat::SetAudioOutputMode(plat::AudioOutputMode::None);
  EXPECT_FALSE(CreateDirectSound());
  EXPECT_FALSE(DirectSound);
  EXPECT_FALSE(InitDirectSound(0, 9));
  ReleaseDirectSound();  // nothing to release, no harm
  plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
}

TEST(SoundSetUp, InitKeepsTheHighSlotInsideTheTable) {
  plat::SetAudioOutputMode(plat::AudioOutputMode::Manual);
  ASSERT_TRUE(CreateDirectSound());
  EXPECT_TRUE(InitDirectSound(0, 9));
  EXPECT_EQ(HighSoundSlot, 9);
  EXPECT_EQ(DirectSound->PrimaryBufferFlags, DSBCAPS_PRIMARYBUFFER);
  EXPECT_EQ(DirectSound->CooperativeLevel, DSSCL_NORMAL);
  // A high slot of 40 is accepted but held to 9, the last index of the table.
  EXPECT_TRUE(InitDirectSound(0, 40));
  EXPECT_EQ(HighSoundSlot, 9);
  ReleaseDirectSound();
  plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
}

}  // namespace

namespace {

// The sample game folder's ten waves, loaded the way the form loads them.
TEST(SampleWaves, TheTenSlotWavesLoadAndSoundTogether) {
  plat::SetAudioOutputMode(plat::AudioOutputMode::Manual);
  ASSERT_TRUE(CreateDirectSound());
  InitDirectSound(0, 9);
  // The order fixes the slot numbers: index 8 is bgm0, the one started as a loop below.
  const char* const names[] = {"sword", "death", "fire", "soundb", "meter",
                               "door",  "heal",  "get",  "bgm0",   "unhit"};
  const std::filesystem::path wave = std::filesystem::path(TAMRISK_GAME_DIR) / "Wave";
  for (uint8_t i = 0; i < kSoundSlotCount; ++i) {
    ASSERT_EQ(LoadWaveSlot(i, (wave / (std::string(names[i]) + ".wav")).string()), wlLoaded)
        << names[i];
    PlaySoundSlot(i, i == 8 ? psLoop : psPlayOnce);
  }
  std::vector<float> out(2 * 4096);
  plat::PullAudio(out.data(), 4096);
  EXPECT_GT(Peak(out), 0.1f);
  // After a second and a half every effect has ended; the music goes on.
  for (int k = 0; k < 16; ++k) plat::PullAudio(out.data(), 4096);
  // By now 17 blocks of 4096 frames, 69632 in all, have been pulled. A longer effect wave would
  // still be playing here and fail the check.
  for (uint8_t i = 0; i < kSoundSlotCount; ++i)
    EXPECT_EQ(SoundSlots[i]->Playing(), i == 8) << names[i];
  // Each pull refills the same buffer, so this level is that of the last block and not of the
  // opening mix.
  EXPECT_GT(Peak(out), 0.05f);
  ReleaseDirectSound();
  plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
}

}  // namespace
