#pragma once
// Joystick 0 of the machine, read by polling. Positions are reported on the axis range
// of the device (SDL's -32768..32767 moved to 0..65535, as the original platform's
// unsigned readings were), and the capability range is that same range. Buttons 1 to
// 4 are bits 0 to 3; further buttons are not reported.
#include <cstdint>
#include <string>

namespace plat {

struct JoystickPosition {
  uint32_t X = 0, Y = 0, Z = 0;
  uint32_t Buttons = 0;
};

struct JoystickRange {
  uint32_t XMin = 0, XMax = 0, YMin = 0, YMax = 0, ZMin = 0, ZMax = 0;
  uint32_t NumButtons = 0;
  uint32_t NumAxes = 0;
  std::string Name;
};

class JoystickBackend {
 public:
  virtual ~JoystickBackend() = default;
  // False when no joystick answers.
  virtual bool ReadPosition(JoystickPosition& pos) = 0;
  virtual bool ReadRange(JoystickRange& range) = 0;
};

// Replaces the device (tests); nullptr restores SDL's joystick 0.
void SetJoystickBackend(JoystickBackend* backend);

bool ReadJoystickPosition(JoystickPosition& pos);
bool ReadJoystickRange(JoystickRange& range);

constexpr uint32_t kJoystickButtonMask = 0x0F;

}  // namespace plat
