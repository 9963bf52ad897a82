#pragma once
// The generated sample sheets as plain surfaces for drawing tests, and the pictures those tests
// draw written out as PNG files when TAMRISK_ART_PNG_DIR names a folder to look at them in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "../tools/gen_sample/palette.h"
#include "platform/video/bmp.h"
#include "platform/video/png.h"
#include "platform/video/surface.h"

inline std::unique_ptr<plat::Surface> LoadSheet(const char* name, uint8_t key) {
  std::string why;
  auto bmp = plat::ReadBmpFile(std::string(TAMRISK_GAME_DIR) + "/" + name, &why);
  if (!bmp) {
    ADD_FAILURE() << name << ": " << why;
    return std::make_unique<plat::Surface>(1, 1);
  }
  auto s = std::make_unique<plat::Surface>(bmp->width, bmp->height);
  std::copy(bmp->pixels.begin(), bmp->pixels.end(), s->pixels());
  s->setColorKey(key, key);
  return s;
}

inline void MaybeWrite(const plat::Surface& frame, const char* name) {
  const char* dir = std::getenv("TAMRISK_ART_PNG_DIR");
  if (!dir) return;
  std::string why;
  EXPECT_TRUE(plat::WritePng(std::string(dir) + "/" + name, frame, sample::SamplePalette(), &why)) << why;
}
