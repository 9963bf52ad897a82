#pragma once
// The pieces of the sample data set, each written by its own file of this folder. main calls
// them in this order.
#include <filesystem>

// Paletteb.bmp in the game folder.
void WriteSamplePalette(const std::filesystem::path& gameDir);
// Patex51.bmp, Stage.bmp, Status.bmp, pChr.bmp, Mapp.bmp into outDir (a build folder; they
// become Glimmet's resources and the fall-back files of the game folder).
void WriteSampleArt(const std::filesystem::path& outDir);
// Data/Mapdat0.dat, Data/HomeMap0.dat, Data/HomeMap1.dat, Data/Enemyda.dat.
void WriteSampleMaps(const std::filesystem::path& gameDir);
// Wave/*.wav and Wave/*.mid.
void WriteSampleSounds(const std::filesystem::path& gameDir);
// The stage libraries' tile sets (Stage1Tiles.bmp ..) into outDir; tools' plug-in build embeds
// each as its library's "STAGE" bitmap.
void WriteStageArt(const std::filesystem::path& outDir);
// The boss libraries' sprite sheets (Gorlith0Sheet.bmp ..) into outDir, embedded as "BOSSG".
void WriteBossArt(const std::filesystem::path& outDir);
// Data/Mapdat1.dat .., Data/Enemyd1.dat .. of the dungeon stages.
void WriteStageData(const std::filesystem::path& gameDir);
// Data/Shopdat0.dat and Data/Shopdat1.dat, the shops' stocks.
void WriteShopStock(const std::filesystem::path& gameDir);
// Data/Boss1.dat .. of the bosses.
void WriteBossData(const std::filesystem::path& gameDir);
