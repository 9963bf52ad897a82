#include "game/stages.h"

// Empty: the stages fill in the stage loading.
void LoadStage(uint8_t) {}
// Empty: the stages fill in the bonus boss.
void CheckBonusBoss() {}
// Empty: the stages fill in the stage map.
void DrawStageMap(plat::Surface&, const plat::Surface&, const plat::Surface&) {}

// Empty: the stages fill in the stage choice.
void StageSelectInput(uint8_t) {}
