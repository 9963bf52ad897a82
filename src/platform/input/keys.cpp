#include "platform/input/keys.h"

#include <SDL.h>

namespace plat {
namespace {

struct KeyPair {
  int32_t from;
  uint16_t vk;
};

// Keys found by their position on the board: the numpad, whose keycodes change with Num Lock
// on some systems, and the modifier pairs.
constexpr KeyPair kByScancode[] = {
    {SDL_SCANCODE_KP_0, 96},          {SDL_SCANCODE_KP_1, 97},
    {SDL_SCANCODE_KP_2, 98},          {SDL_SCANCODE_KP_3, 99},
    {SDL_SCANCODE_KP_4, 100},         {SDL_SCANCODE_KP_5, 101},
    {SDL_SCANCODE_KP_6, 102},         {SDL_SCANCODE_KP_7, 103},
    {SDL_SCANCODE_KP_8, 104},         {SDL_SCANCODE_KP_9, 105},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY}, {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},     {SDL_SCANCODE_KP_ENTER, VK_RETURN},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},  {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL}, {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},     {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
};

// The rest by the character or function the key has in the current layout.
constexpr KeyPair kByKeycode[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},         {SDLK_CLEAR, VK_CLEAR},
    {SDLK_RETURN, VK_RETURN},    {SDLK_RETURN2, VK_RETURN},  {SDLK_PAUSE, VK_PAUSE},
    {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_ESCAPE, VK_ESCAPE},   {SDLK_SPACE, VK_SPACE},
    {SDLK_PAGEUP, VK_PRIOR},     {SDLK_PAGEDOWN, VK_NEXT},   {SDLK_END, VK_END},
    {SDLK_HOME, VK_HOME},        {SDLK_LEFT, VK_LEFT},       {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},      {SDLK_DOWN, VK_DOWN},       {SDLK_PRINTSCREEN, VK_SNAPSHOT},
    {SDLK_INSERT, VK_INSERT},    {SDLK_DELETE, VK_DELETE},   {SDLK_LGUI, VK_LWIN},
    {SDLK_RGUI, VK_RWIN},        {SDLK_APPLICATION, VK_APPS}, {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDLK_SCROLLLOCK, VK_SCROLL},
    {SDLK_SEMICOLON, VK_OEM_1},  {SDLK_COLON, VK_OEM_1},     {SDLK_EQUALS, VK_OEM_PLUS},
    {SDLK_PLUS, VK_OEM_PLUS},    {SDLK_COMMA, VK_OEM_COMMA}, {SDLK_LESS, VK_OEM_COMMA},
    {SDLK_MINUS, VK_OEM_MINUS},  {SDLK_UNDERSCORE, VK_OEM_MINUS},
    {SDLK_PERIOD, VK_OEM_PERIOD}, {SDLK_GREATER, VK_OEM_PERIOD},
    {SDLK_SLASH, VK_OEM_2},      {SDLK_QUESTION, VK_OEM_2},  {SDLK_BACKQUOTE, VK_OEM_3},
    {SDLK_LEFTBRACKET, VK_OEM_4}, {SDLK_BACKSLASH, VK_OEM_5}, {SDLK_RIGHTBRACKET, VK_OEM_6},
    {SDLK_QUOTE, VK_OEM_7},      {SDLK_QUOTEDBL, VK_OEM_7},  {SDLK_AT, VK_OEM_3},
    {SDLK_CARET, VK_OEM_7},
};

}  // namespace

uint16_t VkFromSdlKey(int32_t keycode, int32_t scancode) {
  for (const KeyPair& p : kByScancode)
    if (p.from == scancode) return p.vk;
  if (keycode >= SDLK_a && keycode <= SDLK_z)
    return static_cast<uint16_t>(VK_A + (keycode - SDLK_a));
  if (keycode >= SDLK_0 && keycode <= SDLK_9)
    return static_cast<uint16_t>(VK_0 + (keycode - SDLK_0));
  if (keycode >= SDLK_F1 && keycode <= SDLK_F12)
    return static_cast<uint16_t>(VK_F1 + (keycode - SDLK_F1));
  for (const KeyPair& p : kByKeycode)
    if (p.from == keycode) return p.vk;
  // A letter or digit key whose layout character is something else (an accented letter, a
  // symbol on a non-Latin layout) still gives the code of its place on a US board.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return static_cast<uint16_t>(VK_A + (scancode - SDL_SCANCODE_A));
  if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9)
    return static_cast<uint16_t>(VK_0 + 1 + (scancode - SDL_SCANCODE_1));
  if (scancode == SDL_SCANCODE_0) return VK_0;
  return 0;
}

}  // namespace plat
