#include "game/menu_screens.h"

// Empty, each of them: the menu screens fill in their pictures; until then the play view
// shows through.
