#pragma once
// The set-up of a room when the player arrives in it: shots and magic cleared, the room's
// map layer drawn, its events, enemies and hazard started.
#include "game/game_form.h"

void EnterRoom(TGameForm& form);
// Draws the map layer of room room0 (0-based) onto the form's map surface; nothing for a
// room outside the tables or before the surfaces exist.
void RedrawRoom(TGameForm& form, int room0);
