#include "ui/RegisteredWindow.h"

#include "core/AstroContextHelpers.h"

namespace ui {

void UnregisterOwnWnd(HWND window, const std::wstring& name) {
  IAstroContext* context = GetAppContext();
  if (context && window && FindWndHelper(name) == window) context->UnregisterWnd(name);
}

}  // namespace ui
