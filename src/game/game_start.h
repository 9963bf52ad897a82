#pragma once
// The start of a game: the town map and enemy file loaded and the state reset to the first
// room, every option on, no houses, a fresh random seed and empty chat lines.
void InitGameState();
