// The form's display objects and sounds: the seven work surfaces, the tile-set swap for
// stages and bosses, the windowed rebuild of F9, the sound slots and the music.
#include <filesystem>
#include <memory>

#include "game/game_state.h"
#include "game/mainsunit.h"
#include "game/map_view.h"
#include "media/bitmap.h"
#include "media/joymidi.h"
#include "media/sound.h"
#include "platform/app/error.h"
#include "platform/app/message_box.h"
#include "platform/files/files.h"
#include "platform/module/module.h"

const char* const SurfaceNames[6] = {"Patex51", "Stage", "@", "Status", "pChr", "Mapp"};
const char* const WaveNames[10] = {"sword", "death", "fire", "soundb", "meter",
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
  PalettePtr palette;
  SurfacePtr surfaces[kSurfaceCount];
};

SurfaceSet BuildSurfaceSet(DirectDrawPtr& dd, const SurfacePtr& primary, const SurfacePtr& back) {
  if (!dd) throw EGameError("DirectDraw object not created");
  SurfaceSet set;
  set.primaryCanvas = std::make_shared<TDDCanvas>(primary);
  set.backCanvas = std::make_shared<TDDCanvas>(back);

  set.palette = LoadSurfacePalette(dd, "Paletteb.bmp");
  // Bitmaps are matched to the palette on the primary surface, so it goes on first.
  dd->SetPalette(set.palette);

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
  FPalette = std::move(set.palette);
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
  FPalette.reset();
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
    FPalette = std::move(set.palette);
    for (int i = 0; i < kSurfaceCount; ++i) FSurfaces[i] = std::move(set.surfaces[i]);
    FTextCanvas = std::move(set.textCanvas);
  } catch (...) {
    // The old palette goes back on the display the old surfaces are drawn with.
    if (FDirectDraw && FPalette) FDirectDraw->SetPalette(FPalette);
    SetFrameHooks(saved);
    throw;
  }
  RenderMapLayer(0, *FSurfaces[sfMap], *FSurfaces[sfTiles], *FSurfaces[sfMapParts]);
  // Frames resume only for a game that had started; after a failed start the screen
  // stays still as before.
  SetFrameHooks(Started() ? true : saved);
}

void TForm2::LoadWaves() {
  for (int i = 0; i < 10; ++i) LoadWaveSlot(static_cast<uint8_t>(i), WavePath(WaveNames[i], ".wav"));
}

void TForm2::PlaySound(int slot, int mode) {
  if (!Game().SoundOK) return;
  // The slot is a byte from here on; the music test must see the slot that is played.
  const uint8_t s = static_cast<uint8_t>(slot);
  if (s == 8 && Game().Options[4] != 1) return;
  PlaySoundSlot(s, mode);
}

void TForm2::PlayMusic(const std::string& name) {
  if (Game().Options[4] == 1) {
    StopMidi();
    CloseMidi();
    // Without a sound device there are no slots to stop or load.
    if (!Game().SoundOK) return;
    PlaySoundSlot(8, 0);
    ReleaseSoundSlot(8);
    LoadWaveSlot(8, WavePath(name, ".wav"));
    return;
  }
  StopMidi();
  if (Game().Options[0] == 1) PlayMidiFile(Handle, WavePath(name, ".mid"));
}
