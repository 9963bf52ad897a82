// Writes the three sample stages: Data/Mapdat1..3.dat from the text grids in
// maps/stage<n>.inc, and Data/Enemyd1..3.dat from the enemy tables below.
#include <iterator>
#include <stdexcept>
#include <string>

#include "contributors.h"
#include "sample_io.h"
#include "stage_content.h"

namespace sample {
namespace {

struct StageLegendEntry {
  char ch;
  uint8_t code;
};
constexpr StageLegendEntry kStageLegend[] = {
    {'.', scFloor},   {',', scWorn},    {';', scCarpet},  {'g', scMoss},    {'b', scPlanks},
    {'_', scRubble},  {'=', scPassage}, {'*', scEventA},  {'E', scExitA},   {'@', scWarp},
    {'#', scWall},    {'%', scWall2},   {'+', scSealed},  {'G', scGate},    {'P', scPillar},
    {'~', scPool},    {'T', scTree},    {'k', scBoulder}, {'S', scStatue},
};

uint8_t StageCellCode(char c) {
  for (const StageLegendEntry& e : kStageLegend)
    if (e.ch == c) return e.code;
  throw std::runtime_error(std::string("stage map source: no cell code for '") + c + "'");
}

const MapRoomSource kStage1Rooms[] = {
#include "maps/stage1.inc"
};
const MapRoomSource kStage2Rooms[] = {
#include "maps/stage2.inc"
};
const MapRoomSource kStage3Rooms[] = {
#include "maps/stage3.inc"
};

// One enemy kind as the enemy file holds it, with the picture set it wears.
struct StageFoe {
  Foe picture;
  uint8_t vitality, power, armor, trait, param, pattern;
  uint8_t special;  // div 20: the touch's effect (1 poison, 2 curse, 3 paralysis); mod 20: treasure
};

// Traits: 3 keeps out of the wall step, 4 hurt only in a band of its height, 8 removed at the
// screen's border, 10 fire, 20 ice. Param: the shot kind of code 6 (1 straight, 2 level,
// 3 beam, 4 aimed, 5 aimed and level from the target's height, 6 slow aimed), the child of
// code 11 (kind Param + 1), 0 for the charge of code 12.
struct StageEnemies {
  std::vector<StageFoe> kinds;  // kind k is kinds[k - 1]; BaseFrame 4 x its picture set
  std::vector<std::vector<uint8_t>> scripts;  // ten step codes each
};

// Step codes: 0 wait, 1 up, 2 chase, 3 right, 4 random step, 5 down, 6 shoot, 7 left,
// 8 orbit, 9 teleport, 10 drop from the ceiling, 11 call a child, 12 charge, 15 blink,
// 16 four-picture cycle, 20 first picture; 13, 14 and 17..19 wait without a step.
const StageEnemies kStage1Enemies = {{
              {Foe::Slime, 4, 1, 0, 0, 0, 0, 0},        // 1 moss slime: wanders, blinks
              {Foe::Bat, 4, 1, 0, 0, 0, 1, 1},          // 2 cave bat: chases
              {Foe::Beetle, 8, 2, 2, 0, 1, 2, 0},       // 3 root beetle: up and down, straight shots
              {Foe::Archer, 6, 2, 1, 0, 2, 3, 2},       // 4 goblin archer: to and fro, level shots
              {Foe::Golem, 20, 4, 6, 4, 0, 4, 3},       // 5 stone golem: slow, hard, hurt in a band
              {Foe::Sprite, 4, 2, 0, 8, 0, 5, 0},       // 6 thorn sprite: drifts down and off
          },
          {
              {4, 4, 0, 4, 15, 4, 4, 0, 15, 4},
              {2, 0, 0, 2, 0, 13, 0, 2, 0, 14},
              {1, 1, 1, 6, 1, 5, 5, 5, 6, 5},
              {7, 7, 7, 6, 7, 3, 3, 3, 6, 3},
              {0, 0, 4, 0, 16, 0, 0, 4, 0, 20},
              {5, 5, 3, 5, 5, 7, 5, 5, 3, 5},
          }};

const StageEnemies kStage2Enemies = {{
              {Foe::Wisp, 6, 2, 0, 10, 0, 0, 0},        // 1 grave wisp: circles the room, fire
              {Foe::Phantom, 12, 4, 2, 0, 4, 1, 40},    // 2 phantom: jumps about, aimed shots, curses
              {Foe::Spider, 8, 4, 1, 0, 0, 2, 60},      // 3 crypt spider: drops from the ceiling, paralyses
              {Foe::Sentinel, 20, 5, 6, 4, 3, 3, 1},    // 4 bone sentinel: stands and beams
              {Foe::Ghoul, 14, 5, 2, 0, 0, 4, 20},      // 5 ghoul: slow chase, poisons
              {Foe::BonePile, 25, 2, 5, 3, 4, 5, 2},    // 6 bone pile: raises ghouls (kind 5)
              {Foe::Wraith, 16, 5, 3, 20, 5, 6, 0},     // 7 frost wraith: wanders, aimed shots, ice
          },
          {
              {8, 8, 8, 8, 8, 8, 8, 8, 8, 8},
              {9, 9, 9, 6, 9, 9, 9, 9, 6, 9},
              {10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
              {0, 0, 6, 0, 15, 0, 0, 6, 0, 15},
              {2, 0, 2, 0, 17, 2, 0, 2, 0, 18},
              {0, 0, 0, 0, 11, 0, 0, 0, 0, 16},
              {4, 4, 6, 4, 4, 19, 4, 4, 6, 4},
          }};

const StageEnemies kStage3Enemies = {{
              {Foe::Imp, 10, 4, 2, 10, 6, 0, 0},        // 1 fire imp: chases, slow aimed shots
              {Foe::Hound, 12, 6, 2, 8, 0, 1, 0},       // 2 lava hound: charges across the room
              {Foe::FlameEye, 14, 4, 3, 0, 1, 2, 60},   // 3 flame eye: hovers, straight shots, paralyses
              {Foe::Salamander, 12, 5, 3, 10, 2, 3, 20},  // 4 salamander: darts, level shots
              {Foe::MagmaGolem, 40, 8, 10, 4, 0, 4, 3},   // 5 magma golem: slow, hard
              {Foe::EmberBat, 6, 3, 0, 10, 0, 5, 0},      // 6 ember bat: chases, fire
              {Foe::Cinder, 5, 1, 0, 0, 0, 6, 0},         // 7 cinder slime: wanders, the start room's
          },
          {
              {2, 2, 6, 2, 2, 0, 2, 6, 2, 20},
              {12, 12, 12, 12, 12, 12, 12, 12, 12, 12},
              {0, 6, 0, 16, 0, 0, 6, 0, 16, 0},
              {4, 4, 4, 6, 4, 4, 4, 4, 6, 4},
              {0, 4, 0, 0, 16, 0, 4, 0, 0, 20},
              {2, 2, 2, 13, 2, 2, 2, 14, 2, 2},
              {4, 4, 0, 4, 15, 4, 4, 0, 15, 4},
          }};

// One sample stage: its rooms and its enemies.
struct SampleStage {
  const MapRoomSource* rooms;
  size_t roomCount;
  const StageEnemies& enemies;
};

const SampleStage& StageOf(int stage) {
  static const SampleStage kStages[] = {
      {kStage1Rooms, std::size(kStage1Rooms), kStage1Enemies},
      {kStage2Rooms, std::size(kStage2Rooms), kStage2Enemies},
      {kStage3Rooms, std::size(kStage3Rooms), kStage3Enemies},
  };
  if (stage < 1 || stage > static_cast<int>(std::size(kStages)))
    throw std::runtime_error("no sample stage " + std::to_string(stage));
  return kStages[stage - 1];
}

}  // namespace

std::vector<Foe> StageFoePictures(int stage) {
  std::vector<Foe> v;
  for (const StageFoe& f : StageOf(stage).enemies.kinds) v.push_back(f.picture);
  return v;
}

MapSource StageMapSource(int stage) {
  const SampleStage& source = StageOf(stage);
  MapSource m;
  m.rooms.assign(source.rooms, source.rooms + source.roomCount);
  // The grid is written 4 x 4, the whole of what walking can reach, with zeros where a stage
  // has no room: nothing of the grid of the map loaded before can be walked into.
  m.gridWidth = 4;
  m.gridHeight = 4;
  m.wallLimit = kStageWallLimit;
  // No overlay pictures: five empty records overwrite what the town map left there.
  m.overlays.assign(5, MapOverlaySource{0, 0, 0, 0, 0});
  m.cellCode = StageCellCode;
  return m;
}

std::vector<uint8_t> EncodeStageEnemyFile(int stage) {
  const StageEnemies& e = StageOf(stage).enemies;
  if (e.kinds.size() > 8 || e.scripts.size() > 7)
    throw std::runtime_error("stage enemies: at most 8 kinds (32 pictures) and 7 scripts");
  std::vector<uint8_t> out;
  out.push_back(static_cast<uint8_t>(e.kinds.size()));
  for (size_t k = 0; k < e.kinds.size(); ++k) {
    const StageFoe& f = e.kinds[k];
    if (f.pattern >= e.scripts.size()) throw std::runtime_error("stage enemies: no such script");
    const uint8_t base = static_cast<uint8_t>(4 * k);
    // File order: vitality, power, armour, trait, param, pattern, base frame, special.
    const uint8_t bytes[8] = {f.vitality, f.power, f.armor, f.trait, f.param, f.pattern, base, f.special};
    out.insert(out.end(), bytes, bytes + 8);
  }
  out.push_back(static_cast<uint8_t>(e.scripts.size()));
  for (const auto& s : e.scripts) {
    if (s.size() != 10) throw std::runtime_error("stage enemies: a script is ten steps");
    out.insert(out.end(), s.begin(), s.end());
  }
  out.push_back(static_cast<uint8_t>(e.kinds.size() * 4));
  for (size_t k = 0; k < e.kinds.size(); ++k)
    for (int f = 0; f < 4; ++f) {
      const plat::Rect r = FoeCell(static_cast<int>(k), f);
      out.push_back(static_cast<uint8_t>(r.left - 256));
      out.push_back(static_cast<uint8_t>(r.top));
      out.push_back(static_cast<uint8_t>(r.width()));
      out.push_back(static_cast<uint8_t>(r.height()));
    }
  return out;
}

}  // namespace sample

void WriteStageData(const std::filesystem::path& gameDir) {
  const std::filesystem::path data = gameDir / "Data";
  std::filesystem::create_directories(data);
  for (int n = 1; n <= 3; ++n) {
    const std::string num = std::to_string(n);
    sample::WriteIfChanged(data / ("Mapdat" + num + ".dat"), sample::EncodeMapFile(sample::StageMapSource(n)));
    sample::WriteIfChanged(data / ("Enemyd" + num + ".dat"), sample::EncodeStageEnemyFile(n));
  }
}
