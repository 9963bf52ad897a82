// The own chat line typed in gmChat and gmNetSetupChat: every character goes to the other
// players at once and onto the own line; Enter only closes the input.
#include "game/text_chat_input.h"

#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/net_messages.h"
#include "game/text_chat.h"

void OnChatKey(std::string_view /*Text*/, uint16_t Key) {
  TGameState& g = Game();
  if (Key == 8) {
    if (g.ChatLength == 0) return;
    AddChatLine(std::string(1, kChatBackspace), g.MyPlayerNo, 1);
    SendChatChar(static_cast<uint8_t>(kChatBackspace));
    if (!g.ChatInput.empty()) g.ChatInput.pop_back();
    --g.ChatLength;
    return;
  }
  if (Key == 13) {
    ClearChatInput();
    if (g.GameMode == gmChat)
      g.GameMode = gmPlay;
    else if (g.GameMode == gmNetSetupChat)
      g.GameMode = gmNetSetup;
    return;
  }
  if (g.ChatLength >= kChatMaxLength) return;
  char ch;
  if (Key == 49)
    ch = '!';
  else if (Key == 191)
    ch = '?';
  else
    ch = static_cast<char>(Key & 0xFF);
  const std::string typed(1, ch);
  AddChatLine(typed, g.MyPlayerNo, 1);
  g.ChatInput += typed;
  SendChatChar(static_cast<uint8_t>(ch));
  ++g.ChatLength;
}

