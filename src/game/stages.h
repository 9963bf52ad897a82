#pragma once
// Loading a stage (its library, map, enemies and tile set), the bonus boss check and the
// stage map of mode 15. Filled in by the stages issue.
#include <cstdint>

#include "platform/video/surface.h"

// Mode 0 enters the stage in Area from its start room; 1 continues it.
void LoadStage(uint8_t Mode);
// After a stage in network play: whether the bonus boss comes.
void CheckBonusBoss();
// Mode 15: the stage map to choose the next stage on.
void DrawStageMap(plat::Surface& Dest, const plat::Surface& MapSrc, const plat::Surface& Src);

// The stage map's keys (mode 15).
void StageSelectInput(uint8_t Key);
