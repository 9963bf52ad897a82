#pragma once
// The three sample stages: the cell codes their tile sets draw and their maps use, the sheet
// sizes, and the room enemies (kinds, scripts, pictures). stage_maps.cpp writes the map and
// enemy files from maps/stage<n>.inc and the tables here; stage_art.cpp draws the sheets.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "maps.h"
#include "platform/video/surface.h"

namespace sample {

// Codes up to the wall limit are floor, above it walls. The two tiles that map changes lay as
// floor (3 and 4) lie below it, the closed gate (112) above.
constexpr uint8_t kStageWallLimit = 63;
enum : uint8_t {
  scFloor = 1, scSpikes = 2, scRubble = 3, scPassage = 4, scWorn = 5, scEventA = 6,
  scEventB = 7, scExitA = 8, scExitB = 9, scExitC = 10, scDoor = 11, scCarpet = 12,
  scMoss = 13, scPlanks = 14, scWarp = 15,
  scWall = 64, scWall2 = 65, scSealed = 66, scPillar = 80, scPool = 96, scGate = 112,
  scTree = 128, scBoulder = 129, scStatue = 130,
};

struct StageSheetSize {
  int width, height;
};
// Stage n's "STAGE" sheet is kStageSheetSizes[n - 1].
constexpr StageSheetSize kStageSheetSizes[3] = {{502, 480}, {464, 432}, {450, 432}};

// The enemy pictures the stage sheets can draw.
enum class Foe : uint8_t {
  Slime, Bat, Beetle, Archer, Golem, Sprite,                    // stage 1
  Wisp, Phantom, Spider, Sentinel, Ghoul, BonePile, Wraith,     // stage 2
  Imp, Hound, FlameEye, Salamander, MagmaGolem, EmberBat, Cinder,  // stage 3
};

// Picture set s of a stage sheet: four cells of 32 x 32 in one row, by facing 0 up (seen from
// behind), 1 right, 2 left, 3 down (seen from the front): BaseFrame 4 s + facing.
constexpr int kFoeCell = 32;
constexpr plat::Rect FoeCell(int set, int facing) {
  return {256 + facing * kFoeCell, set * kFoeCell, 256 + (facing + 1) * kFoeCell,
          (set + 1) * kFoeCell};
}

// Stage n's picture sets, in BaseFrame order.
std::vector<Foe> StageFoePictures(int stage);

MapSource StageMapSource(int stage);           // 1..3
std::vector<uint8_t> EncodeStageEnemyFile(int stage);

}  // namespace sample
