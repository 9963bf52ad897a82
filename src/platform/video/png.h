#pragma once
// Saving a frame as a true-colour PNG (for the headless runner's --png and for tests).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/video/surface.h"

namespace plat {

// Encodes the surface through the palette as an 8-bit RGB PNG.
std::vector<uint8_t> EncodePng(const Surface& frame, const Palette& palette);

// Writes the PNG whole (temporary file, then rename). False with a reason in *error
// when the file cannot be written.
bool WritePng(const std::string& path, const Surface& frame, const Palette& palette,
              std::string* error = nullptr);

}  // namespace plat
