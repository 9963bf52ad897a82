#pragma once
// File output shared by the pieces of the sample generator: whole-file writes that leave an
// unchanged file untouched, so a rebuild does not redo what depends on it.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sample {

// Writes bytes to path through a temporary file in the same folder and a rename. When the
// file already holds exactly these bytes nothing is written (it keeps its time stamp).
// Throws std::runtime_error when the file cannot be written.
void WriteIfChanged(const std::filesystem::path& path, const std::vector<uint8_t>& bytes);

// The whole file, or nullopt when it cannot be read.
std::optional<std::vector<uint8_t>> ReadWhole(const std::filesystem::path& path);

}  // namespace sample
