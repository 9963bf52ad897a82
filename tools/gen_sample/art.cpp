// WriteSampleArt: the five base sheets of the resource library, drawn in the game's palette.
#include <filesystem>
#include <string>

#include "art_common.h"
#include "contributors.h"
#include "game/view_sprite_tables.h"

// Runs through a table with one job per sheet, each giving the file name, size, key colour and
// drawing function. The output folder is created first, then each sheet is made, drawn and saved
// as a .bmp under its job's name.
void WriteSampleArt(const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  struct Job {
    const char* name;
    int w, h;
    uint8_t key;
    void (*draw)(art::Sheet&);
  };
  const Job jobs[] = {
      {"Patex51", kSpriteSheetWidth, kSpriteSheetHeight, kSpriteKey, art::DrawSpriteSheet},
      {"Stage", kStageSheetWidth, kStageSheetHeight, kSpriteKey, art::DrawTileSheet},
      {"Status", kStatusSheetWidth, kStatusSheetHeight, kPanelKey, art::DrawStatusSheet},
      {"pChr", kCharSheetWidth, kCharSheetHeight, kPanelKey, art::DrawCharacterSheet},
      {"Mapp", kMapPartSheetWidth, kMapPartSheetHeight, kPanelKey, art::DrawMapPartSheet},
  };
  for (const Job& j : jobs) {
    // A new sheet for each job keeps one drawing's pixels out of the next.
    art::Sheet sheet(j.w, j.h, j.key);
    j.draw(sheet);
    art::SaveSheet(sheet, outDir / (std::string(j.name) + ".bmp"));
  }
}
