/*
 * Keeps the link between Win32 menu handles and CMenu objects in two maps guarded by one mutex.
 * Attach enters an object in the permanent map, which does not own it. FromHandle looks there
 * first and otherwise makes a wrapper owned by the temporary map. DestroyMenu unlinks the handle
 * from both maps before it destroys the menu itself.
 */
#include "platform/win/CMenu.h"

#include <memory>
#include <mutex>
#include <unordered_map>

#include "platform/win/CWnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {
std::mutex g_mapMutex;
std::unordered_map<HMENU, CMenu*>& Permanent() {
  static auto* map = new std::unordered_map<HMENU, CMenu*>();
  return *map;
}
std::unordered_map<HMENU, std::unique_ptr<CMenu>>& Temporary() {
  static auto* map = new std::unordered_map<HMENU, std::unique_ptr<CMenu>>();
  return *map;
}
}  // namespace

CMenu::~CMenu() {
  if (m_hMenu && !m_temporary) DestroyMenu();
}

CMenu* CMenu::FromHandlePermanent(HMENU menu) {
  std::lock_guard lock(g_mapMutex);
  auto it = Permanent().find(menu);
  return it == Permanent().end() ? nullptr : it->second;
}

CMenu* CMenu::FromHandle(HMENU menu) {
  if (!menu || !::IsMenu(menu)) return nullptr;
  std::lock_guard lock(g_mapMutex);
  auto it = Permanent().find(menu);
  if (it != Permanent().end()) return it->second;
  auto& slot = Temporary()[menu];
  if (!slot) {
    slot = std::make_unique<CMenu>();
    slot->m_temporary = true;
  }
  // Detach on a wrapper clears its handle but leaves it in the map, so the handle is set again on
  // each lookup.
  slot->m_hMenu = menu;
  return slot.get();
}

BOOL CMenu::Attach(HMENU menu) {
  if (!menu || m_hMenu) return FALSE;
  std::lock_guard lock(g_mapMutex);
  Permanent()[menu] = this;
  m_hMenu = menu;
  return TRUE;
}

HMENU CMenu::Detach() {
  HMENU h = m_hMenu;
  if (h) {
    std::lock_guard lock(g_mapMutex);
    auto it = Permanent().find(h);
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  }
  m_hMenu = nullptr;
  return h;
}

BOOL CMenu::DestroyMenu() {
  HMENU h = Detach();
  if (!h) return FALSE;
  {
    std::lock_guard lock(g_mapMutex);
    // If this object is itself the wrapper, the erase deletes it, so only the local h may be used
    // afterwards.
    Temporary().erase(h);
  }
  return ::DestroyMenu(h);
}

int CMenu::GetMenuString(UINT item, CStringW& out, UINT flags) const {
  // The null buffer asks for the length alone: "Open" gives 4, and the buffer gets 5 for the
  // terminator.
  const int n = ::GetMenuStringW(m_hMenu, item, nullptr, 0, flags);
  std::wstring buf(static_cast<std::size_t>(n) + 1, L'\0');
  ::GetMenuStringW(m_hMenu, item, buf.data(), n + 1, flags);
  out = CStringW(buf.c_str(), n);
  return n;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect) {
  return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->m_hWnd : nullptr, rect);
}
