#pragma once
// The skin record of a skinned window, owned by the window, and the window operations through
// which the window registry re-skins it. The window framework implements ISkinWindow.
#include <string>

#include "platform/base/WinTypes.h"

class ISkinWindow {
 public:
  // The window's handle; null while the window is not created or after it is destroyed.
  virtual HWND GetSkinHwnd() const = 0;
  // Sets the background picture of the window with its four frame margins.
  virtual void SetSkinBackground(const std::wstring& picture, int left, int top, int right, int bottom) = 0;
  // Rebuilds the memory picture of the client size and the window region.
  virtual void RedrawSkin() = 0;
  // Invalidates the whole window, erasing the background.
  virtual void InvalidateSkin() = 0;

 protected:
  ~ISkinWindow() = default;
};

struct WindowSkinInfo {
  ISkinWindow* pWnd = nullptr;
  BOOL bInheritBackground = FALSE;  // 1: the window inherits its parent's background
  int nLeft = 0;
  int nTop = 0;
  int nRight = 0;
  int nBottom = 0;
  BOOL bSkinnable = FALSE;
  std::wstring sPicture;
};
