// Weak stand-ins for the pieces of the sample set whose files are not in the tree yet; the
// real definition in the piece's own file wins at link time.
#include "contributors.h"

__attribute__((weak)) void WriteSamplePalette(const std::filesystem::path&) {}
__attribute__((weak)) void WriteSampleArt(const std::filesystem::path&) {}
__attribute__((weak)) void WriteSampleMaps(const std::filesystem::path&) {}
__attribute__((weak)) void WriteSampleSounds(const std::filesystem::path&) {}
__attribute__((weak)) void WriteStageArt(const std::filesystem::path&) {}
__attribute__((weak)) void WriteBossArt(const std::filesystem::path&) {}
__attribute__((weak)) void WriteStageData(const std::filesystem::path&) {}
__attribute__((weak)) void WriteBossData(const std::filesystem::path&) {}
__attribute__((weak)) void WriteShopStock(const std::filesystem::path&) {}
