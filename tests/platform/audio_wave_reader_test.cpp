/*
 * Feeds the wave reader files built byte by byte and checks what it makes of them. Most tests
 * describe a file as a WaveLayout, let WaveBytes turn it into bytes and hand those to Parse, so
 * nothing touches the disk until the last test, which goes through ReadWaveFile and so adds name
 * lookup and opening. Accepted files are judged by their offsets and sample bytes, refused ones by
 * their status code.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/audio/wave_reader.h"
#include "platform/audio_test_files.h"

using namespace audio_test;
using plat::WaveReadStatus;

namespace {

WaveReadStatus Parse(const std::vector<uint8_t>& b, plat::WaveFileData& out) {
  return plat::ParseWave(b.data(), b.size(), out);
}

TEST(WaveReader, EighteenByteFormatLoadsSamplesAfterIt) {
  WaveLayout w;
  w.samples = Pcm16(Ramp(10));
  plat::WaveFileData d;
  ASSERT_EQ(Parse(WaveBytes(w), d), WaveReadStatus::Ok);
  EXPECT_EQ(d.FormatSize, 18u);
  // 12 bytes of RIFF header, 8 of format chunk header, the 18-byte record and 8 of data chunk
  // header: 12 + 8 + 18 + 8 = 46.
  EXPECT_EQ(d.DataOffset, 46u);
  EXPECT_EQ(d.Format.SamplesPerSec, 44100u);
  // The layout leaves blockAlign at -1, so WaveBytes writes 1 channel * 16 bits / 8 = 2.
  EXPECT_EQ(d.Format.BlockAlign, 2);
  EXPECT_EQ(d.Samples, w.samples);
}

TEST(WaveReader, SixteenByteFormatTakesDataSizeAt40AndSamplesAt44) {
  WaveLayout w;
  w.fmtSize = 16;
  w.samples = Pcm16(Ramp(8));
  const auto bytes = WaveBytes(w);
  // 8 samples of two bytes each make 16.
  ASSERT_EQ(bytes[40], 16);  // D, little-endian, at offset 40
  plat::WaveFileData d;
  ASSERT_EQ(Parse(bytes, d), WaveReadStatus::Ok);
  EXPECT_EQ(d.DataOffset, 44u);
  // The record ends before this field, and the next bytes in the file are the "da" of "data"; 0
  // shows they were not taken for it.
  EXPECT_EQ(d.Format.ExtraSize, 0);
  EXPECT_EQ(d.Samples, w.samples);
}

TEST(WaveReader, LongerFormatRecordIsSkippedPastItsEighteenBytes) {
  WaveLayout w;
  w.fmtSize = 22;  // padding bytes 0xEE after the extra-size field
  w.samples = Pcm16(Ramp(4));
  plat::WaveFileData d;
  ASSERT_EQ(Parse(WaveBytes(w), d), WaveReadStatus::Ok);
  // The four padding bytes push the samples from 46 to 50.
  EXPECT_EQ(d.DataOffset, 50u);
  EXPECT_EQ(d.Samples, w.samples);
}

TEST(WaveReader, ChunkAfterFormatIsReadByTheSameOffsets) {
  // A LIST chunk between the format and the data: its size becomes D and its
  // contents the samples, exactly where the fixed offsets point.
  WaveLayout w;
  w.fmtSize = 16;
  auto bytes = WaveBytes(w);  // ends with "data" and a size of 0
  // 12 + 8 + 16 = 36 is the end of the format record, so this drops the empty data header and lets
  // LIST take its place: its size lands at 40 and its contents at 44.
  bytes.resize(36);
  bytes.insert(bytes.end(), {'L', 'I', 'S', 'T', 8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8});
  bytes.insert(bytes.end(), {'d', 'a', 't', 'a', 4, 0, 0, 0, 9, 9, 9, 9});
  plat::WaveFileData d;
  ASSERT_EQ(Parse(bytes, d), WaveReadStatus::Ok);
  // The four nines of the real data chunk must not appear.
  EXPECT_EQ(d.Samples, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
}

struct BadCase {
  const char* what;
  WaveLayout layout;
  size_t cutTo;  // 0 = whole file
  WaveReadStatus expected;
};

// Starts from a layout with 32 bytes of samples and applies one change, so that a refusal can be
// put down to that change. Unchanged, it builds a file of 46 + 32 = 78 bytes.
WaveLayout With(std::function<void(WaveLayout&)> f) {
  WaveLayout w;
  w.samples = Pcm16(Ramp(16));
  f(w);
  return w;
}

TEST(WaveReader, BadFilesGiveTheirCodes) {
  // The cuts count into those 78 bytes: 26 ends six bytes into the format record, 42 just before
  // the data size, and 60 after 14 of the 32 sample bytes. A declared size of 33 is one byte more
  // than there is.
  const BadCase cases[] = {
      {"lower-case riff", With([](WaveLayout& w) { w.riff = "riff"; }), 0, WaveReadStatus::NotRiff},
      {"RIFX", With([](WaveLayout& w) { w.riff = "RIFX"; }), 0, WaveReadStatus::NotRiff},
      {"three bytes", With([](WaveLayout&) {}), 3, WaveReadStatus::NotRiff},
      {"header cut in the format", With([](WaveLayout&) {}), 26, WaveReadStatus::Unplayable},
      {"no data size", With([](WaveLayout&) {}), 42, WaveReadStatus::Unplayable},
      {"data size beyond the file", With([](WaveLayout& w) { w.dataSizeField = 33; }), 0,
       WaveReadStatus::Unplayable},
      {"samples cut short", With([](WaveLayout&) {}), 60, WaveReadStatus::Unplayable},
      {"data size above the buffer limit",
       With([](WaveLayout& w) { w.dataSizeField = 0x10000000; }), 0, WaveReadStatus::Unplayable},
      {"data size 0xFFFFFFFF", With([](WaveLayout& w) { w.dataSizeField = 0xFFFFFFFF; }), 0,
       WaveReadStatus::Unplayable},
      {"empty data", With([](WaveLayout& w) { w.samples.clear(); }), 0, WaveReadStatus::Unplayable},
      {"float samples", With([](WaveLayout& w) { w.tag = 3; w.bits = 32; }), 0,
       WaveReadStatus::Unplayable},
      {"ADPCM", With([](WaveLayout& w) { w.tag = 2; }), 0, WaveReadStatus::Unplayable},
      {"24-bit", With([](WaveLayout& w) { w.bits = 24; }), 0, WaveReadStatus::Unplayable},
      {"no channels", With([](WaveLayout& w) { w.channels = 0; }), 0, WaveReadStatus::Unplayable},
      {"six channels", With([](WaveLayout& w) { w.channels = 6; }), 0, WaveReadStatus::Unplayable},
      {"wrong block alignment", With([](WaveLayout& w) { w.blockAlign = 3; }), 0,
       WaveReadStatus::Unplayable},
      {"rate 0", With([](WaveLayout& w) { w.rate = 0; }), 0, WaveReadStatus::Unplayable},
      {"format record of 8 bytes", With([](WaveLayout& w) { w.fmtSize = 8; }), 0,
       WaveReadStatus::Unplayable},
      {"format size past the end", With([](WaveLayout& w) { w.fmtSize = 4000; }), 100,
       WaveReadStatus::Unplayable},
  };
  for (const BadCase& c : cases) {
    auto bytes = WaveBytes(c.layout);
    // Done after building, so the header fields still describe the uncut file.
    if (c.cutTo) bytes.resize(c.cutTo);
    plat::WaveFileData d;
    EXPECT_EQ(Parse(bytes, d), c.expected) << c.what;
    EXPECT_TRUE(d.Samples.empty()) << c.what;
  }
}

TEST(WaveReader, HugeFormatSizeIsRefusedWithoutReadingFar) {
  auto bytes = WaveBytes(With([](WaveLayout&) {}));
  // Bytes 16 to 19 hold the format size, here 0xFFFFFFF0. Adding the 20 bytes in front of the
  // record in 32 bits would wrap round to 4, which looks like a valid offset.
  bytes[16] = 0xF0; bytes[17] = 0xFF; bytes[18] = 0xFF; bytes[19] = 0xFF;
  plat::WaveFileData d;
  EXPECT_EQ(Parse(bytes, d), WaveReadStatus::Unplayable);
}

TEST(WaveReader, FilesOnDiskIncludingCaseAndMissing) {
  ScratchDir dir;
  std::filesystem::create_directories(dir.path() / "Wave");
  WaveLayout w;
  w.samples = Pcm16(Ramp(32));
  WriteFile(dir.path() / "Wave" / "Sword.wav", WaveBytes(w));
  WriteFile(dir.path() / "Wave" / "bad.wav", WaveBytes(With([](WaveLayout& s) { s.riff = "riff"; })));
  // Declares almost 256 MiB of samples while the file holds 32 bytes.
  auto big = WaveBytes(With([](WaveLayout& s) { s.dataSizeField = 0x0FFFFFFF; }));
  WriteFile(dir.path() / "Wave" / "big.wav", big);

  plat::WaveFileData d;
  EXPECT_EQ(plat::ReadWaveFile(dir.path() / "Wave" / "Sword.wav", d), WaveReadStatus::Ok);
  EXPECT_EQ(d.Samples, w.samples);
  // Both the folder and the file name differ in case from what is on disk.
  EXPECT_EQ(plat::ReadWaveFile(dir.path() / "wave" / "SWORD.WAV", d), WaveReadStatus::Ok);
  EXPECT_EQ(plat::ReadWaveFile(dir.path() / "Wave" / "none.wav", d), WaveReadStatus::NotOpened);
  EXPECT_EQ(plat::ReadWaveFile(dir.path() / "Wave", d), WaveReadStatus::NotOpened);
  EXPECT_EQ(plat::ReadWaveFile(dir.path() / "Wave" / "bad.wav", d), WaveReadStatus::NotRiff);
  EXPECT_EQ(plat::ReadWaveFile(dir.path() / "Wave" / "big.wav", d), WaveReadStatus::Unplayable);
  // `d` held the sword's samples after the two good reads, so being empty now shows that a failing
  // read does not leave old samples behind.
  EXPECT_TRUE(d.Samples.empty());
}

}  // namespace
