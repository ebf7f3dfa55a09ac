/*
 * Keeps the process's notification icons in one list under one mutex, each entry found by its
 * owner window and id. Shell_NotifyIconW edits the list and raises the version; readers compare
 * versions and then take a copy. Clicks travel the other way: the entry's callback message is
 * looked up and posted to the owner.
 */
#include "platform/win/TrayIcon.h"

#include <algorithm>
#include <cwchar>
#include <mutex>

#include "platform/win/WinUser.h"

namespace {
std::mutex g_trayMutex;
std::uint64_t g_version = 0;  // grows with every change of the list
// Created on first use and never deleted, so it stays usable during static destruction. Callers
// hold g_trayMutex.
std::vector<platform::win::TrayIconInfo>& Icons() {
  static auto* icons = new std::vector<platform::win::TrayIconInfo>();
  return *icons;
}
auto FindIcon(HWND owner, UINT id) {
  return std::find_if(Icons().begin(), Icons().end(), [&](const auto& i) { return i.owner == owner && i.id == id; });
}
}  // namespace

BOOL Shell_NotifyIconW(DWORD message, PNOTIFYICONDATAW data) {
  if (!data) return FALSE;
  std::lock_guard lock(g_trayMutex);
  auto it = FindIcon(data->hWnd, data->uID);
  switch (message) {
    case NIM_ADD:
      if (it != Icons().end() || !IsWindow(data->hWnd)) return FALSE;
      Icons().push_back({data->hWnd, data->uID, 0, nullptr, L""});
      // push_back may have moved the storage, so the old iterator cannot be used below.
      it = Icons().end() - 1;
      break;
    case NIM_MODIFY:
      if (it == Icons().end()) return FALSE;
      break;
    case NIM_DELETE:
      if (it == Icons().end()) return FALSE;
      Icons().erase(it);
      ++g_version;
      return TRUE;
    default: return FALSE;
  }
  ++g_version;
  if (data->uFlags & NIF_MESSAGE) it->callbackMessage = data->uCallbackMessage;
  if (data->uFlags & NIF_ICON) it->icon = data->hIcon;
  // Reads at most 128 units, so a tip without a terminator stays within szTip.
  if (data->uFlags & NIF_TIP) it->tip.assign(data->szTip, wcsnlen(data->szTip, 128));
  return TRUE;
}

namespace platform::win {

std::vector<TrayIconInfo> TrayIcons() {
  std::lock_guard lock(g_trayMutex);
  return Icons();
}

std::uint64_t TrayIconsVersion() {
  std::lock_guard lock(g_trayMutex);
  return g_version;
}

bool ClickTrayIcon(HWND owner, UINT id, UINT mouseMessage) {
  UINT callback;
  {
    std::lock_guard lock(g_trayMutex);
    auto it = FindIcon(owner, id);
    if (it == Icons().end() || !it->callbackMessage) return false;
    callback = it->callbackMessage;
  }
  return PostMessageW(owner, callback, id, static_cast<LPARAM>(mouseMessage)) != FALSE;
}

}  // namespace platform::win
