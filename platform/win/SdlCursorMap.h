#pragma once
// Standard cursors (LoadCursor's IDC_ numbers) to SDL system cursors.
#include <SDL2/SDL_mouse.h>

#include "platform/base/WinTypes.h"

namespace platform::win {
// The SDL system cursor that shows a standard cursor; the arrow for any other handle.
SDL_SystemCursor SdlCursorOf(HCURSOR cursor);
}  // namespace platform::win
