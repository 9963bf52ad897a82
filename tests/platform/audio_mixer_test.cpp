/*
 * Checks the software mixer sample by sample. A test creates buffers from PCM data, starts them
 * and calls Mix, which moves each playing buffer on and gives interleaved stereo floats, so
 * position and end follow from the number of frames asked for. Buffers belong to the caller
 * through shared pointers and drop out of the mix when released, while extra sources are
 * registered by pointer and add their samples to the same block. The last test changes buffers
 * while a second thread mixes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

#include "platform/audio/mixer.h"
#include "platform/audio_test_files.h"

using namespace audio_test;

namespace {

// Equal to the default rate of Mono16, so one source frame gives one output frame and samples can
// be compared without resampling.
constexpr int kRate = 8000;

plat::WaveFormat Mono16(uint32_t rate = kRate) {
  plat::WaveFormat f;
  f.FormatTag = 1;
  f.Channels = 1;
  f.SamplesPerSec = rate;
  f.BitsPerSample = 16;
  f.BlockAlign = 2;
  f.AvgBytesPerSec = rate * 2;
  return f;
}

std::vector<float> MixFrames(plat::Mixer& m, int frames) {
  std::vector<float> out(size_t(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

// 16-bit full scale is 32768, so -32768 becomes -1.0 and 32767 stays just below 1.0.
float Value(int16_t s) { return float(s) / 32768.0f; }

TEST(Mixer, PlaysSamplesOnBothChannelsAndEndsRewound) {
  plat::Mixer m(kRate);
  const auto ramp = Ramp(100);
  auto b = m.CreateStaticBuffer(Mono16(), Pcm16(ramp));
  ASSERT_TRUE(b);
  b->Play(false);
  const auto out = MixFrames(m, 150);
  for (int i = 0; i < 100; ++i) {
    ASSERT_FLOAT_EQ(out[size_t(2 * i)], Value(ramp[size_t(i)])) << i;
    ASSERT_FLOAT_EQ(out[size_t(2 * i + 1)], Value(ramp[size_t(i)])) << i;
  }
  for (int i = 100; i < 150; ++i) ASSERT_EQ(out[size_t(2 * i)], 0.0f) << i;
  EXPECT_FALSE(b->Playing());
  EXPECT_EQ(b->PositionBytes(), 0u);
}

TEST(Mixer, StopKeepsThePositionAndPlayGoesOnFromIt) {
  plat::Mixer m(kRate);
  const auto ramp = Ramp(100);
  auto b = m.CreateStaticBuffer(Mono16(), Pcm16(ramp));
  b->Play(false);
  MixFrames(m, 40);
  b->Stop();
  // Positions count bytes: 40 mono frames of 2 bytes are 80.
  EXPECT_EQ(b->PositionBytes(), 80u);
  EXPECT_EQ(MixFrames(m, 10)[0], 0.0f);  // stopped: silent, not moving
  EXPECT_EQ(b->PositionBytes(), 80u);
  b->Play(false);
  const auto out = MixFrames(m, 5);
  EXPECT_FLOAT_EQ(out[0], Value(ramp[40]));
}

TEST(Mixer, LoopingWrapsAndKeepsPlaying) {
  plat::Mixer m(kRate);
  const auto ramp = Ramp(100);
  auto b = m.CreateStaticBuffer(Mono16(), Pcm16(ramp));
  b->Play(true);
  const auto out = MixFrames(m, 250);
  for (int i = 0; i < 250; ++i) ASSERT_FLOAT_EQ(out[size_t(2 * i)], Value(ramp[size_t(i % 100)])) << i;
  EXPECT_TRUE(b->Playing());
  // 250 frames are two rounds of 100 and 50 more, at 2 bytes each. The 60 frames mixed below cover
  // the 50 left in this round.
  EXPECT_EQ(b->PositionBytes(), 100u);  // frame 50
  b->Play(false);  // a looping sound told to play once finishes its round, then stops
  MixFrames(m, 60);
  EXPECT_FALSE(b->Playing());
  EXPECT_EQ(b->PositionBytes(), 0u);
}

TEST(Mixer, VolumeAndPanInHundredthsOfADecibel) {
  plat::Mixer m(kRate);
  std::vector<int16_t> flat(50, 16384);  // 0.5
  auto b = m.CreateStaticBuffer(Mono16(), Pcm16(flat));
  b->Play(true);
  struct Case { int32_t volume, pan; float left, right; };
  // The gain is 10^(value/2000): -600 gives 0.501187 and -2000 gives 0.1. A positive pan lowers
  // the left side, a negative one the right, on top of the volume. In the last case the left is
  // 0.5 * 0.1 * 0.1 = 0.005 and the right 0.5 * 0.1 = 0.05.
  const Case cases[] = {
      {0, 0, 0.5f, 0.5f},
      {-600, 0, 0.5f * 0.501187f, 0.5f * 0.501187f},
      {-10000, 0, 0.0f, 0.0f},
      {0, 10000, 0.0f, 0.5f},
      {0, -10000, 0.5f, 0.0f},
      {0, -2000, 0.5f, 0.05f},
      {-2000, 2000, 0.005f, 0.05f},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(b->SetVolume(c.volume));
    ASSERT_TRUE(b->SetPan(c.pan));
    const auto out = MixFrames(m, 4);
    EXPECT_NEAR(out[2], c.left, 1e-4) << c.volume << " " << c.pan;
    EXPECT_NEAR(out[3], c.right, 1e-4) << c.volume << " " << c.pan;
  }
  EXPECT_FALSE(b->SetVolume(1));
  EXPECT_FALSE(b->SetVolume(-10001));
  EXPECT_FALSE(b->SetPan(10001));
  // The refused values leave the volume of the last case in place.
  EXPECT_EQ(b->Volume(), -2000);
}

TEST(Mixer, FrequencySetsTheRateOfPlaying) {
  plat::Mixer m(kRate);
  struct Case { uint32_t sourceRate, frequency; int framesToEnd; };
  // Frames to the end are 100 * 8000 / playing rate, where frequency 0 means the buffer's own
  // rate: 4000 Hz lasts 200 frames, 16000 Hz lasts 50.
  const Case cases[] = {{8000, 0, 100}, {4000, 0, 200}, {8000, 16000, 50}, {8000, 4000, 200}};
  for (const Case& c : cases) {
    auto b = m.CreateStaticBuffer(Mono16(c.sourceRate), Pcm16(Ramp(100)));
    ASSERT_TRUE(b->SetFrequency(c.frequency));
    b->Play(false);
    // Stopping one frame short pins the end exactly: still playing here, finished after one frame
    // more.
    MixFrames(m, c.framesToEnd - 1);
    EXPECT_TRUE(b->Playing()) << c.sourceRate << " " << c.frequency;
    MixFrames(m, 1);
    EXPECT_FALSE(b->Playing()) << c.sourceRate << " " << c.frequency;
  }
  auto b = m.CreateStaticBuffer(Mono16(), Pcm16(Ramp(10)));
  EXPECT_FALSE(b->SetFrequency(99));
  EXPECT_FALSE(b->SetFrequency(200001));
  EXPECT_EQ(b->Frequency(), 8000u);
}

TEST(Mixer, EightBitStereoAndUnplayableFormats) {
  plat::Mixer m(kRate);
  plat::WaveFormat f = Mono16();
  f.Channels = 2;
  f.BitsPerSample = 8;
  f.BlockAlign = 2;
  // 8-bit samples are unsigned around 128: 255 gives 127/128, 0 gives -1.0 and 192 gives 0.5. The
  // bytes alternate left and right.
  auto b = m.CreateStaticBuffer(f, {255, 0, 128, 192, 64, 128});
  ASSERT_TRUE(b);
  b->Play(false);
  const auto out = MixFrames(m, 3);
  EXPECT_FLOAT_EQ(out[0], 127.0f / 128.0f);
  EXPECT_FLOAT_EQ(out[1], -1.0f);
  EXPECT_FLOAT_EQ(out[2], 0.0f);
  EXPECT_FLOAT_EQ(out[3], 0.5f);

  plat::WaveFormat bad = Mono16();
  bad.FormatTag = 3;
  EXPECT_FALSE(m.CreateStaticBuffer(bad, Pcm16(Ramp(10))));
  EXPECT_FALSE(m.CreateStaticBuffer(Mono16(), {1, 2}));  // below the smallest buffer
}

TEST(Mixer, TenBuffersMixTogetherAndAReleasedOneLeaves) {
  plat::Mixer m(kRate);
  std::vector<std::shared_ptr<plat::SoundBuffer>> bufs;
  for (int i = 0; i < 10; ++i) {
    bufs.push_back(m.CreateStaticBuffer(Mono16(), Pcm16(std::vector<int16_t>(64, 1000))));
    bufs.back()->Play(true);
  }
  auto out = MixFrames(m, 8);
  EXPECT_NEAR(out[0], 10 * 1000 / 32768.0f, 1e-5);
  // Drops the last references to six buffers; the mixer must not keep them sounding.
  bufs.resize(4);
  out = MixFrames(m, 8);
  EXPECT_NEAR(out[0], 4 * 1000 / 32768.0f, 1e-5);
  // Loud sums are clamped, never wrapped.
  for (auto& b : bufs) b = m.CreateStaticBuffer(Mono16(), Pcm16(std::vector<int16_t>(64, 30000)));
  for (auto& b : bufs) b->Play(true);
  out = MixFrames(m, 8);
  // Four buffers of 30000 sum to about 3.66 before the clamp.
  EXPECT_EQ(out[0], 1.0f);
}

TEST(Mixer, SourcesAddAfterTheBuffers) {
  struct Constant : plat::MixSource {
    int calls = 0;
    void RenderAdd(float* s, int frames, int rate) override {
      ++calls;
      EXPECT_EQ(rate, kRate);
      for (int i = 0; i < 2 * frames; ++i) s[i] += 0.25f;
    }
  } src;
  plat::Mixer m(kRate);
  m.AddSource(&src);
  // Adding the same source twice must not double it, which would give two calls and 0.5.
  m.AddSource(&src);  // once only
  auto out = MixFrames(m, 4);
  EXPECT_EQ(src.calls, 1);
  // Index 7 is the right sample of the fourth and last frame, so the source was given the whole
  // block.
  EXPECT_FLOAT_EQ(out[7], 0.25f);
  m.RemoveSource(&src);
  out = MixFrames(m, 4);
  EXPECT_EQ(out[7], 0.0f);
}

// A data race here shows for certain only under the thread sanitizer (scripts/check-sanitizers.sh);
// the plain run checks that the mixing thread went on mixing and gave only finite samples.
TEST(Mixer, BuffersChangeSafelyWhileAnotherThreadMixes) {
  plat::Mixer m(kRate);
  std::atomic<bool> stop{false};
  std::atomic<long> mixes{0};
  std::atomic<bool> finite{true};
  std::thread audio([&] {
    std::vector<float> out(2 * 64);
    while (!stop) {
      m.Mix(out.data(), 64);
      for (float v : out)
        if (!std::isfinite(v)) finite = false;
      ++mixes;
    }
  });
  for (int i = 0; i < 2000; ++i) {
    // The buffers hold 50 to 56 frames, fewer than the 64 of one Mix, so a block can run over an
    // end or a wrap. Each is released at the end of its round, possibly while the other thread is
    // mixing.
    auto b = m.CreateStaticBuffer(Mono16(), Pcm16(Ramp(50 + i % 7)));
    b->Play(i % 2 == 0);
    b->SetVolume(-(i % 10000));
    b->Stop();
    b->Play(false);
  }
  // Let the mixing thread run at least once whatever the scheduler did.
  while (mixes.load() == 0) std::this_thread::yield();
  // The flag has to be set before the join, as the mixing loop ends on nothing else.
  stop = true;
  audio.join();
  EXPECT_GT(mixes.load(), 0);
  EXPECT_TRUE(finite.load());
}

}  // namespace
