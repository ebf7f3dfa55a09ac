#pragma once
// Desktop key codes (SDL keycodes) to virtual-key codes.
#include <cstdint>

#include "platform/base/WinTypes.h"

namespace platform::win {
// The virtual key of an SDL keycode, 0 when the key has none.
UINT VirtualKeyOfSdlKey(std::int32_t sdlKey);
}  // namespace platform::win
