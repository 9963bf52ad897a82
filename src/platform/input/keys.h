#pragma once
// Windows virtual-key codes, the numbers the game's key handling is written in, and the
// translation of SDL key events into them. Free of SDL so game code can include it.
#include <cstdint>

namespace plat {

constexpr uint16_t VK_BACK = 8;
constexpr uint16_t VK_TAB = 9;
constexpr uint16_t VK_CLEAR = 12;
constexpr uint16_t VK_RETURN = 13;
constexpr uint16_t VK_SHIFT = 16;
constexpr uint16_t VK_CONTROL = 17;
constexpr uint16_t VK_MENU = 18;  // Alt
constexpr uint16_t VK_PAUSE = 19;
constexpr uint16_t VK_CAPITAL = 20;
constexpr uint16_t VK_ESCAPE = 27;
constexpr uint16_t VK_SPACE = 32;
constexpr uint16_t VK_PRIOR = 33;  // Page Up
constexpr uint16_t VK_NEXT = 34;   // Page Down
constexpr uint16_t VK_END = 35;
constexpr uint16_t VK_HOME = 36;
constexpr uint16_t VK_LEFT = 37;
constexpr uint16_t VK_UP = 38;
constexpr uint16_t VK_RIGHT = 39;
constexpr uint16_t VK_DOWN = 40;
constexpr uint16_t VK_SNAPSHOT = 44;
constexpr uint16_t VK_INSERT = 45;
constexpr uint16_t VK_DELETE = 46;
constexpr uint16_t VK_0 = 48;  // digits 48..57 are their ASCII codes
constexpr uint16_t VK_9 = 57;
constexpr uint16_t VK_A = 65;  // letters 65..90 are their capital ASCII codes
constexpr uint16_t VK_D = 68;
constexpr uint16_t VK_E = 69;
constexpr uint16_t VK_I = 73;
constexpr uint16_t VK_O = 79;
constexpr uint16_t VK_P = 80;
constexpr uint16_t VK_S = 83;
constexpr uint16_t VK_T = 84;
constexpr uint16_t VK_Z = 90;
constexpr uint16_t VK_LWIN = 91;
constexpr uint16_t VK_RWIN = 92;
constexpr uint16_t VK_APPS = 93;
constexpr uint16_t VK_NUMPAD0 = 96;  // numpad digits 96..105
constexpr uint16_t VK_NUMPAD2 = 98;
constexpr uint16_t VK_NUMPAD4 = 100;
constexpr uint16_t VK_NUMPAD6 = 102;
constexpr uint16_t VK_NUMPAD8 = 104;
constexpr uint16_t VK_NUMPAD9 = 105;
constexpr uint16_t VK_MULTIPLY = 106;
constexpr uint16_t VK_ADD = 107;
constexpr uint16_t VK_SUBTRACT = 109;
constexpr uint16_t VK_DECIMAL = 110;
constexpr uint16_t VK_DIVIDE = 111;
constexpr uint16_t VK_F1 = 112;  // F1..F12 are 112..123
constexpr uint16_t VK_F2 = 113;
constexpr uint16_t VK_F3 = 114;
constexpr uint16_t VK_F4 = 115;
constexpr uint16_t VK_F5 = 116;
constexpr uint16_t VK_F8 = 119;
constexpr uint16_t VK_F9 = 120;
constexpr uint16_t VK_F10 = 121;
constexpr uint16_t VK_F12 = 123;
constexpr uint16_t VK_NUMLOCK = 144;
constexpr uint16_t VK_SCROLL = 145;
constexpr uint16_t VK_OEM_1 = 186;       // ; :
constexpr uint16_t VK_OEM_PLUS = 187;    // = +
constexpr uint16_t VK_OEM_COMMA = 188;   // , <
constexpr uint16_t VK_OEM_MINUS = 189;   // - _
constexpr uint16_t VK_OEM_PERIOD = 190;  // . >
constexpr uint16_t VK_OEM_2 = 191;       // / ?
constexpr uint16_t VK_OEM_3 = 192;       // ` ~
constexpr uint16_t VK_OEM_4 = 219;       // [ {
constexpr uint16_t VK_OEM_5 = 220;       // \ |
constexpr uint16_t VK_OEM_6 = 221;       // ] }
constexpr uint16_t VK_OEM_7 = 222;       // ' "
constexpr uint16_t VK_OEM_102 = 226;     // the extra key left of Z on 102-key boards

// The virtual key of an SDL key event (keysym.sym and keysym.scancode), 0 for a key that has
// none. Left and right Shift, Ctrl and Alt give the one code of each pair, as the form's key
// events did; the numpad digits keep their own codes, whatever Num Lock says.
uint16_t VkFromSdlKey(int32_t keycode, int32_t scancode);

}  // namespace plat
