#pragma once
// The boss fight: the boss library's frame while BossActive, and its library let go when
// the game ends. Filled in by the boss issue.
#include <cstdint>


// Boss BossNumber comes on in the current room (its library GORLITH + BossNumber - 1).
void StartBoss(uint8_t BossNumber);
// Per play frame while BossActive (in place of UpdateEnemies).
void BossFrame();
// Frees the boss library (BossModule) of a running fight; nothing outside a fight.
void ReleaseBossLibrary();
