#include "platform/win/SdlKeyMap.h"

#include <SDL2/SDL_keycode.h>

#include "platform/win/WinKeys.h"

namespace platform::win {
namespace {

struct KeyPair {
  std::int32_t sdl;
  UINT vk;
};

constexpr KeyPair kKeys[] = {
    {SDLK_BACKSPACE, VK_BACK},   {SDLK_TAB, VK_TAB},         {SDLK_RETURN, VK_RETURN},   {SDLK_KP_ENTER, VK_RETURN},
    {SDLK_ESCAPE, VK_ESCAPE},    {SDLK_SPACE, VK_SPACE},     {SDLK_PAGEUP, VK_PRIOR},    {SDLK_PAGEDOWN, VK_NEXT},
    {SDLK_END, VK_END},          {SDLK_HOME, VK_HOME},       {SDLK_LEFT, VK_LEFT},       {SDLK_UP, VK_UP},
    {SDLK_RIGHT, VK_RIGHT},      {SDLK_DOWN, VK_DOWN},       {SDLK_INSERT, VK_INSERT},   {SDLK_DELETE, VK_DELETE},
    {SDLK_LSHIFT, VK_LSHIFT},    {SDLK_RSHIFT, VK_RSHIFT},   {SDLK_LCTRL, VK_LCONTROL},  {SDLK_RCTRL, VK_RCONTROL},
    {SDLK_LALT, VK_LMENU},       {SDLK_RALT, VK_RMENU},      {SDLK_CAPSLOCK, VK_CAPITAL}, {SDLK_PAUSE, VK_PAUSE},
    {SDLK_F1, VK_F1},            {SDLK_F2, VK_F2},           {SDLK_F3, VK_F3},           {SDLK_F4, VK_F4},
    {SDLK_F5, VK_F5},            {SDLK_F10, VK_F10},         {SDLK_F12, VK_F12},
};

}  // namespace

UINT VirtualKeyOfSdlKey(std::int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return VK_F1 + static_cast<UINT>(key - SDLK_F1);
  for (const auto& k : kKeys)
    if (k.sdl == key) return k.vk;
  return 0;
}

}  // namespace platform::win
