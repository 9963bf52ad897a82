#pragma once
// The own player's death and what follows: the spirit rising from the bottom of the screen
// (mode 14, the step and key are declared with the HUD that starts it), the revival in the
// home town with its penalties, and the continue menu (mode 10) the rests open.
// ContinueMenuInput and DrawContinueMenu are declared with the other play screens
// (menu_screens.h).
#include <cstdint>

// Where the revived player stands: room (0, 0) of the home town.
constexpr int32_t kReviveX = 312, kReviveY = 270;

// Life to half, cured; in play alone a stat, the Guard and a level are lost (only the
// experience gauge at level 0 and in network play); then the home town is loaded.
void RevivePlayer();
