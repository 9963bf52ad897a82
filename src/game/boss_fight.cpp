#include "game/boss_fight.h"

// Empty: the boss fight fills in the boss's frame.
void BossFrame() {}
// Empty: no boss library is ever loaded until the boss fight loads one.
void ReleaseBossLibrary() {}
// Empty: the boss issue fills in the start of a fight.
void StartBoss(uint8_t) {}
