#pragma once
// Joystick 1 read as four directions with a dead zone around a calibrated centre plus
// four button bits.
#include <cstdint>

// Capabilities record of a joystick (404 bytes, laid out as the original platform's).
struct TJoyCaps {
  uint16_t Mid;
  uint16_t Pid;
  char Name[32];
  uint32_t XMin, XMax, YMin, YMax, ZMin, ZMax;
  uint32_t NumButtons;
  uint32_t PeriodMin, PeriodMax;
  uint32_t RMin, RMax, UMin, UMax, VMin, VMax;
  uint32_t Caps;
  uint32_t MaxAxes, NumAxes, MaxButtons;
  char RegKey[32];
  char OemVxD[260];
};
static_assert(sizeof(TJoyCaps) == 404);

extern int32_t JoyCenterX, JoyCenterY;
extern TJoyCaps JoyCaps;

// Direction codes of the joystick.
enum : uint8_t { jdNone = 0, jdUp = 1, jdLeft = 2, jdRight = 3, jdDown = 4 };

// Flags of the calibration call, as the original multimedia commands numbered them.
constexpr uint32_t JOY_CALIBRATE_FLAGS = 2303;  // return all | use dead zone

bool InitJoystick();
// The stick's present position becomes the centre.
bool CalibrateJoystick();
bool ReadJoystick(int32_t& Dir, int32_t& Buttons);
uint8_t JoystickDirection(int32_t DX, int32_t DY);
