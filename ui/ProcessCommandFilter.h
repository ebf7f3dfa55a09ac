#pragma once
// The process commands the host dialog passes on: only the codes the program itself sends, each
// to the window that takes it.
#include "platform/win/WinStructs.h"

namespace ui {

// True when the WM_COPYDATA data is a process message whose target window and code are one of
// the program's own pairs.
bool IsAcceptedProcessCommand(const COPYDATASTRUCT* data);

}  // namespace ui
