#pragma once
// The three chat lines of the play screen and the chat input mode.
//
// The lines carry the network players' chat, each growing character by character as
// the player types, and the game's one-line notices. Texts are Shift-JIS bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/game_state.h"
#include "game/view_sprite_tables.h"
#include "media/ddcanvas.h"
#include "platform/video/surface.h"

constexpr uint8_t kChatShowFrames = 130;  // frames a line stays without a change
constexpr uint8_t kChatMaxLength = 27;    // characters of the own input line
constexpr char kChatBackspace = 8;

// The lines, their senders and the input line are kept in the game state (ChatLines,
// ChatSenders, ChatInput, ChatLength, ChatBlink).

// The display countdown lives in GameFlags[0]; 0 = the lines are not drawn.
uint8_t& ChatCountdown();

// Append 1: Text goes onto the line of player Sender (a new line when the player has
// none; the backspace character removes the line's last character). Append 0: Text is a
// notice in the first free line. Dropped when no line is free, and (chat only) when
// Sender does not name a player.
void AddChatLine(std::string_view Text, uint8_t Sender, uint8_t Append);
void ClearChat();
void ScrollChatLines();
void DrawChatLines(plat::Surface& Back, TDDCanvas& Canvas);

// White unfilled text in the chat face at Size points: the chat lines, the input box and the
// network screens all write in it.
void UseChatFont(TDDCanvas& Canvas, int Size);

void ClearChatInput();
void DrawChatInput(plat::Surface& Back, const plat::Surface& Status, TDDCanvas& Canvas);
