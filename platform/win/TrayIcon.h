#pragma once
// The notification-area icon. Icons live in this process's own list, which the SDL2 back end
// shows in the desktop's system tray (XEmbedTray.h); a test or the tray delivers mouse actions on
// them as the owner's callback message, wParam = the icon id and lParam = the mouse message, as
// the original platform does. Without a tray the calls succeed all the same.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

constexpr DWORD NIM_ADD = 0;
constexpr DWORD NIM_MODIFY = 1;
constexpr DWORD NIM_DELETE = 2;
constexpr UINT NIF_MESSAGE = 0x1;
constexpr UINT NIF_ICON = 0x2;
constexpr UINT NIF_TIP = 0x4;

struct NOTIFYICONDATAW {
  DWORD cbSize;
  HWND hWnd;
  UINT uID;
  UINT uFlags;
  UINT uCallbackMessage;
  HICON hIcon;
  WCHAR szTip[128];
  DWORD dwState;
  DWORD dwStateMask;
  WCHAR szInfo[256];
  UINT uTimeout;
  WCHAR szInfoTitle[64];
  DWORD dwInfoFlags;
  GUID guidItem;
  HICON hBalloonIcon;
};
using PNOTIFYICONDATAW = NOTIFYICONDATAW*;

// Adds, changes or removes the icon (owner window, id); FALSE for an unknown icon or a duplicate add.
BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data);

namespace platform::win {

struct TrayIconInfo {
  HWND owner;
  UINT id;
  UINT callbackMessage;
  HICON icon;
  std::wstring tip;
};

std::vector<TrayIconInfo> TrayIcons();
// Changes with every change of the list, so a tray can tell when to look again.
std::uint64_t TrayIconsVersion();
// Posts the icon's callback message for a mouse action (WM_LBUTTONDOWN, WM_RBUTTONDOWN, ...);
// FALSE when there is no such icon or it has no callback message.
bool ClickTrayIcon(HWND owner, UINT id, UINT mouseMessage);

}  // namespace platform::win
