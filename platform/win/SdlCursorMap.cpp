#include "platform/win/SdlCursorMap.h"

#include <cstdint>

namespace platform::win {
namespace {

struct CursorPair {
  std::uintptr_t idc;
  SDL_SystemCursor sdl;
};

constexpr CursorPair kCursors[] = {
    {32512, SDL_SYSTEM_CURSOR_ARROW},    {32513, SDL_SYSTEM_CURSOR_IBEAM},    {32514, SDL_SYSTEM_CURSOR_WAIT},
    {32515, SDL_SYSTEM_CURSOR_CROSSHAIR}, {32642, SDL_SYSTEM_CURSOR_SIZENWSE}, {32643, SDL_SYSTEM_CURSOR_SIZENESW},
    {32644, SDL_SYSTEM_CURSOR_SIZEWE},   {32645, SDL_SYSTEM_CURSOR_SIZENS},   {32646, SDL_SYSTEM_CURSOR_SIZEALL},
    {32648, SDL_SYSTEM_CURSOR_NO},       {32649, SDL_SYSTEM_CURSOR_HAND},     {32650, SDL_SYSTEM_CURSOR_WAITARROW},
};

}  // namespace

SDL_SystemCursor SdlCursorOf(HCURSOR cursor) {
  const auto id = reinterpret_cast<std::uintptr_t>(cursor);
  for (const auto& c : kCursors)
    if (c.idc == id) return c.sdl;
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace platform::win
