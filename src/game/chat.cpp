#include "game/chat.h"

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
  Game().ChatLines[i].Text.clear();
  Game().ChatLines[i].Free = 1;
  Game().ChatSenders[i] = kChatNoSender;
}

// Network game messages: nmChatChar with the character to all players. Nothing is
// sent in play alone; the network layer puts SendChatChar(ch) here.
void SendChatCharSeam(char /*ch*/) {}

}  // namespace

uint8_t& ChatCountdown() { return Game().GameFlags[0]; }

void ClearChat() {
  for (int i = 0; i < kChatLineCount; ++i) FreeLine(i);
}

void AddChatLine(std::string_view Text, uint8_t Sender, uint8_t Append) {
  const int free = FirstFreeLine();
  if (Append == 1) {
    // Only 0..19 name a player; a larger number (from a bad network record) would
    // read past the name table and is refused.
    if (Sender >= kMaxPlayers) return;
    const int line = LineOfSender(Sender);
    if (line < 0) {
      if (free < 0) return;
      Game().ChatSenders[free] = Sender;
      std::string line = "(";  // built by appends: GCC 12 warns falsely on chained operator+
      line.append(std::to_string(Sender)).append(")").append(Game().PlayerNames[Sender].str());
      line.append(":  ").append(Text);
      Game().ChatLines[free].Text = std::move(line);
      Game().ChatLines[free].Free = 0;
      ChatCountdown() = kChatShowFrames;
      return;
    }
    std::string& text = Game().ChatLines[line].Text;
    if (Text.size() == 1 && Text[0] == kChatBackspace) {
      if (!text.empty()) text.pop_back();
    } else {
      text.append(Text);
    }
    Game().ChatLines[line].Free = 0;
    ChatCountdown() = kChatShowFrames;
    return;
  }
  if (free < 0) return;
  Game().ChatLines[free].Text = std::string(Text);
  Game().ChatLines[free].Free = 0;
  ChatCountdown() = kChatShowFrames;
}

void ScrollChatLines() {
  int d = 0;
  for (int i = 0; i < kChatLineCount; ++i) {
    if (Game().ChatLines[i].Free == 0) {
      d = i;
      break;
    }
  }
  for (int j = d; j <= kChatLineCount - 2; ++j) {
    Game().ChatLines[j] = Game().ChatLines[j + 1];
    Game().ChatSenders[j] = Game().ChatSenders[j + 1];
    FreeLine(j + 1);
  }
  // With only the bottom line in use the shift above moves nothing; that line must
  // still go, or it would stay on screen for ever.
  if (d == kChatLineCount - 1) FreeLine(d);
  ChatCountdown() = kChatShowFrames;
}

void DrawChatLines(plat::Surface& /*Back*/, TDDCanvas& Canvas) {
  if (ChatCountdown() == 0) return;
  {
    CanvasBlock block{Canvas};
    Canvas.Brush.Style = TBrushStyle::bsClear;
    Canvas.Font.Color = clWhite;
    Canvas.Font.Name = kChatFace;
    Canvas.Font.Size = 12;
    const int h = Canvas.TextHeight("A");
    for (int i = 0; i < kChatLineCount; ++i)
      if (!Game().ChatLines[i].Text.empty()) Canvas.TextOut(80, 296 + i * h, Game().ChatLines[i].Text);
  }
  if (--ChatCountdown() == 0) ScrollChatLines();
}

void ClearChatInput() {
  Game().ChatInput.clear();
  Game().ChatLength = 0;
}

void OnChatKey(std::string_view /*Text*/, uint16_t Key) {
  if (Key == 8) {
    if (Game().ChatLength == 0) return;
    AddChatLine(std::string(1, kChatBackspace), Game().MyPlayerNo, 1);
    SendChatCharSeam(kChatBackspace);
    if (!Game().ChatInput.empty()) Game().ChatInput.pop_back();
    --Game().ChatLength;
    return;
  }
  if (Key == 13) {
    ClearChatInput();
    if (Game().GameMode == gmChat)
      Game().GameMode = gmPlay;
    else if (Game().GameMode == gmNetSetupChat)
      Game().GameMode = gmNetSetup;
    return;
  }
  if (Game().ChatLength >= kChatMaxLength) return;
  char ch;
  if (Key == 49)
    ch = '!';
  else if (Key == 191)
    ch = '?';
  else
    ch = static_cast<char>(Key & 0xFF);
  const std::string typed(1, ch);
  AddChatLine(typed, Game().MyPlayerNo, 1);
  Game().ChatInput += typed;
  SendChatCharSeam(ch);
  ++Game().ChatLength;
}

void DrawChatInput(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas) {
  for (int column = 0; column < 36; ++column)
    for (int row = 0; row < 4; ++row)
      plat::BltFast(Back, 176 + 8 * column, 394 + 8 * row, Status, kChatBoxTileRect, true);

  if (Game().ChatBlink > 15) {
    Game().ChatBlink = 0;
    plat::BltFast(Back, 176 + 12 * Game().ChatLength, 398, Status, kChatCaretRect, true);
  } else {
    ++Game().ChatBlink;
  }

  CanvasBlock block{Canvas};
  Canvas.Brush.Style = TBrushStyle::bsClear;
  Canvas.Font.Color = clWhite;
  Canvas.Font.Name = kChatFace;
  Canvas.Font.Size = 10;
  if (!Game().ChatInput.empty()) Canvas.TextOut(176, 398, Game().ChatInput);
}
