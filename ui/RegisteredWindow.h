#pragma once
// Taking a window's name out of the context's window registry when the window goes away.
#include <string>

#include "platform/base/WinTypes.h"

namespace ui {

// Unregisters the name when it still names this window (an older window of the name keeps it).
void UnregisterOwnWnd(HWND window, const std::wstring& name);

}  // namespace ui
