#pragma once
// What the game's rules need of the window they play in: the sound slots and the music,
// the work surfaces and the text canvas, and the display switch and close of the keys.
// The form (TForm2, game/mainsunit.h) is the real one; tests put a recording stand-in in
// Form2. Rule files include this header, never the form's.
#include <string>

#include "platform/module/module.h"

class TDDCanvas;
namespace plat {
class Surface;
}  // namespace plat

// Indices of the work surfaces.
enum : int {
  sfSprites = 0, sfTiles = 1, sfMap = 2, sfStatus = 3, sfCharacters = 4, sfMapParts = 5,
  sfText = 6, kSurfaceCount = 7,
};

// The sound slots, named by the wave each holds; the music slot holds the wave music too.
enum : int {
  sndSword = 0, sndDeath = 1, sndFire = 2, sndSoundB = 3, sndMeter = 4, sndDoor = 5, sndHeal = 6,
  sndGet = 7, sndMusic = 8, sndUnhit = 9,
};

class TGameForm {
 public:
  virtual ~TGameForm() = default;

  // Sound slot `slot` (sndSword .. sndUnhit); mode 1 once, -1 looped, 0 stopped.
  virtual void PlaySound(int slot, int mode) = 0;
  // The music `name` (a wave in sndMusic or a MIDI file, as the options say).
  virtual void PlayMusic(const std::string& name) = 0;

  // Work surface `index` (sfSprites .. sfText), null until the surfaces exist.
  virtual plat::Surface* WorkSurface(int index) = 0;
  // The canvas on the text surface, null until the surfaces exist.
  virtual TDDCanvas* TextCanvas() = 0;
  // Replaces the tile set with bitmap `name` from `module` (or its file).
  virtual void LoadLibraryBitmap(plat::ModuleHandle module, const std::string& name) = 0;

  // An error box for a failure the rules handle themselves (the play goes on).
  virtual void ShowError(const std::string& text);

  // F9: everything rebuilt on a windowed display.
  virtual void SwitchToWindowed() = 0;
  // F10: the message loop ends and the form goes.
  virtual void Close() = 0;
};

// The form the game plays in; null when there is none (the rules then play no sound and
// draw nothing on surfaces).
extern TGameForm* Form2;

// For game code: sound and music through Form2; nothing when there is no form.
void PlaySound(int slot, int mode);
void PlayMusic(const std::string& name);
// An error the rules handle themselves, in the form's error box (a plain box without a form).
void ShowGameError(const std::string& text);
// F9 from the key dispatch.
void SwitchToWindowed();
