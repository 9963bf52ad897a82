#include "game/items.h"

// The items fill these in: game/weapon_choice.cpp, game/item_use.cpp, game/item_screen.cpp.
