#include "game/text_message_window.h"

#include "game/text_font_list.h"

#include "game/game_state.h"
#include "game/texts/mes_resource.h"
#include "game/view_window_frame.h"
#include "platform/app/error.h"


namespace {

struct CanvasBlock {
  TDDCanvas& canvas;
  ~CanvasBlock() { canvas.ReleaseSurfaceDC(); }
};

// The face the player chose: entry FontIndex of the font list.
std::string MessageFaceName() { return FontFaceName(Game().FontIndex); }

bool IsControl(int c) {
  return c == '#' || c == '*' || c == '@' || c == 'f' || c == 's' || c == 'g';
}

// Shift-JIS lead bytes: the byte starts a double-byte character.
bool IsLeadByte(int c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(int c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }

// The byte at 1-based position p of MessageText, or -1 past the end. Only the first
// 254 bytes are reachable: the position is a byte and 255 is the end mark.
int ByteAt(int p) {
  TGameState& g = Game();
  if (p < 1 || p > kMessageMaxBytes || p > static_cast<int>(g.MessageText.size())) return -1;
  return static_cast<uint8_t>(g.MessageText[p - 1]);
}

int DigitAt(int p) {
  const int c = ByteAt(p);
  return (c >= '0' && c <= '9') ? c - '0' : -1;
}

// Handles the five-byte code at pos; answers the position after it, after the next
// "*" when a test fails, or kMessageEnd when the text runs out.
int HandleCode(int pos) {
  if (ByteAt(pos + 4) < 0) return kMessageEnd;  // a code cut short by the end of the text
  const int d1 = DigitAt(pos + 1), d2 = DigitAt(pos + 2);
  const int number = (d1 < 0 || d2 < 0) ? 0 : d1 * 10 + d2;
  const int v = DigitAt(pos + 3) < 0 ? 0 : DigitAt(pos + 3);
  bool goOn = false;
  switch (ByteAt(pos)) {
    case 'f':  // numbers above the flag table never match
      goOn = number < kFlagCount && Game().GameFlags[number] == v;
      break;
    case 's':
      goOn = number == Game().PlayerData.NextStage;
      break;
    case 'g':  // numbers above the flag table set nothing
      if (number < kFlagCount) Game().GameFlags[number] = static_cast<uint8_t>(v);
      goOn = true;
      break;
  }
  if (goOn) return pos + 5;
  for (int p = pos + 5;; ++p) {
    const int c = ByteAt(p);
    if (c < 0) return kMessageEnd;
    if (c == '*') return p + 1;
  }
}

// One frame of typing: handle the byte at MessagePos, then draw the character reached.
void StepMessage(TDDCanvas& canvas, int h) {
  if (Game().MessagePos == kMessageEnd) return;
  int pos = Game().MessagePos;
  int x = Game().MessageX;
  int y = Game().MessageY;

  const int c = ByteAt(pos);
  if (c <= 0) {  // past the end or the code-0 terminator: a text without its end mark
    Game().MessagePos = kMessageEnd;
    return;
  }
  switch (c) {
    case '#':
      y += h;
      x = 0;
      ++pos;
      break;
    case '*':
    case '@':
      Game().MessagePos = kMessageEnd;
      return;
    case 'f':
    case 's':
    case 'g':
      pos = HandleCode(pos);
      break;
    default:
      break;
  }

  const int next = pos >= kMessageEnd ? -1 : ByteAt(pos);
  if (next <= 0) {
    Game().MessagePos = kMessageEnd;
    return;
  }
  if (IsControl(next)) {  // handled next frame; nothing is drawn now
    Game().MessagePos = static_cast<uint8_t>(pos);
    Game().MessageX = static_cast<uint16_t>(x);
    Game().MessageY = static_cast<uint16_t>(y);
    return;
  }

  // A double-byte character is drawn whole in a 16-pixel cell; a single-byte one on its
  // own in half a cell, so texts mixing both are never cut inside a character.
  int length = 1;
  bool draw = true;
  if (IsLeadByte(next)) {
    const int trail = ByteAt(pos + 1);
    if (trail >= 0 && IsTrailByte(trail))
      length = 2;
    else
      draw = false;  // a broken character: skip its lead byte alone
  }
  if (draw) canvas.TextOut(x + 16, y, std::string_view(Game().MessageText).substr(pos - 1, length));
  const int after = pos + length;
  Game().MessagePos = after > kMessageMaxBytes ? kMessageEnd : static_cast<uint8_t>(after);
  Game().MessageX = static_cast<uint16_t>(length == 2 ? x + 16 : x + 8);
  Game().MessageY = static_cast<uint16_t>(y);
}

// The page text without the filler and terminator, or false when the page lies beyond
// the resource.
bool PageText(const std::string& r, int page, std::string_view& out) {
  size_t i = 1;
  int toCount = 2 * page;
  while (toCount > 0 && i < r.size()) {
    if (r[i] == '@') --toCount;
    ++i;
  }
  if (toCount > 0 || i >= r.size()) return false;
  const size_t start = page == 0 ? 1 : i;
  size_t end = r.find('@', start);
  if (end == std::string::npos) end = r.size();
  out = std::string_view(r).substr(start, end - start);
  return true;
}

std::string WithFiller(std::string_view text) {
  std::string s;
  s.reserve(text.size() + 2);
  s += ' ';
  s.append(text);
  s += '\0';
  return s;
}

bool IsHelpText(std::string_view text) {
  const std::string* r = FindMesResource();
  if (!r) return false;
  for (int page = 0; page < kHelpPageCount; ++page) {
    std::string_view body;
    if (PageText(*r, page, body) && text == WithFiller(body)) return true;
  }
  return false;
}

}  // namespace

const std::string& MesResourceBytes() {
  const std::string* r = FindMesResource();
  if (!r) throw EGameError("Resource Mes not found");
  return *r;
}

void GetMessageText(uint8_t Page, std::string& S) {
  std::string_view body;
  if (PageText(MesResourceBytes(), Page, body))
    S = WithFiller(body);
  else
    S = WithFiller("*");
}

void ShowMessageWindow(std::string_view Text) {
  TGameState& g = Game();
  if (!IsHelpText(Text)) g.HelpPage() = 0;
  g.MessageText.assign(Text);
  g.MessagePos = 2;
  g.MessageX = 0;
  g.MessageY = 0;
  g.GameMode = gmMessage;
}

void ClearTextSurface(TDDCanvas& Canvas) {
  CanvasBlock block{Canvas};
  Canvas.Brush.Style = TBrushStyle::bsSolid;
  Canvas.Brush.Color = clBlack;
  Canvas.FillRect(plat::Rect{0, 0, 392, 172});
}

void DrawMessage(plat::Surface& Back, const plat::Surface& Status, const plat::Surface& TextSurface,
                 TDDCanvas& TextCanvas) {
  DrawWindowFrame(Back, Status, 100, 64, 540, 304, false);
  {
    CanvasBlock block{TextCanvas};
    TextCanvas.Brush.Style = TBrushStyle::bsClear;
    TextCanvas.Font.Color = clWhite;
    TextCanvas.Font.Name = MessageFaceName();
    TextCanvas.Font.Size = 10;
    const int h = TextCanvas.TextHeight("A");
    StepMessage(TextCanvas, h);
  }
  plat::BltFast(Back, 124, 96, TextSurface, plat::Rect{0, 0, 392, 172}, true);
}

void ClearMessageSurface(TGameForm& form) {
  if (TDDCanvas* canvas = form.TextCanvas()) ClearTextSurface(*canvas);
}
