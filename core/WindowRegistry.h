#pragma once
// Windows registered by name, through which windows find each other, and the skin records of the
// skinned windows, re-skinned together when the skin or the background picture changes. Names
// are ordered by their code units. The registry owns nothing it points to; a window that goes
// away unregisters its handle and its skin record. Safe to use from several threads.
#include <map>
#include <mutex>
#include <string>

#include "core/WindowSkinInfo.h"

// Registered name of the calendar window, re-skinned first.
constexpr const wchar_t* kCalendarWndName = L"CParvelCalendarWnd";

class CWindowRegistry {
 public:
  // Adds the window under the name; an earlier window of the same name stays. Always true.
  bool RegisterWnd(HWND window, const std::wstring& name);
  // The window of the name and true; null and false when the name is not registered.
  bool FindWnd(HWND* out, const std::wstring& name) const;
  // False when the name was not registered.
  bool UnregisterWnd(const std::wstring& name);
  // Adds or replaces the skin record of the name (the last registration wins). Always true.
  bool RegisterPanel(WindowSkinInfo* record, const std::wstring& name);
  // Removes the name's skin record when it is still that record (a newer window of the same name
  // keeps its own); false otherwise.
  bool UnregisterPanel(const WindowSkinInfo* record, const std::wstring& name);
  // Re-skins the calendar window, then every other created, skinnable window in name order, then
  // invalidates those. Runs on the UI thread. True.
  bool RefreshRegisteredWindows();

 private:
  mutable std::mutex lock_;
  std::map<std::wstring, HWND> windows_;
  std::map<std::wstring, WindowSkinInfo*> skins_;
};
