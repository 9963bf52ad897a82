// The form's work surfaces, the tile-set swap, the F9 rebuild, and the sound gate.
#include <gtest/gtest.h>

#include <fstream>
#include <vector>

#include "form_support.h"
#include "media/midi.h"
#include "media/sound.h"
#include "platform/app/error.h"
#include "platform/audio/midi_sequencer.h"
#include "platform/video/bmp.h"

namespace {

using formtest::FormFixture;

class FormSurfaces : public FormFixture {};

struct SurfaceWant {
  int index;
  int width, height;  // 0: the size of the bitmap file named
  const char* bitmap;
  bool keyed;
  uint8_t key;
};

TEST_F(FormSurfaces, CreatedWithTheirSizesAndKeys) {
  TForm2& f = StartForm();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  const SurfaceWant want[] = {
      {0, 0, 0, "Patex51", true, 255}, {1, 0, 0, "Stage", true, 255},
      {2, 624, 464, nullptr, false, 0}, {3, 0, 0, "Status", true, 254},
      {4, 0, 0, "pChr", true, 254},     {5, 0, 0, "Mapp", true, 254},
      {6, 400, 200, nullptr, true, 0},
  };
  for (const SurfaceWant& w : want) {
    SCOPED_TRACE(w.index);
    ASSERT_TRUE(f.FSurfaces[w.index]);
    const plat::Surface& s = *f.FSurfaces[w.index];
    int width = w.width, height = w.height;
    if (w.bitmap) {
      const auto bmp = plat::ReadBmpFile(w.bitmap);
      ASSERT_TRUE(bmp) << w.bitmap;
      width = bmp->width;
      height = bmp->height;
    }
    EXPECT_EQ(s.width(), width);
    EXPECT_EQ(s.height(), height);
    EXPECT_EQ(s.hasColorKey(), w.keyed);
    if (w.keyed) {
      EXPECT_EQ(s.keyLow(), w.key);
      EXPECT_EQ(s.keyHigh(), w.key);
    }
  }
  ASSERT_TRUE(f.FTextCanvas);
  EXPECT_EQ(f.FTextCanvas->Surface(), f.FSurfaces[6]);
  EXPECT_EQ(f.FBackCanvas->Surface(), f.FBackBuffer);
  EXPECT_EQ(f.FPrimaryCanvas->Surface(), f.FPrimary);
  ASSERT_TRUE(f.FDirectDraw->PrimaryPalette);
  // The presents read the palette from its one owner, the form's display object.
  EXPECT_EQ(&CurrentPalette(), &f.FDirectDraw->PrimaryPalette->Entries);
}

TEST_F(FormSurfaces, MissingBitmapStopsTheShowWithItsName) {
  formtest::fs::remove(gameDir_ / "Mapp");
  formtest::fs::remove(gameDir_ / "Glimmet.dll");  // the library would still hold it
  TForm2& f = StartForm();
  EXPECT_EQ(LastMessage(), "Unable to load bitmap Mapp");
  EXPECT_EQ(f.FHooked, 0);
}

TEST_F(FormSurfaces, WithoutTheLibraryTheBitmapsComeFromFiles) {
  formtest::fs::remove(gameDir_ / "Glimmet.dll");
  TForm2& f = StartForm();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  EXPECT_EQ(f.FHooked, 1);
  EXPECT_TRUE(f.FSurfaces[0] && f.FSurfaces[5]);
}

TEST_F(FormSurfaces, F9RebuildsWindowedWithTheBaseTileSet) {
  TForm2& f = StartForm();
  ASSERT_EQ(f.FHooked, 1);
  // As inside a stage: another tile set in surface 1.
  f.LoadLibraryBitmap(nullptr, "Status");
  const auto status = plat::ReadBmpFile("Status");
  const auto stage = plat::ReadBmpFile("Stage");
  ASSERT_TRUE(status && stage);
  f.SwitchToWindowed();
  ASSERT_TRUE(plat::RecordedMessages().empty()) << LastMessage();
  EXPECT_TRUE(display_.Windowed());
  EXPECT_EQ(f.FHooked, 1);
  ASSERT_TRUE(f.FSurfaces[1]);
  EXPECT_EQ(f.FSurfaces[1]->width(), stage->width);
  EXPECT_EQ(f.FSurfaces[1]->height(), stage->height);
  EXPECT_EQ(f.FSurfaces[1]->keyLow(), 255);
  EXPECT_EQ(f.FBackBuffer->width(), 640);
  EXPECT_EQ(f.FBackBuffer->height(), 480);
  EXPECT_TRUE(f.FClipper);
  EXPECT_EQ(f.FBackCanvas->Surface(), f.FBackBuffer);
  // And frames present on the new display.
  const int before = display_.PresentCount();
  app_->Step();
  EXPECT_EQ(display_.PresentCount(), before + 1);
}

TEST_F(FormSurfaces, FailedWindowedModeReportsAndCloses) {
  TForm2& f = StartForm();
  const SurfacePtr oldSprites = f.FSurfaces[0];
  display_.refuseWindowed = true;
  f.SwitchToWindowed();
  EXPECT_EQ(LastMessage(), "Failed to Set Windowed Mode");
  EXPECT_TRUE(f.Closed());
  EXPECT_TRUE(app_->Terminated());
  EXPECT_EQ(f.FHooked, 0);
  EXPECT_EQ(f.FSurfaces[0], oldSprites);  // nothing was torn down on the way
  app_->Guard([&] { f.FormDestroy(); });
}

TEST_F(FormSurfaces, LoadLibraryBitmapSwapsOnlyOnSuccess) {
  TForm2& f = StartForm();
  ASSERT_EQ(f.FHooked, 1);
  const SurfacePtr oldTiles = f.FSurfaces[1];
  try {
    f.LoadLibraryBitmap(nullptr, "Bossg");
    FAIL() << "no exception";
  } catch (const EGameError& e) {
    EXPECT_STREQ(e.what(), "Unable to load bitmap Bossg");
  }
  EXPECT_EQ(f.FSurfaces[1], oldTiles);
  EXPECT_EQ(f.FHooked, 1);  // the hooks as they were, even after a failed load

  f.SetFrameHooks(false);
  f.LoadLibraryBitmap(nullptr, "pChr");
  EXPECT_NE(f.FSurfaces[1], oldTiles);
  EXPECT_EQ(f.FSurfaces[1]->keyLow(), 255);
  EXPECT_EQ(f.FHooked, 0);  // the state it found

  f.SetFrameHooks(true);
  f.LoadLibraryBitmap(nullptr, "Stage");
  EXPECT_EQ(f.FHooked, 1);  // and back on when they were on
}

// A short mono 8-bit wave.
void WriteWave(const formtest::fs::path& p) {
  std::vector<uint8_t> pcm(2000, 128);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = (i / 20) % 2 ? 200 : 56;
  auto u32 = [](std::vector<uint8_t>& v, uint32_t x) {
    for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
  };
  auto u16 = [](std::vector<uint8_t>& v, uint16_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
  };
  std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
  u32(b, 36 + static_cast<uint32_t>(pcm.size()));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(b, 16);
  u16(b, 1);
  u16(b, 1);
  u32(b, 22050);
  u32(b, 22050);
  u16(b, 1);
  u16(b, 8);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(b, static_cast<uint32_t>(pcm.size()));
  b.insert(b.end(), pcm.begin(), pcm.end());
  std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

TEST_F(FormSurfaces, PlaySoundIsGatedBySoundAndTheMusicChoice) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a silent output is enough
  if (!CreateDirectSound()) GTEST_SKIP() << "no audio output";
  InitDirectSound(0, 9);
  WriteWave(gameDir_ / "beep.wav");
  ASSERT_EQ(LoadWaveSlot(8, (gameDir_ / "beep.wav").string()), 0);
  ASSERT_EQ(LoadWaveSlot(3, (gameDir_ / "beep.wav").string()), 0);
  TForm2& f = MakeForm();
  (void)f;

  struct Case { uint8_t soundOk, waveMusic; int slot; bool plays; };
  const Case cases[] = {
      {1, 0, 8, false},  // MIDI chosen: the wave music slot never sounds
      {1, 1, 8, true},
      {0, 1, 8, false},  // no sound at all
      {0, 0, 3, false},
      {1, 0, 3, true},
      {1, 0, 8 + 256, false},  // the same slot 8 as a byte
      {1, 1, 8 + 256, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "SoundOK " << int(c.soundOk) << " waves " << int(c.waveMusic)
                                    << " slot " << c.slot);
    SoundSlots[3]->Stop();
    SoundSlots[8]->Stop();
    Game().SoundOK = c.soundOk;
    Game().Options[4] = c.waveMusic;
    PlaySound(c.slot, 1);
    EXPECT_EQ(SoundSlots[c.slot & 0xFF]->Playing(), c.plays);
  }
  Game().SoundOK = 0;
  ReleaseDirectSound();
}

}  // namespace

namespace {

class FormMusic : public formtest::FormFixture {};

TEST_F(FormMusic, WaveMusicReplacesSlot8AndOnlyLoadsIt) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);  // a silent output is enough
  if (!CreateDirectSound()) GTEST_SKIP() << "no audio output";
  InitDirectSound(0, 9);
  Game().SoundOK = 1;
  formtest::fs::create_directories(gameDir_ / "Wave");
  WriteWave(gameDir_ / "Wave" / "bgm7.wav");
  ASSERT_EQ(LoadWaveSlot(8, (gameDir_ / "Wave" / "bgm7.wav").string()), 0);
  TForm2& f = MakeForm();
  Game().Options[4] = 1;
  SoundSlots[8]->Play(true);
  const auto old = SoundSlots[8];
  f.PlayMusic("BGM7");  // the file is found without regard to case
  ASSERT_TRUE(SoundSlots[8]);
  EXPECT_NE(SoundSlots[8], old);
  EXPECT_FALSE(SoundSlots[8]->Playing());  // the caller starts it
  EXPECT_FALSE(old->Playing());            // the old piece was stopped
  f.PlayMusic("bgm9");                     // no such file: the slot is left empty
  EXPECT_FALSE(SoundSlots[8]);
  PlaySound(8, -1);                        // and playing it does nothing
  Game().SoundOK = 0;
  ReleaseDirectSound();
}

TEST_F(FormMusic, MidiWithMusicOffStartsNothing) {
  TForm2& f = MakeForm();
  Game().Options[4] = 0;
  Game().Options[0] = 0;
  f.PlayMusic("bgm0");
  EXPECT_NE(MidiMode(), 526);
}

}  // namespace

namespace {

class FormRebuild : public formtest::FormFixture {};

TEST_F(FormRebuild, FailedRebuildKeepsTheOldSurfacesAndFramesGoOn) {
  TForm2& f = StartForm();
  ASSERT_EQ(f.FHooked, 1);
  SurfacePtr old[kSurfaceCount];
  for (int i = 0; i < kSurfaceCount; ++i) old[i] = f.FSurfaces[i];
  const SurfacePtr oldBack = f.FBackBuffer;
  formtest::fs::remove(gameDir_ / "Glimmet.dll");
  formtest::fs::remove(gameDir_ / "Mapp");
  // F9 as the key handler runs it: a form event, so the failure reaches the handler.
  app_->Guard([&] { f.SwitchToWindowed(); });
  EXPECT_EQ(LastMessage(), "Unable to load bitmap Mapp");
  for (int i = 0; i < kSurfaceCount; ++i) EXPECT_EQ(f.FSurfaces[i], old[i]) << i;
  EXPECT_EQ(f.FBackBuffer, oldBack);
  EXPECT_EQ(f.FHooked, 1);
  EXPECT_FALSE(f.Closed());
  const int before = display_.PresentCount();
  app_->Step();
  EXPECT_EQ(display_.PresentCount(), before + 1);
}

}  // namespace

namespace {

class FormMidi : public formtest::FormFixture {
 protected:
  // The started form with MIDI music playing bgm0, or false when there is no output.
  bool StartWithMidi() {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    TForm2& f = StartForm();
    if (!Game().SoundOK) return false;
    Game().Options[4] = 0;
    Game().Options[0] = 1;
    f.PlayMusic("bgm0");
    return MidiMode() == 526;
  }
};

TEST_F(FormMidi, TheEndNotificationStartsThePieceAgain) {
  if (!StartWithMidi()) GTEST_SKIP() << "no MIDI output";
  // Render the piece to its end here (faster than the output would): the sequencer then
  // posts its end notification to the event loop.
  std::vector<float> block(2 * 4096);
  for (int i = 0; i < 44100 * 120 / 4096 && MidiMode() == 526; ++i)
    plat::SharedSequencer().RenderAdd(block.data(), 4096, 44100);
  ASSERT_EQ(MidiMode(), 525) << "the piece did not end";
  for (int i = 0; i < 5 && MidiMode() != 526; ++i) app_->Step();
  EXPECT_EQ(MidiMode(), 526);  // the loop handed the notification to the form: played again
  app_->Guard([&] { form_->FormDestroy(); });
  EXPECT_EQ(MidiDeviceId, 0);  // MIDI music: the device is closed at exit
}

TEST_F(FormMidi, AStoppedPieceIsNotRestartedByALateNotification) {
  if (!StartWithMidi()) GTEST_SKIP() << "no MIDI output";
  Game().Options[0] = 0;
  form_->PlayMusic("bgm0");  // music switched off: stopped
  plat::Event n;
  n.kind = plat::EventKind::MciNotify;
  form_->DispatchEvent(n);
  EXPECT_NE(MidiMode(), 526);
}

TEST_F(FormMidi, WithWaveMusicTheDeviceIsLeftOpenAtExit) {
  if (!StartWithMidi()) GTEST_SKIP() << "no MIDI output";
  Game().Options[4] = 1;
  app_->Guard([&] { form_->FormDestroy(); });
  EXPECT_NE(MidiDeviceId, 0);
  CloseMidi();
}

}  // namespace
