#include "core/WindowRegistry.h"

#include <vector>

namespace {

bool IsLiveSkinnable(const WindowSkinInfo* record) {
  return record && record->pWnd && record->pWnd->GetSkinHwnd() && record->bSkinnable;
}

void ApplyBackground(const WindowSkinInfo& record) {
  record.pWnd->SetSkinBackground(record.sPicture, record.nLeft, record.nTop, record.nRight, record.nBottom);
}

}  // namespace

bool CWindowRegistry::RegisterWnd(HWND window, const std::wstring& name) {
  std::lock_guard guard(lock_);
  windows_.emplace(name, window);
  return true;
}

bool CWindowRegistry::FindWnd(HWND* out, const std::wstring& name) const {
  std::lock_guard guard(lock_);
  const auto it = windows_.find(name);
  if (out) *out = it == windows_.end() ? nullptr : it->second;
  return it != windows_.end();
}

bool CWindowRegistry::UnregisterWnd(const std::wstring& name) {
  std::lock_guard guard(lock_);
  return windows_.erase(name) > 0;
}

bool CWindowRegistry::RegisterPanel(WindowSkinInfo* record, const std::wstring& name) {
  std::lock_guard guard(lock_);
  skins_[name] = record;
  return true;
}

bool CWindowRegistry::UnregisterPanel(const WindowSkinInfo* record, const std::wstring& name) {
  std::lock_guard guard(lock_);
  const auto it = skins_.find(name);
  if (it == skins_.end() || it->second != record) return false;
  skins_.erase(it);
  return true;
}

bool CWindowRegistry::RefreshRegisteredWindows() {
  // The window operations run without the lock: a window may register or look up others while it
  // redraws. The walk uses a copy taken in name order.
  std::vector<std::pair<std::wstring, WindowSkinInfo*>> records;
  {
    std::lock_guard guard(lock_);
    records.assign(skins_.begin(), skins_.end());
  }
  for (const auto& [name, record] : records) {
    if (name == kCalendarWndName && record && record->pWnd) {
      ApplyBackground(*record);
      record->pWnd->RedrawSkin();
      record->pWnd->InvalidateSkin();
    }
  }
  for (const auto& [name, record] : records) {
    if (name == kCalendarWndName || !IsLiveSkinnable(record)) continue;
    if (record->bInheritBackground != 1) ApplyBackground(*record);
    record->pWnd->RedrawSkin();
  }
  for (const auto& [name, record] : records) {
    if (name == kCalendarWndName || !IsLiveSkinnable(record)) continue;
    record->pWnd->InvalidateSkin();
  }
  return true;
}
