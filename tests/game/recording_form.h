#pragma once
// A stand-in for the game form that records what the rules ask of it (sounds, music, tile
// sets, the F9 and F10 requests) and holds plain work surfaces. It is Form2 while it lives.
#include <memory>
#include <string>
#include <vector>

#include "game/game_form.h"
#include "media/ddcanvas.h"
#include "media/ddraw.h"
#include "platform/video/surface.h"

class RecordingForm final : public TGameForm {
 public:
  struct Sound {
    int slot, mode;
    bool operator==(const Sound&) const = default;
  };

  RecordingForm() : previous_(Form2) { Form2 = this; }
  ~RecordingForm() override { Form2 = previous_; }
  RecordingForm(const RecordingForm&) = delete;
  RecordingForm& operator=(const RecordingForm&) = delete;

  // Work surfaces of the form's sizes, each filled with `fill`, and the text canvas.
  void MakeSurfaces(uint8_t fill = 0) {
    for (int i = 0; i < kSurfaceCount; ++i) {
      const int w = i == sfMap ? 464 : i == sfText ? 200 : 640;
      const int h = i == sfMap ? 624 : i == sfText ? 400 : 480;
      surfaces[i] = std::make_shared<plat::Surface>(w, h);
      surfaces[i]->fill(fill);
    }
    textCanvas = std::make_shared<TDDCanvas>(surfaces[sfText]);
  }

  void PlaySound(int slot, int mode) override { sounds.push_back({slot, mode}); }
  void PlayMusic(const std::string& name) override { music.push_back(name); }
  plat::Surface* WorkSurface(int index) override {
    return index >= 0 && index < kSurfaceCount ? surfaces[index].get() : nullptr;
  }
  TDDCanvas* TextCanvas() override { return textCanvas.get(); }
  void LoadLibraryBitmap(plat::ModuleHandle, const std::string& name) override {
    tileSets.push_back(name);
  }
  void SwitchToWindowed() override { ++windowedSwitches; }
  void Close() override { ++closes; }

  std::vector<Sound> sounds;
  std::vector<std::string> music;
  std::vector<std::string> tileSets;
  int windowedSwitches = 0;
  int closes = 0;
  SurfacePtr surfaces[kSurfaceCount];
  CanvasPtr textCanvas;

 private:
  TGameForm* previous_;
};
