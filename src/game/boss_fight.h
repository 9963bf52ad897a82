#pragma once
// The boss fight: the boss library's frame while BossActive, and its library let go when
// the game ends. Filled in by the boss issue.

// Per play frame while BossActive (in place of UpdateEnemies).
void BossFrame();
// Frees the boss library (BossModule) of a running fight; nothing outside a fight.
void ReleaseBossLibrary();
