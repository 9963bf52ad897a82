#include "game/menu_screens.h"

// Empty, each of them: the menu screens fill in their pictures; until then the play view
// shows through.
void DrawSendItemScreen(plat::Surface&, const plat::Surface&, const plat::Surface&, TDDCanvas&) {}

// Empty, each of them: the menu screens fill in their keys.
void SendItemInput(uint8_t) {}
void SendItem() {}
void PlayerListStep() {}
