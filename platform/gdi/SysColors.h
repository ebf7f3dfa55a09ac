#pragma once
// The table of system colours. Internal to platform/gdi.
#include "platform/gdi/GdiTypes.h"

namespace platform::gdi {
constexpr int kSysColorCount = 31;
// The colour of a COLOR_* index; 0 for an unknown index.
COLORREF SysColor(int index);
}  // namespace platform::gdi
