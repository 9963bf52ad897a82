#pragma once
// Shared set-up of the message window and chat tests: the game palette on the primary
// surface, real surfaces and canvases, and pixel probes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "../tools/gen_sample/palette.h"
#include "game/game_state.h"
#include "game/text_chat.h"
#include "game/text_message_window.h"
#include "media/ddcanvas.h"
#include "media/ddraw.h"
#include "platform/text/cp932.h"
#include "support/scoped_game_state.h"

namespace texttest {

// Shift-JIS bytes of a UTF-8 literal.
inline std::string Sj(const char* utf8) { return plat::Utf8ToCp932(utf8); }

// A message text as ShowMessageWindow takes it: filler, body, code 0.
inline std::string Msg(const std::string& body) { return " " + body + std::string(1, '\0'); }

// Any pixel in [x0, x1) x [y0, y1) that is not `background`.
inline bool Ink(const plat::Surface& s, int x0, int y0, int x1, int y1, uint8_t background = 0) {
  for (int y = std::max(0, y0); y < std::min(s.height(), y1); ++y)
    for (int x = std::max(0, x0); x < std::min(s.width(), x1); ++x)
      if (s.at(x, y) != background) return true;
  return false;
}

inline int CountOf(const plat::Surface& s, uint8_t index) {
  int n = 0;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x) n += s.at(x, y) == index;
  return n;
}

class TextFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    auto palette = std::make_shared<TDirectDrawPalette>();
    palette->Entries = sample::SamplePalette();
    DirectDrawPtr none;
    SetPrimaryPalette(none, palette);

    back = std::make_shared<plat::Surface>(640, 480);
    status = std::make_shared<plat::Surface>(640, 480);
    text = std::make_shared<plat::Surface>(400, 200);
    text->setColorKey(0, 0);
    status->setColorKey(254, 254);
    status->fill(254);
    backCanvas = std::make_shared<TDDCanvas>(back);
    textCanvas = std::make_shared<TDDCanvas>(text);

    Game().GameMode = gmPlay;
    Game().MyPlayerNo = 0;
    ClearChat();
    ClearChatInput();
    Game().ChatBlink = 0;
  }

  // Cell height of the message font, as DrawMessage measures it.
  int MessageLineHeight() {
    textCanvas->Font.Name = "ＭＳ ゴシック";
    textCanvas->Font.Size = 10;
    const int h = textCanvas->TextHeight("A");
    textCanvas->ReleaseSurfaceDC();
    return h;
  }

  void MessageFrame() { DrawMessage(*back, *status, *text, *textCanvas); }

  ScopedGameState state_;
  SurfacePtr back, status, text;
  CanvasPtr backCanvas, textCanvas;
};

}  // namespace texttest
