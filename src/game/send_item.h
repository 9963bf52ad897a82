#pragma once
// The send-item screen (gmSendItem): the player list and the send window. The keys come
// through SendItemInput, SendItem and PlayerListStep (game/menu_screens.h).
#include "media/ddcanvas.h"
#include "platform/video/surface.h"

// The session's players in PlayerNames order, then "All Players"; seven rows from
// PlayerListCursor, the cursor bar on SubCursor's row. Drawn by the set-up screen too.
void DrawPlayerList(plat::Surface& Dest, const plat::Surface& Src, TDDCanvas& Canvas);
