#pragma once
// The send-item screen (gmSendItem): the player list and the send window.
#include <cstdint>

#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// The session's players in PlayerNames order, then "All Players"; seven rows from
// PlayerListCursor, the cursor bar on SubCursor's row. Drawn by the set-up screen too.
void DrawPlayerList(plat::Surface& Dest, const plat::Surface& Src, TDDCanvas& Canvas);
void DrawSendItemScreen(plat::Surface& Dest, const plat::Surface& Src, const plat::Surface& CharSrc,
                        TDDCanvas& Canvas);

// Key 0 up, 1 left, 2 right, 3 down.
void SendItemInput(uint8_t Key);
void SendItem();
void PlayerListStep();
