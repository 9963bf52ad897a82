#pragma once
// The pieces of the sample data set, each written by its own file of this folder. main calls
// them in this order; defaults.cpp keeps the program linking while a piece is not written yet.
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
