#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/audio_output.h"
#include "platform/audio/wave_reader.h"
#include "platform/audio_test_files.h"

using namespace audio_test;

namespace {

plat::WaveFormat Mono16() {
  plat::WaveFormat f;
  f.FormatTag = 1;
  f.Channels = 1;
  f.SamplesPerSec = plat::kOutputRate;
  f.BitsPerSample = 16;
  f.BlockAlign = 2;
  return f;
}

class AudioOutput : public ::testing::Test {
 protected:
  void TearDown() override {
    while (plat::AudioOutputOpen()) plat::ReleaseAudioOutput();
    plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
  }
};

TEST_F(AudioOutput, ManualModeMixesOnlyWhenPulled) {
  plat::SetAudioOutputMode(plat::AudioOutputMode::Manual);
  ASSERT_TRUE(plat::AcquireAudioOutput());
  ASSERT_TRUE(plat::AcquireAudioOutput());  // a second holder shares it
  auto b = plat::SharedMixer().CreateStaticBuffer(Mono16(), Pcm16(std::vector<int16_t>(10, 8192)));
  b->Play(false);
  std::vector<float> out(2 * 20, 1.0f);
  plat::PullAudio(out.data(), 20);
  EXPECT_FLOAT_EQ(out[0], 0.25f);
  EXPECT_EQ(out[2 * 15], 0.0f);
  plat::ReleaseAudioOutput();
  EXPECT_TRUE(plat::AudioOutputOpen());
  plat::ReleaseAudioOutput();
  EXPECT_FALSE(plat::AudioOutputOpen());
  std::fill(out.begin(), out.end(), 1.0f);
  plat::PullAudio(out.data(), 20);  // closed: silence
  EXPECT_EQ(out[0], 0.0f);
}

TEST_F(AudioOutput, NoneModeNeverOpens) {
  plat::SetAudioOutputMode(plat::AudioOutputMode::None);
  EXPECT_FALSE(plat::AcquireAudioOutput());
  EXPECT_FALSE(plat::AudioOutputOpen());
}

// Restores an environment variable at the end of a test.
class EnvGuard {
 public:
  explicit EnvGuard(const char* name) : name_(name) {
    const char* v = std::getenv(name);
    had_ = v != nullptr;
    if (v) old_ = v;
  }
  ~EnvGuard() {
    if (had_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

TEST_F(AudioOutput, DeviceOpensUnderTheDummyDriver) {
  EnvGuard driver("SDL_AUDIODRIVER");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
  ASSERT_TRUE(plat::AcquireAudioOutput());
  EXPECT_TRUE(plat::AudioOutputOpen());
  EXPECT_GT(plat::SharedMixer().OutputRate(), 0);
  plat::ReleaseAudioOutput();
  EXPECT_FALSE(plat::AudioOutputOpen());
}

TEST_F(AudioOutput, ADriverThatCannotOpenMeansNoSound) {
  EnvGuard driver("SDL_AUDIODRIVER");
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
  EXPECT_FALSE(plat::AcquireAudioOutput());
  EXPECT_FALSE(plat::AudioOutputOpen());
}

// The disk driver writes what the device plays into a file: a looping tone must come out
// there as sound, not silence.
TEST_F(AudioOutput, SoundReallyComesOutOfTheDiskDriver) {
  ScratchDir dir;
  const auto file = dir.path() / "out.raw";
  EnvGuard driver("SDL_AUDIODRIVER");
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  plat::SetAudioOutputMode(plat::AudioOutputMode::Device);
  const bool opened = plat::AcquireAudioOutput();
  if (!opened) GTEST_SKIP() << "no disk audio driver in this SDL";
  std::vector<int16_t> tone(441);
  for (size_t i = 0; i < tone.size(); ++i) tone[i] = int16_t(i % 2 ? 12000 : -12000);
  auto b = plat::SharedMixer().CreateStaticBuffer(Mono16(), Pcm16(tone));
  b->Play(true);
  // Without a delay the driver writes as fast as it can: what it wrote before the play began
  // is silence, so wait for as much again after it.
  std::error_code ec;
  const auto before = std::filesystem::file_size(file, ec);
  const auto enough = (ec ? 0 : before) + 200000;
  for (int i = 0; i < 400 && std::filesystem::file_size(file, ec) < enough; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  b.reset();
  plat::ReleaseAudioOutput();

  // The whole file: on a busy machine the device may write silence for a while before the
  // buffer starts playing.
  std::ifstream f(file, std::ios::binary);
  std::vector<float> samples(std::filesystem::file_size(file, ec) / sizeof(float));
  f.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size() * sizeof(float)));
  ASSERT_GT(f.gcount(), 0);
  samples.resize(size_t(f.gcount()) / sizeof(float));
  EXPECT_GT(Peak(samples), 0.3f);
}

}  // namespace
