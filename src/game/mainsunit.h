#pragma once
// The game form: one window on which everything is drawn. It owns the display objects,
// the palette, the work surfaces, the sound slots and the music, and hooks the frame loop
// into the application. Game rules see it only as a TGameForm (game/game_form.h).
#include <cstdint>
#include <exception>
#include <string>

#include "game/game_form.h"
#include "media/ddcanvas.h"
#include "media/ddraw.h"
#include "media/sound.h"
#include "platform/app/events.h"
#include "platform/module/module.h"

namespace plat {
class Application;
}  // namespace plat

using TShiftState = plat::ShiftState;
using plat::ssAlt;
using plat::ssCtrl;
using plat::ssShift;

// Bitmap names of surfaces 0..5; "@" (the map surface) is never loaded.
extern const char* const SurfaceNames[6];
// Waves of the ten sound slots; slot 8 is also the wave music.
extern const char* const WaveNames[kSoundSlotCount];

class TForm2 final : public TGameForm {
 public:
  explicit TForm2(plat::Application& app);
  ~TForm2() override;
  TForm2(const TForm2&) = delete;
  TForm2& operator=(const TForm2&) = delete;

  // ---- Fields, in the form's order ----
  uint8_t FHooked = 0;
  DirectDrawPtr FDirectDraw;
  // The palette is FDirectDraw->PrimaryPalette: the display object is its one owner.
  ClipperPtr FClipper;
  SurfacePtr FPrimary;
  SurfacePtr FBackBuffer;
  CanvasPtr FPrimaryCanvas;
  CanvasPtr FBackCanvas;
  CanvasPtr FTextCanvas;
  SurfacePtr FSurfaces[kSurfaceCount];

  WindowHandle Handle = 0;  // the game window
  std::string Caption = "Tamrisk";

  // ---- Form events ----
  void FormCreate();
  void FormShow();
  void FormDestroy();
  void FormKeyDown(uint16_t& key, TShiftState shift);
  void FormKeyUp(uint16_t& key, TShiftState shift);

  // ---- Frame loop ----
  void SetFrameHooks(bool on);
  void HandleMessage(bool& handled);  // OnMessage: one frame, the message still dispatched
  void IdleHandler(bool& done);       // OnIdle: one frame, no waiting
  void ExceptionHandler(const std::exception& e);
  void ShowError(const std::string& text) override;
  void MciNotify();
  void FrameRoutine();
  void PlayFrame();

  // ---- Surfaces, sounds, music ----
  void CreateSurfaces();
  void FreeSurfaces();
  void LoadLibraryBitmap(plat::ModuleHandle module, const std::string& name) override;
  void LoadWaves();
  void PlaySound(int slot, int mode) override;
  void PlayMusic(const std::string& name) override;
  plat::Surface* WorkSurface(int index) override;
  TDDCanvas* TextCanvas() override { return FTextCanvas.get(); }
  // F9: rebuild everything on a windowed display.
  void SwitchToWindowed() override;

  // Closes the form: the message loop ends and the form is destroyed (FormDestroy).
  void Close() override;
  bool Closed() const { return closed_; }
  // FormCreate and FormShow both went through and the frames run.
  bool Started() const { return started_; }
  // The start raised an error that left no game to play.
  bool StartFailed() const { return startFailed_; }

  // Events of the application reach the form here (keys, MIDI end, close).
  void DispatchEvent(const plat::Event& e);

 private:
  plat::Application& app_;
  bool closed_ = false;
  bool destroyed_ = false;
  bool createFailed_ = false;
  bool settingsRead_ = false;
  bool started_ = false;
  bool showing_ = false;      // inside FormShow
  bool startFailed_ = false;  // the start raised: only F10 is left, nothing is written
};

