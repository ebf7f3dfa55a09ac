// Menu handles and their items.
#include "platform/win/Menu.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/win/MenuState.h"

namespace platform::win::detail {

// Guards both the menu map and the template map. It is not recursive, so code that holds it must
// not call the public menu functions, which lock it again. FindMenu and Locate take no lock and
// rely on the caller holding it.
std::mutex g_menuMutex;

// The map is allocated on first use and never freed, so it stays usable while other static objects
// are being destroyed.
std::map<HMENU, MenuData>& Menus() {
  static auto* map = new std::map<HMENU, MenuData>();
  return *map;
}

// The pointer leads into the map. Adding other menus leaves it valid, but erasing this menu does
// not, so use it only while the lock is held.
MenuData* FindMenu(HMENU h) {
  auto it = Menus().find(h);
  return it == Menus().end() ? nullptr : &it->second;
}

namespace {

// Handles go up in steps of 4 (0x20000, 0x20004, ...) and a destroyed menu's value is not put back
// into use, so a stale handle fails the lookup instead of reaching a newer menu.
std::atomic<std::uintptr_t> g_nextMenu{0x20000};
std::map<int, const MenuTemplate*>& Templates() {
  static auto* map = new std::map<int, const MenuTemplate*>();
  return *map;
}

HMENU NewMenu(bool popup) {
  HMENU h = reinterpret_cast<HMENU>(g_nextMenu.fetch_add(4));
  std::lock_guard lock(g_menuMutex);
  Menus()[h].popup = popup;
  return h;
}

// The index of an item by command id (searching sub-menus too) or by position; with the menu
// that holds it.
std::pair<MenuData*, int> Locate(HMENU h, UINT item, UINT flags) {
  MenuData* m = FindMenu(h);
  if (!m) return {nullptr, -1};
  // A position refers to this menu alone. One past the end still returns the menu, with index -1,
  // which InsertMenuW turns into an append.
  if (flags & MF_BYPOSITION) return {m, item < m->items.size() ? static_cast<int>(item) : -1};
  for (std::size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& it = m->items[i];
    // Sub-menu items carry a handle instead of a command id, so they cannot match here. This
    // menu's own items are tried before any nested ones, so they win when an id occurs twice.
    if (!(it.flags & MF_POPUP) && it.id == item) return {m, static_cast<int>(i)};
  }
  for (auto& it : m->items)
    if (it.flags & MF_POPUP) {
      // The pair may name a nested menu, so callers must edit the returned menu and not look up
      // the handle they passed in.
      auto found = Locate(it.sub, item, flags);
      if (found.first && found.second >= 0) return found;
    }
  return {m, -1};
}

// The flags decide what the other two arguments mean: newItem is a sub-menu handle or a command
// id, and item is text to copy or, for owner-drawn items, an opaque value kept as it is.
MenuItem Make(UINT flags, UINT_PTR newItem, LPCWSTR item) {
  MenuItem it;
  // MF_BYPOSITION only says how to find an item, so it is not stored with the item's state.
  it.flags = flags & ~MF_BYPOSITION;
  if (flags & MF_POPUP)
    it.sub = reinterpret_cast<HMENU>(newItem);
  else
    it.id = static_cast<UINT>(newItem);
  if (flags & MF_OWNERDRAW)
    it.data = reinterpret_cast<ULONG_PTR>(item);
  else if (item && !(flags & MF_SEPARATOR))
    it.text = item;
  return it;
}

// Must be called without g_menuMutex, since the create and append calls lock it themselves. Each
// sub-menu is built completely before it is attached to its parent.
HMENU Build(const MenuItemDef* items, std::size_t count, bool popup) {
  HMENU h = popup ? CreatePopupMenu() : CreateMenu();
  for (std::size_t i = 0; i < count; ++i) {
    const MenuItemDef& d = items[i];
    if (d.flags & MF_POPUP)
      AppendMenuW(h, d.flags, reinterpret_cast<UINT_PTR>(Build(d.children, d.childCount, true)), d.text);
    else
      AppendMenuW(h, d.flags, d.id, d.text);
  }
  return h;
}

}  // namespace
}  // namespace platform::win::detail

using namespace platform::win::detail;

namespace platform::win {
void RegisterMenuTemplate(const MenuTemplate* tmpl) {
  if (!tmpl) return;
  std::lock_guard lock(g_menuMutex);
  // Only the pointer is kept, so the template must outlive its registration. Registering the same
  // id again replaces the earlier entry.
  Templates()[tmpl->id] = tmpl;
}
}  // namespace platform::win

HMENU LoadMenuW(HINSTANCE, LPCWSTR name) {
  // The name is read as an integer resource id packed into a pointer, never as a string.
  const int id = static_cast<int>(reinterpret_cast<std::uintptr_t>(name));
  const platform::win::MenuTemplate* t = nullptr;
  {
    // The lock covers just the lookup and is released before Build, which needs to take it again.
    std::lock_guard lock(g_menuMutex);
    auto it = Templates().find(id);
    if (it != Templates().end()) t = it->second;
  }
  return t ? Build(t->items, t->itemCount, false) : nullptr;
}

HMENU CreateMenu() { return NewMenu(false); }
HMENU CreatePopupMenu() { return NewMenu(true); }

BOOL DestroyMenu(HMENU menu) {
  std::vector<HMENU> subs;
  {
    std::lock_guard lock(g_menuMutex);
    MenuData* m = FindMenu(menu);
    if (!m) return FALSE;
    // Sub-menu handles are collected before the erase destroys the items, then destroyed after the
    // lock is released, because each nested call locks again.
    for (auto& it : m->items)
      if (it.flags & MF_POPUP) subs.push_back(it.sub);
    Menus().erase(menu);
  }
  for (HMENU s : subs) DestroyMenu(s);
  return TRUE;
}

BOOL IsMenu(HMENU menu) {
  std::lock_guard lock(g_menuMutex);
  return FindMenu(menu) != nullptr;
}

BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR newItem, LPCWSTR item) {
  std::lock_guard lock(g_menuMutex);
  MenuData* m = FindMenu(menu);
  if (!m) return FALSE;
  m->items.push_back(Make(flags, newItem, item));
  return TRUE;
}

BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCWSTR item) {
  std::lock_guard lock(g_menuMutex);
  // With two items, position 1 inserts between them, while position 5 yields -1 and then index 2,
  // the end. A command id found in a sub-menu inserts there, before that item.
  auto [m, index] = Locate(menu, position, flags);
  if (!m) return FALSE;
  if (index < 0) index = static_cast<int>(m->items.size());  // past the end: appended
  m->items.insert(m->items.begin() + index, Make(flags, newItem, item));
  return TRUE;
}

BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCWSTR item) {
  std::lock_guard lock(g_menuMutex);
  auto [m, index] = Locate(menu, position, flags);
  if (!m || index < 0) return FALSE;
  // The whole item is replaced, so a check mark or grayed state survives only if flags includes
  // it.
  m->items[static_cast<std::size_t>(index)] = Make(flags, newItem, item);
  return TRUE;
}

// Detaches the item only; a sub-menu it referred to stays alive under its own handle, unlike with
// DeleteMenu.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
  std::lock_guard lock(g_menuMutex);
  auto [m, index] = Locate(menu, position, flags);
  if (!m || index < 0) return FALSE;
  m->items.erase(m->items.begin() + index);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  HMENU sub = nullptr;
  {
    std::lock_guard lock(g_menuMutex);
    auto [m, index] = Locate(menu, position, flags);
    if (!m || index < 0) return FALSE;
    // The handle is saved before the erase removes the item, and DestroyMenu runs once the lock is
    // released.
    if (m->items[static_cast<std::size_t>(index)].flags & MF_POPUP) sub = m->items[static_cast<std::size_t>(index)].sub;
    m->items.erase(m->items.begin() + index);
  }
  if (sub) DestroyMenu(sub);
  return TRUE;
}

int GetMenuItemCount(HMENU menu) {
  std::lock_guard lock(g_menuMutex);
  MenuData* m = FindMenu(menu);
  // An unknown menu gives -1, which keeps it distinct from an empty one, which gives 0.
  return m ? static_cast<int>(m->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  std::lock_guard lock(g_menuMutex);
  MenuData* m = FindMenu(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return static_cast<UINT>(-1);
  const MenuItem& it = m->items[static_cast<std::size_t>(position)];
  return (it.flags & MF_POPUP) ? static_cast<UINT>(-1) : it.id;
}

HMENU GetSubMenu(HMENU menu, int position) {
  std::lock_guard lock(g_menuMutex);
  MenuData* m = FindMenu(menu);
  if (!m || position < 0 || position >= static_cast<int>(m->items.size())) return nullptr;
  const MenuItem& it = m->items[static_cast<std::size_t>(position)];
  return (it.flags & MF_POPUP) ? it.sub : nullptr;
}

int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int max, UINT flags) {
  std::lock_guard lock(g_menuMutex);
  auto [m, index] = Locate(menu, item, flags);
  if (!m || index < 0) return 0;
  const std::wstring& t = m->items[static_cast<std::size_t>(index)].text;
  // Without a usable buffer the result is the full text length, excluding the terminator.
  if (!buffer || max <= 0) return static_cast<int>(t.size());
  // One slot is reserved for the terminator: "Open" with max 4 copies "Ope" and returns 3.
  const int n = std::min(static_cast<int>(t.size()), max - 1);
  std::copy_n(t.data(), n, buffer);
  buffer[n] = 0;
  return n;
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags) {
  std::lock_guard lock(g_menuMutex);
  auto [m, index] = Locate(menu, item, flags);
  if (!m || index < 0) return static_cast<UINT>(-1);
  const MenuItem& it = m->items[static_cast<std::size_t>(index)];
  UINT state = it.flags & (MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_POPUP | MF_SEPARATOR | MF_OWNERDRAW);
  if (it.flags & MF_POPUP) {
    MenuData* sub = FindMenu(it.sub);
    // For a sub-menu, the item count is placed above the low byte, so 3 items add 0x300. A
    // sub-menu that no longer exists counts as 0.
    state |= static_cast<UINT>(sub ? sub->items.size() : 0) << 8;
  }
  return state;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check) {
  std::lock_guard lock(g_menuMutex);
  // The check argument does two jobs: it tells Locate how to read item, and it carries the new
  // check state.
  auto [m, index] = Locate(menu, item, check);
  if (!m || index < 0) return static_cast<DWORD>(-1);
  MenuItem& it = m->items[static_cast<std::size_t>(index)];
  const DWORD old = it.flags & MF_CHECKED;
  it.flags = (it.flags & ~MF_CHECKED) | (check & MF_CHECKED);
  return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable) {
  std::lock_guard lock(g_menuMutex);
  auto [m, index] = Locate(menu, item, enable);
  if (!m || index < 0) return -1;
  MenuItem& it = m->items[static_cast<std::size_t>(index)];
  const BOOL old = static_cast<BOOL>(it.flags & (MF_GRAYED | MF_DISABLED));
  // Both bits are cleared first, so passing neither enables the item. The result is the previous
  // pair of bits, 0 if it was enabled, or -1 if no item was found.
  it.flags = (it.flags & ~(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
  return old;
}

BOOL SetMenuInfo(HMENU menu, const MENUINFO* info) {
  std::lock_guard lock(g_menuMutex);
  MenuData* m = FindMenu(menu);
  if (!m || !info) return FALSE;
  if (info->fMask & MIM_BACKGROUND) m->background = info->hbrBack;
  return TRUE;
}

BOOL GetMenuInfo(HMENU menu, MENUINFO* info) {
  std::lock_guard lock(g_menuMutex);
  MenuData* m = FindMenu(menu);
  if (!m || !info) return FALSE;
  // The caller must set fMask beforehand; the brush field is left untouched unless MIM_BACKGROUND
  // is requested, yet the call still succeeds.
  if (info->fMask & MIM_BACKGROUND) info->hbrBack = m->background;
  return TRUE;
}
