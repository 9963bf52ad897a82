#include "game/mainsunit.h"

#include <algorithm>

#include "game/font_list.h"

#include "game/game_start.h"
#include "game/game_state.h"
#include "game/net_menu.h"
#include "game/settings.h"
#include "game/title_menu.h"
#include "media/joymidi.h"
#include "media/sound.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/cursor.h"
#include "platform/app/error.h"
#include "platform/app/message_box.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(plat::Application& app) : app_(app) {
  app_.OnEvent = [this](const plat::Event& e) { DispatchEvent(e); };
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
  createFailed_ = true;
  Game().PlayerCount = 0;
  Game().PlayStartTick = static_cast<int32_t>(plat::GetTickCount());
  Game().FontIndex = 0;
  Game().MarketPrice = 25;
  Game().ScoreReports = 0;
  Game().NetStageCount = 2;

  app_.OnException = [this](const std::exception& e) { ExceptionHandler(e); };

  InitDDSettings(0, 1);
  Game().SoundOK = CreateDirectSound() ? 1 : 0;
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
  EnumProviders(Handle);
  BuildFontList(Handle);
  // The "Font" setting may name an entry this machine's list does not have; entry 0 is
  // always there, even when no face of the system was counted.
  ClampFontIndex(std::max<int>(Game().FontCount, 1));

  if (!CreateDirectDraw(FDirectDraw)) throw EGameError("Failed to Create DirectDraw");
  if (SetFullScreenMode(FDirectDraw, FPrimary, FBackBuffer, Handle, 640, 480, 8) != 0)
    throw EGameError("Failed to Set Cooperative level");

  if (Game().SoundOK) {
    InitDirectSound(Handle, 9);
    LoadWaves();
  }
  CreateSurfaces();
  while (plat::ShowCursor(false) >= 0) {
  }
  CheckPlayerFile();
  // A game state that could not be set up is not played: the screen stays as it is and
  // only F10 (or closing the window) is left.
  if (createFailed_) return;
  started_ = true;
  SetFrameHooks(true);
}

void TForm2::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  if (settingsRead_) WriteSettings();
  FreeSurfaces();
  app_.OnException = nullptr;
  ReleaseDirectSound();
  // ReleaseDirectPlay goes here (the network transport).
  // If BossActive: the boss library (BossModule) is freed here (the boss fight).
  if (Game().Options[4] == 0) CloseMidi();
  plat::ShowCursor(true);
}

void TForm2::SetFrameHooks(bool on) {
  if (static_cast<uint8_t>(on) == FHooked) return;
  FHooked = on ? 1 : 0;
  if (on) {
    app_.OnMessage = [this] {
      bool handled = false;
      HandleMessage(handled);
    };
    app_.OnIdle = [this] {
      bool done = true;
      IdleHandler(done);
    };
  } else {
    app_.OnMessage = nullptr;
    app_.OnIdle = nullptr;
  }
}

void TForm2::HandleMessage(bool& handled) {
  FrameRoutine();
  handled = false;
}

void TForm2::IdleHandler(bool& done) {
  FrameRoutine();
  done = false;
}

void TForm2::ExceptionHandler(const std::exception& e) {
  const bool saved = FHooked != 0;
  SetFrameHooks(false);
  if (FDirectDraw) FDirectDraw->FlipToGDISurface();
  plat::ShowMessageBox(e.what(), "", plat::MessageKind::Error);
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

void PlaySound(int slot, int mode) {
  if (Form2) Form2->PlaySound(slot, mode);
}

void PlayMusic(const std::string& name) {
  if (Form2) Form2->PlayMusic(name);
}

void SwitchToWindowed() {
  if (Form2) Form2->SwitchToWindowed();
}

