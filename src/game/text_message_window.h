#pragma once
// The message window: longer texts (key help, town people's lines, enemy information)
// typed out one character per frame onto the text surface and laid over the play view
// while GameMode is gmMessage.
//
// A text is Shift-JIS bytes. Its first byte is a filler that is never drawn; it ends
// with "*" (or "@", the page separator of the "Mes" resource). Control characters:
//   "#"            line break
//   "*" / "@"      end of the text
//   "fNNVx"        go on when GameFlags[NN] == V, else skip past the next "*"
//   "sNNVx"        go on when NN == PlayerData.NextStage, else skip past the next "*"
//   "gNNVx"        GameFlags[NN] := V and go on
// NN two decimal digits, V one digit (a field that is not a number counts as 0).
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_form.h"
#include "game/game_state.h"
#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// The text, its position and the pen are kept in the game state (MessageText, MessagePos,
// MessageX, MessageY); MessagePos is kMessageEnd once the text is complete.
constexpr int kMessageMaxBytes = 254;  // positions are bytes and 255 marks the end
constexpr int kMesPageCount = 7;       // pages of the "Mes" resource
constexpr int kHelpPageCount = 3;      // pages 0..2 are the key help

// S := " " + page Page of the "Mes" text resource + a code-0 character. A page beyond
// the resource gives an empty text (" *" + code 0). Raises EGameError when the
// resource itself is missing.
void GetMessageText(uint8_t Page, std::string& S);

// Starts showing Text (the caller has cleared the text surface): position 2, pen at
// (0, 0), GameMode := gmMessage. Any text other than a help page ends a running help
// (HelpPage := 0), so that closing this window returns to play instead of paging on
// through help left open with Esc.
void ShowMessageWindow(std::string_view Text);

// Fills (0, 0)-(392, 172) of the text surface black: the surface's transparent colour.
void ClearTextSurface(TDDCanvas& Canvas);
// The same on the form's text surface; nothing before the surfaces exist.
void ClearMessageSurface(TGameForm& form);

// The frame step of gmMessage: window background, at most one new character, and the
// text surface laid over the back buffer at (124, 96).
void DrawMessage(plat::Surface& Back, const plat::Surface& Status, const plat::Surface& TextSurface,
                 TDDCanvas& TextCanvas);

// The raw bytes of the "Mes" resource (pages between "@" marks, CR LF between pages).
const std::string& MesResourceBytes();
