#include "game/text_chat.h"

#include <string>
#include <utility>

#include "game/game_state.h"


namespace {

// The chat lines and the input box use a fixed face, whatever the font list says.
constexpr const char* kChatFace = "Times New Roman";

// Ends a block of canvas drawing whatever happens inside it: the surface must be
// free again before it is blitted or presented.
struct CanvasBlock {
  TDDCanvas& canvas;
  ~CanvasBlock() { canvas.ReleaseSurfaceDC(); }
};

int FirstFreeLine() {
  for (int i = 0; i < kChatLineCount; ++i)
    if (Game().ChatLines[i].Free == 1) return i;
  return -1;
}

int LineOfSender(uint8_t sender) {
  for (int i = 0; i < kChatLineCount; ++i)
    if (Game().ChatSenders[i] == sender) return i;
  return -1;
}

void FreeLine(int i) {
  TGameState& g = Game();
  g.ChatLines[i].Text.clear();
  g.ChatLines[i].Free = 1;
  g.ChatSenders[i] = kChatNoSender;
}


}  // namespace

uint8_t& ChatCountdown() { return Game().ChatCountdown(); }

void ClearChat() {
  for (int i = 0; i < kChatLineCount; ++i) FreeLine(i);
}

void AddChatLine(std::string_view Text, uint8_t Sender, uint8_t Append) {
  TGameState& g = Game();
  const int free = FirstFreeLine();
  if (Append == 1) {
    // Only 0..19 name a player; a larger number (from a bad network record) would
    // read past the name table and is refused.
    if (Sender >= kMaxPlayers) return;
    const int line = LineOfSender(Sender);
    if (line < 0) {
      if (free < 0) return;
      g.ChatSenders[free] = Sender;
      std::string line = "(";  // built by appends: GCC 12 warns falsely on chained operator+
      line.append(std::to_string(Sender)).append(")").append(g.PlayerNames[Sender].str());
      line.append(":  ").append(Text);
      g.ChatLines[free].Text = std::move(line);
      g.ChatLines[free].Free = 0;
      ChatCountdown() = kChatShowFrames;
      return;
    }
    std::string& text = g.ChatLines[line].Text;
    if (Text.size() == 1 && Text[0] == kChatBackspace) {
      if (!text.empty()) text.pop_back();
    } else {
      text.append(Text);
    }
    g.ChatLines[line].Free = 0;
    ChatCountdown() = kChatShowFrames;
    return;
  }
  if (free < 0) return;
  g.ChatLines[free].Text = std::string(Text);
  g.ChatLines[free].Free = 0;
  ChatCountdown() = kChatShowFrames;
}

void ScrollChatLines() {
  TGameState& g = Game();
  int d = 0;
  for (int i = 0; i < kChatLineCount; ++i) {
    if (g.ChatLines[i].Free == 0) {
      d = i;
      break;
    }
  }
  for (int j = d; j <= kChatLineCount - 2; ++j) {
    g.ChatLines[j] = g.ChatLines[j + 1];
    g.ChatSenders[j] = g.ChatSenders[j + 1];
    FreeLine(j + 1);
  }
  // With only the bottom line in use the shift above moves nothing; that line must
  // still go, or it would stay on screen for ever.
  if (d == kChatLineCount - 1) FreeLine(d);
  ChatCountdown() = kChatShowFrames;
}

void UseChatFont(TDDCanvas& Canvas, int Size) {
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font.Color = clWhite;
  Canvas.Font.Name = kChatFace;
  Canvas.Font.Size = Size;
}

void DrawChatLines(plat::Surface& /*Back*/, TDDCanvas& Canvas) {
  TGameState& g = Game();
  if (ChatCountdown() == 0) return;
  {
    CanvasBlock block{Canvas};
    UseChatFont(Canvas, 12);
    const int h = Canvas.TextHeight("A");
    for (int i = 0; i < kChatLineCount; ++i)
      if (!g.ChatLines[i].Text.empty()) Canvas.TextOut(80, 296 + i * h, g.ChatLines[i].Text);
  }
  if (--ChatCountdown() == 0) ScrollChatLines();
}

void ClearChatInput() {
  TGameState& g = Game();
  g.ChatInput.clear();
  g.ChatLength = 0;
}

void DrawChatInput(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas) {
  TGameState& g = Game();
  for (int column = 0; column < 36; ++column)
    for (int row = 0; row < 4; ++row)
      plat::BltFast(Back, 176 + 8 * column, 394 + 8 * row, Status, kChatBoxTileRect, true);

  if (g.ChatBlink > 15) {
    g.ChatBlink = 0;
    plat::BltFast(Back, 176 + 12 * g.ChatLength, 398, Status, kChatCaretRect, true);
  } else {
    ++g.ChatBlink;
  }

  CanvasBlock block{Canvas};
  UseChatFont(Canvas, 10);
  if (!g.ChatInput.empty()) Canvas.TextOut(176, 398, g.ChatInput);
}
