// The game form: its events (create, show, destroy, keys, MIDI end), its display objects
// and work surfaces with the tile-set swap and the windowed rebuild of F9, its sound slots
// and music. The frame loop it hooks into the application is in game_frame_loop.cpp.
#include "game/mainsunit.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "game/boss_start.h"
#include "game/fight_combat.h"
#include "game/game_key_dispatch.h"
#include "game/game_settings.h"
#include "game/game_start.h"
#include "game/game_state.h"
#include "game/net_menu.h"
#include "game/net_players.h"
#include "game/screen_title.h"
#include "game/stage_events.h"
#include "game/text_font_list.h"
#include "game/view_map.h"
#include "media/bitmap.h"
#include "media/joystick.h"
#include "media/midi.h"
#include "media/sound.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/cursor.h"
#include "platform/app/error.h"
#include "platform/app/message_box.h"
#include "platform/files/files.h"
#include "platform/input/keys.h"
#include "platform/module/module.h"

const char* const SurfaceNames[6] = {"Patex51", "Stage", "@", "Status", "pChr", "Mapp"};
const char* const WaveNames[kSoundSlotCount] = {"sword", "death", "fire", "soundb", "meter",
                                   "door",  "heal",  "get",  "bgm0",   "unhit"};

namespace {

// The resource library stays open only while the base bitmaps are copied out of it.
struct LibraryGuard {
  plat::ModuleHandle module;
  explicit LibraryGuard(plat::ModuleHandle m) : module(m) {}
  ~LibraryGuard() {
    if (module) plat::FreeLibrary(module);
  }
  LibraryGuard(const LibraryGuard&) = delete;
  LibraryGuard& operator=(const LibraryGuard&) = delete;
};

// Restores the frame hooks to a saved state however the block is left.
struct HookGuard {
  TForm2& form;
  bool state;
  HookGuard(TForm2& f, bool s) : form(f), state(s) {}
  ~HookGuard() { form.SetFrameHooks(state); }
  HookGuard(const HookGuard&) = delete;
  HookGuard& operator=(const HookGuard&) = delete;
};

// "<current folder>/Wave/<name>.<ext>", the folder and file found without regard to case.
std::string WavePath(const std::string& name, const char* ext) {
  return plat::GamePath({"Wave", name + ext}).string();
}

// What CreateSurfaces builds, made completely before any of it replaces the form's fields.
struct SurfaceSet {
  CanvasPtr primaryCanvas, backCanvas, textCanvas;
  SurfacePtr surfaces[kSurfaceCount];
};

SurfaceSet BuildSurfaceSet(DirectDrawPtr& dd, const SurfacePtr& primary, const SurfacePtr& back) {
  if (!dd) throw EGameError("DirectDraw object not created");
  SurfaceSet set;
  set.primaryCanvas = std::make_shared<TDDCanvas>(primary);
  set.backCanvas = std::make_shared<TDDCanvas>(back);

  // Bitmaps are matched to the palette on the primary surface, so it goes on first.
  dd->SetPalette(LoadSurfacePalette(dd, "Paletteb.bmp"));

  {
    // A missing library is no error: every bitmap then comes from its file.
    LibraryGuard glimmet(plat::LoadLibrary("Glimmet"));
    for (int i : {0, 1, 3, 4, 5}) {
      set.surfaces[i] = LoadBitmapSurface(dd, SurfaceNames[i], 0, 0, glimmet.module);
      const uint8_t key = i < 3 ? 255 : 254;
      SetSourceColorKey(key, key, set.surfaces[i]);
    }
  }

  if (!CreateOffscreenSurface(464, 624, set.surfaces[sfMap], dd) || !set.surfaces[sfMap])
    throw EGameError("CreateSurface failed");
  if (!CreateOffscreenSurface(200, 400, set.surfaces[sfText], dd) || !set.surfaces[sfText])
    throw EGameError("CreateSurface failed");
  set.textCanvas = std::make_shared<TDDCanvas>(set.surfaces[sfText]);
  SetSourceColorKey(0, 0, set.surfaces[sfText]);
  return set;
}

}  // namespace

void TForm2::CreateSurfaces() {
  SurfaceSet set = BuildSurfaceSet(FDirectDraw, FPrimary, FBackBuffer);
  FPrimaryCanvas = std::move(set.primaryCanvas);
  FBackCanvas = std::move(set.backCanvas);
  for (int i = 0; i < kSurfaceCount; ++i) FSurfaces[i] = std::move(set.surfaces[i]);
  FTextCanvas = std::move(set.textCanvas);
  RenderMapLayer(0, *FSurfaces[sfMap], *FSurfaces[sfTiles], *FSurfaces[sfMapParts]);
}

void TForm2::FreeSurfaces() {
  // Canvases first: they hold the device contexts of the surfaces released below.
  if (FPrimaryCanvas) FPrimaryCanvas->ReleaseSurfaceDC();
  if (FBackCanvas) FBackCanvas->ReleaseSurfaceDC();
  if (FTextCanvas) FTextCanvas->ReleaseSurfaceDC();
  FPrimaryCanvas.reset();
  FBackCanvas.reset();
  FTextCanvas.reset();
  FPrimary.reset();
  FBackBuffer.reset();  // the attached (or windowed) back buffer goes with the primary
  FClipper.reset();
  for (SurfacePtr& s : FSurfaces) s.reset();
  FDirectDraw.reset();
}

void TForm2::LoadLibraryBitmap(plat::ModuleHandle module, const std::string& name) {
  // The hooks come back as they were even when the load fails: a failure left them off for
  // good, and the game stood still with nothing to say why.
  HookGuard hooks(*this, FHooked != 0);
  SetFrameHooks(false);
  // The old tile set stays until the new one is wholly loaded: a failed load leaves a
  // picture to draw with instead of none.
  SurfacePtr tiles = LoadBitmapSurface(FDirectDraw, name, 0, 0, module);
  SetSourceColorKey(255, 255, tiles);
  FSurfaces[sfTiles] = std::move(tiles);
}

void TForm2::SwitchToWindowed() {
  const bool saved = FHooked != 0;
  SetFrameHooks(false);

  // The windowed display is built beside the old one; the old objects go only once the new
  // ones stand, so a failure leaves a complete set to draw on.
  DirectDrawPtr dd;
  SurfacePtr primary, back;
  ClipperPtr clipper;
  if (SetWindowedMode(dd, primary, back, clipper) != 0 || !dd || !primary || !back) {
    if (FDirectDraw) FDirectDraw->FlipToGDISurface();
    plat::ShowMessageBox("Failed to Set Windowed Mode", "", plat::MessageKind::Error);
    Close();
    return;
  }
  try {
    SurfaceSet set = BuildSurfaceSet(dd, primary, back);
    FreeSurfaces();
    FDirectDraw = std::move(dd);
    FPrimary = std::move(primary);
    FBackBuffer = std::move(back);
    FClipper = std::move(clipper);
    FPrimaryCanvas = std::move(set.primaryCanvas);
    FBackCanvas = std::move(set.backCanvas);
    for (int i = 0; i < kSurfaceCount; ++i) FSurfaces[i] = std::move(set.surfaces[i]);
    FTextCanvas = std::move(set.textCanvas);
  } catch (...) {
    // The old palette goes back on the display the old surfaces are drawn with.
    if (FDirectDraw) FDirectDraw->SetPalette(FDirectDraw->PrimaryPalette);
    SetFrameHooks(saved);
    throw;
  }
  RenderMapLayer(0, *FSurfaces[sfMap], *FSurfaces[sfTiles], *FSurfaces[sfMapParts]);
  // Frames resume only for a game that had started; after a failed start the screen
  // stays still as before.
  SetFrameHooks(Started() ? true : saved);
}

plat::Surface* TForm2::WorkSurface(int index) {
  return index >= 0 && index < kSurfaceCount ? FSurfaces[index].get() : nullptr;
}

void TForm2::LoadWaves() {
  for (int i = 0; i < kSoundSlotCount; ++i) LoadWaveSlot(static_cast<uint8_t>(i), WavePath(WaveNames[i], ".wav"));
}

void TForm2::PlaySound(int slot, int mode) {
  TGameState& g = Game();
  if (!g.SoundOK) return;
  // The slot is a byte from here on; the music test must see the slot that is played.
  const uint8_t s = static_cast<uint8_t>(slot);
  if (s == sndMusic && g.WaveMusic() != 1) return;
  PlaySoundSlot(s, mode);
}

void TForm2::PlayMusic(const std::string& name) {
  TGameState& g = Game();
  if (g.WaveMusic() == 1) {
    StopMidi();
    CloseMidi();
    // Without a sound device there are no slots to stop or load.
    if (!g.SoundOK) return;
    PlaySoundSlot(sndMusic, 0);
    ReleaseSoundSlot(sndMusic);
    LoadWaveSlot(sndMusic, WavePath(name, ".wav"));
    return;
  }
  StopMidi();
  if (g.MusicOn() == 1) PlayMidiFile(Handle, WavePath(name, ".mid"));
}

TForm2::TForm2(plat::Application& app) : app_(app) {
  app_.OnEvent = [this](const plat::Event& e) { DispatchEvent(e); };
  RoomClearedHandler = CallRoomCleared;
}

TForm2::~TForm2() {
  // The loop may outlive the form (tests): leave it no way back into a dead form.
  app_.OnIdle = nullptr;
  app_.OnMessage = nullptr;
  app_.OnEvent = nullptr;
  app_.OnException = nullptr;
  if (Form2 == this) Form2 = nullptr;
}

void TForm2::FormCreate() {
  TGameState& g = Game();
  createFailed_ = true;
  g.PlayerCount = 0;
  g.PlayStartTick = static_cast<int32_t>(plat::GetTickCount());
  g.FontIndex = 0;
  g.MarketPrice = 25;
  g.ScoreReports = 0;
  g.NetStageCount = 2;

  app_.OnException = [this](const std::exception& e) { ExceptionHandler(e); };

  InitDDSettings(0, 1);
  g.SoundOK = CreateDirectSound() ? 1 : 0;
  InitJoystick();
  InitGameState();
  // Once the game state is reset every option is on, so from here the values in memory may
  // be written back at the end. Before that (a town map or enemy file missing) they are
  // whatever the program started with and would overwrite the saved settings. A bad value
  // inside the key (raised by ReadSettings) must not stop the game either: the exit then
  // writes the key whole again, which repairs it for the next start.
  settingsRead_ = true;
  createFailed_ = false;
  if (!ReadSettings()) WriteSettings();
}

void TForm2::FormShow() {
  TGameState& g = Game();
  showing_ = true;
  EnumProviders(Handle);
  BuildFontList(Handle);
  // The "Font" setting may name an entry this machine's list does not have; entry 0 is
  // always there, even when no face of the system was counted.
  ClampFontIndex(std::max<int>(g.FontCount, 1));

  if (!CreateDirectDraw(FDirectDraw)) throw EGameError("Failed to Create DirectDraw");
  if (SetFullScreenMode(FDirectDraw, FPrimary, FBackBuffer, Handle, 640, 480, 8) != 0)
    throw EGameError("Failed to Set Cooperative level");

  if (g.SoundOK) {
    InitDirectSound(Handle, 9);
    LoadWaves();
  }
  CreateSurfaces();
  while (plat::ShowCursor(false) >= 0) {
  }
  CheckPlayerFile();
  // A game state that could not be set up is not played (its error box has already ended
  // the program; this is for a caller that shows the form all the same).
  showing_ = false;
  if (createFailed_) {
    startFailed_ = true;
    return;
  }
  started_ = true;
  SetFrameHooks(true);
}

void TForm2::FormDestroy() {
  TGameState& g = Game();
  if (destroyed_) return;
  destroyed_ = true;
  // A start that failed played nothing: it leaves the saved settings as they were.
  if (settingsRead_ && !startFailed_) WriteSettings();
  FreeSurfaces();
  app_.OnException = nullptr;
  ReleaseDirectSound();
  ReleaseDirectPlay();
  ReleaseBossLibrary();  // a held boss library, whatever the fight's state
  if (g.WaveMusic() == 0) CloseMidi();
  plat::ShowCursor(true);
}

void TForm2::ExceptionHandler(const std::exception& e) { ShowError(e.what()); }

void TForm2::ShowError(const std::string& text) {
  const bool saved = FHooked != 0;
  SetFrameHooks(false);
  if (!started_ && (createFailed_ || showing_)) {
    // The start failed: there is no game to go back to. The box stands alone (the game
    // window, which never showed a frame, goes) and its OK ends the program.
    startFailed_ = true;
    if (FDirectDraw) FDirectDraw->HideWindow();
    plat::ShowMessageBox(text, "", plat::MessageKind::Error);
    Close();
    return;
  }
  if (FDirectDraw) FDirectDraw->FlipToGDISurface();
  plat::ShowMessageBox(text, "", plat::MessageKind::Error);
  SetFrameHooks(saved);
}

void TForm2::MciNotify() {
  ReplayMidi();
}

void TForm2::Close() {
  closed_ = true;
  app_.Terminate();
}

void TForm2::DispatchEvent(const plat::Event& e) {
  switch (e.kind) {
    case plat::EventKind::KeyDown: {
      uint16_t key = e.key;
      FormKeyDown(key, e.shift);
      break;
    }
    case plat::EventKind::KeyUp: {
      uint16_t key = e.key;
      FormKeyUp(key, e.shift);
      break;
    }
    case plat::EventKind::MciNotify:
      MciNotify();
      break;
    case plat::EventKind::Quit:
      Close();
      break;
    case plat::EventKind::None:
      break;
  }
}

// F8 to F10 belong to the form; every other key goes to the game's key dispatch. After a
// start that failed only F10 acts: no menu may run on a game state that was never set up,
// and nothing may be saved from it.
void TForm2::FormKeyDown(uint16_t& key, TShiftState) {
  using namespace plat;
  if (startFailed_) {
    if (key == VK_F10) Close();
    return;
  }
  switch (key) {
    case VK_F10: Close(); break;
    case VK_F8: CalibrateJoystick(); break;
    case VK_F9: SwitchToWindowed(); break;
    default: KeyDispatch(key); break;
  }
}

void TForm2::FormKeyUp(uint16_t& key, TShiftState) {
  TGameState& g = Game();
  using namespace plat;
  if (startFailed_) return;
  switch (key) {
    case VK_LEFT: case VK_RIGHT: case VK_NUMPAD4: case VK_NUMPAD6:
      g.ActorTable[actPlayer].DX = 0;
      break;
    case VK_UP: case VK_DOWN: case VK_NUMPAD2: case VK_NUMPAD8:
      g.ActorTable[actPlayer].DY = 0;
      break;
    default: break;
  }
}
