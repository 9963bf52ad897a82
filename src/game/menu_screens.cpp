#include "game/menu_screens.h"

// Empty, each of them: the menu screens fill in their pictures; until then the play view
// shows through.
void DrawCompoundScreen(plat::Surface&, const plat::Surface&, uint8_t) {}
void DrawStatusScreen(plat::Surface&, const plat::Surface&) {}
void DrawItemScreen(plat::Surface&, const plat::Surface&) {}
void DrawOptionScreen(plat::Surface&, const plat::Surface&, TDDCanvas&) {}
void DrawLevelUpScreen(plat::Surface&, const plat::Surface&) {}

// Empty, each of them: the menu screens fill in their keys.
void CompoundMenuKey(uint8_t) {}
void OptionMenuInput(uint8_t) {}
void ToggleOption() {}
void StatPointInput(uint8_t) {}
