/*
 * Turns the stick's raw position into one direction code. Calibration stores the resting position
 * and the axis ranges; each read then scales the offset from that centre and lets the larger axis
 * decide. Calibrate before reading, since the centre and ranges start at 0.
 */
#include "media/joystick.h"

#include <cstdlib>
#include <cstring>

#include "platform/input/joystick.h"

int32_t JoyCenterX = 0, JoyCenterY = 0;
TJoyCaps JoyCaps{};

namespace {

void ReadCaps() {
  plat::JoystickRange r;
  if (!plat::ReadJoystickRange(r)) return;
  JoyCaps = TJoyCaps{};
  // Copies at most 31 characters; the record was just zeroed, so the name stays terminated.
  std::strncpy(JoyCaps.Name, r.Name.c_str(), sizeof JoyCaps.Name - 1);
  JoyCaps.XMin = r.XMin;
  JoyCaps.XMax = r.XMax;
  JoyCaps.YMin = r.YMin;
  JoyCaps.YMax = r.YMax;
  JoyCaps.ZMin = r.ZMin;
  JoyCaps.ZMax = r.ZMax;
  JoyCaps.NumButtons = r.NumButtons;
  JoyCaps.NumAxes = r.NumAxes;
  JoyCaps.MaxAxes = r.NumAxes;
  JoyCaps.MaxButtons = r.NumButtons;
}

// Offset from the centre in twentieths of the axis range, truncated toward zero.
int32_t Scaled(uint32_t pos, int32_t centre, uint32_t min, uint32_t max) {
  const int64_t range = int64_t(max) - int64_t(min);
  // Without a known range the axis reads as centred, which also avoids dividing by zero.
  if (range == 0) return 0;
  // Truncation makes the dead zone: over a range of 65535, an offset of 3276 gives 0 and 3277
  // gives 1.
  return int32_t((int64_t(pos) - centre) * 20 / range);
}

}  // namespace

bool CalibrateJoystick() {
  plat::JoystickPosition p;
  if (!plat::ReadJoystickPosition(p)) {
    JoyCenterX = 0;
    JoyCenterY = 0;
    return false;
  }
  JoyCenterX = int32_t(p.X);
  JoyCenterY = int32_t(p.Y);
  ReadCaps();
  return true;
}

bool InitJoystick() {
  if (!CalibrateJoystick()) {
    JoyCenterX = 0;
    JoyCenterY = 0;
    return false;
  }
  ReadCaps();
  return true;
}

bool ReadJoystick(int32_t& Dir, int32_t& Buttons) {
  Dir = jdNone;
  plat::JoystickPosition p;
  if (!plat::ReadJoystickPosition(p)) {
    Dir = jdNone;
    Buttons = 0;
    return false;
  }
  const int32_t dx = Scaled(p.X, JoyCenterX, JoyCaps.XMin, JoyCaps.XMax);
  const int32_t dy = Scaled(p.Y, JoyCenterY, JoyCaps.YMin, JoyCaps.YMax);
  Buttons = int32_t(p.Buttons);
  Dir = JoystickDirection(dx, dy);
  return true;
}

uint8_t JoystickDirection(int32_t DX, int32_t DY) {
  // Widened first because the absolute value of the lowest 32-bit number does not fit in 32 bits.
  const int64_t ax = std::llabs(int64_t(DX)), ay = std::llabs(int64_t(DY));
  if (ax > ay) return DX > 0 ? jdRight : jdLeft;
  if (ax < ay) return DY > 0 ? jdDown : jdUp;
  // Equal offsets, exact diagonals included, give no direction: (3, -1) is right, (2, 2) is none.
  return jdNone;
}
