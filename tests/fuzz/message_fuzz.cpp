// Message texts (the "Mes" pages and every text the game shows in the message window),
// with their control characters. What must hold: the window always comes to the end of a
// text, one character per frame at most, without drawing outside its surfaces.
#include <memory>
#include <string>

#include "fuzz_target.h"
#include "game/game_state.h"
#include "game/text_message_window.h"
#include "media/bitmap.h"
#include "media/ddcanvas.h"
#include "media/ddraw.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    auto palette = std::make_shared<TDirectDrawPalette>();
    palette->Entries = DefaultPalette332();
    DirectDrawPtr none;
    SetPrimaryPalette(none, palette);
    return true;
  }();
  (void)ready;
  TGameState state;
  SetGame(&state);
  static auto back = std::make_shared<plat::Surface>(640, 480);
  static auto status = std::make_shared<plat::Surface>(640, 480);
  static auto text = std::make_shared<plat::Surface>(400, 200);
  static auto canvas = std::make_shared<TDDCanvas>(text);
  ClearTextSurface(*canvas);
  // The flags the text may test and set; the rest of the input is the text.
  if (size > 0) state.GameFlags[0] = data[0];
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  ShowMessageWindow(body.substr(size > 0 ? 1 : 0));
  int frames = 0;
  while (state.MessagePos != kMessageEnd && frames <= kMessageMaxBytes + 2) {
    DrawMessage(*back, *status, *text, *canvas);
    ++frames;
  }
  FUZZ_CHECK(state.MessagePos == kMessageEnd);
  SetGame(nullptr);
  return 0;
}
