#pragma once
// Loading a stage (its library, map, enemies and tile set), the bonus boss check and the
// stage map of mode 15.
#include <cstdint>
#include <string>

#include "platform/video/surface.h"

// Mode 1 reloads the current stage and keeps the player where he is; any other mode
// enters Area afresh from its start room. The caller sets Area first.
void LoadStage(uint8_t Mode);
// The file names, start room and darkness of stage StageNo (asked of its library);
// called by LoadStage only. Reload 1 keeps the room and the stage's progress.
void StageSetup(uint8_t StageNo, uint8_t Reload, std::string& MapName, std::string& EnemyName);
// Stand-alone play: whether stage StageNo counts as cleared (bit StageNo + 1 of StageBits).
bool StageBitSet(uint8_t StageNo);
// The stage select's way into stage Stage: the stage's progress is kept only when it is the
// stage the player was already heading for, then LoadStage(0).
void EnterStage(uint8_t Stage);

// Mode 15: the stage map to choose the next stage on.
void DrawStageMap(plat::Surface& Dest, const plat::Surface& MapSrc, const plat::Surface& Src);
// The stage map's keys (mode 15): 0..3 the directions, 10 confirm.
void StageSelectInput(uint8_t Key);

// The places of the stage map: 0 the home town, 1..3 the stages, 4 and 5 can be pointed at
// but not entered.
constexpr int kStagePlaceCount = 6;
struct TStagePlace {
  int16_t X, Y;  // offset from the map's corner (172, 108)
};
extern const TStagePlace StagePlaces[kStagePlaceCount];
// Where the player stands after entering a stage.
constexpr int32_t kStageEntryX = 312, kStageEntryY = 120;
