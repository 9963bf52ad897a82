#pragma once
// What every menu screen shares: the tiled window and the digit numbers (game/view_window_frame.h),
// the menu bar of free play (F1), the rule that opens and closes the screens
// of modes 4 to 8, and the stepping through the help pages in the message window.
#include <cstdint>

#include "game/game_state.h"
#include "game/view_window_frame.h"
#include "platform/video/surface.h"

// Menu-bar entries (MenuCursor in gmMenuBar).
enum : int { mbStatus = 0, mbChat = 1, mbSendItem = 2, mbItems = 3, mbOptions = 4, mbHelp = 5 };

// The amount on the send screen is Game().SendAmount().

void DrawMenuBar(plat::Surface& Dest, const plat::Surface& Src, uint8_t Cursor);
// Key: 0 up, 1 left, 2 right, 3 down; 5 select (confirm and cancel).
void MenuBarInput(uint8_t Key);
// Opens screen Mode from play or the menu bar and closes any other screen; does nothing while
// the player is down, on the level-up screen or on the stage select.
void SetMenuMode(uint8_t Mode);
void NextHelpPage();
