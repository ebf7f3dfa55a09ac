/*
 * Wraps one HMENU and forwards most calls straight to the Win32 function of the same name. The
 * creating and loading calls go through Attach, which makes the object the owner of the handle.
 * Objects handed out by FromHandle and GetSubMenu may be temporary wrappers, which own nothing.
 */
#pragma once
// CMenu: the MFC menu class. An attached CMenu is found again by FromHandlePermanent; owner-drawn
// items of a tracked menu are measured and drawn by its MeasureItem / DrawItem (the owner
// window's WM_MEASUREITEM / WM_DRAWITEM reach them through CWnd's default handling).
#include "platform/base/CString.h"
#include "platform/win/CObject.h"
#include "platform/win/Menu.h"

class CWnd;

class CMenu : public CObject {
  DECLARE_DYNCREATE(CMenu)

 public:
  CMenu() = default;
  // Destroys the menu this object owns.
  ~CMenu() override;
  // Two copies would hold the same handle and each would destroy the menu, so copying is ruled
  // out.
  CMenu(const CMenu&) = delete;
  CMenu& operator=(const CMenu&) = delete;

  HMENU m_hMenu = nullptr;
  operator HMENU() const { return m_hMenu; }
  HMENU GetSafeHmenu() const { return m_hMenu; }

  static CMenu* FromHandle(HMENU menu);
  static CMenu* FromHandlePermanent(HMENU menu);
  BOOL Attach(HMENU menu);
  HMENU Detach();

  // Attach refuses a null handle, so a failed creation comes back as FALSE, and the same goes for
  // the loading call below.
  BOOL CreateMenu() { return Attach(::CreateMenu()); }
  BOOL CreatePopupMenu() { return Attach(::CreatePopupMenu()); }
  BOOL LoadMenu(UINT id) { return Attach(::LoadMenuW(nullptr, MAKEINTRESOURCEW(id))); }
  BOOL DestroyMenu();

  BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCWSTR text = nullptr) { return ::AppendMenuW(m_hMenu, flags, id, text); }
  BOOL InsertMenu(UINT pos, UINT flags, UINT_PTR id = 0, LPCWSTR text = nullptr) {
    return ::InsertMenuW(m_hMenu, pos, flags, id, text);
  }
  BOOL ModifyMenu(UINT pos, UINT flags, UINT_PTR id = 0, LPCWSTR text = nullptr) {
    return ::ModifyMenuW(m_hMenu, pos, flags, id, text);
  }
  BOOL RemoveMenu(UINT pos, UINT flags) { return ::RemoveMenu(m_hMenu, pos, flags); }
  BOOL DeleteMenu(UINT pos, UINT flags) { return ::DeleteMenu(m_hMenu, pos, flags); }
  int GetMenuItemCount() const { return ::GetMenuItemCount(m_hMenu); }
  UINT GetMenuItemID(int pos) const { return ::GetMenuItemID(m_hMenu, pos); }
  // An item without a submenu yields a null handle, which FromHandle turns into a null pointer.
  CMenu* GetSubMenu(int pos) const { return FromHandle(::GetSubMenu(m_hMenu, pos)); }
  int GetMenuString(UINT item, CStringW& out, UINT flags) const;
  UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
  UINT CheckMenuItem(UINT item, UINT check) { return ::CheckMenuItem(m_hMenu, item, check); }
  // For an item that does not exist Win32 returns -1, which becomes 0xFFFFFFFF through the cast.
  UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
  BOOL SetMenuInfo(const MENUINFO* info) { return ::SetMenuInfo(m_hMenu, info); }
  BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, LPCRECT rect = nullptr);

  virtual void MeasureItem(LPMEASUREITEMSTRUCT mis) {}
  virtual void DrawItem(LPDRAWITEMSTRUCT dis) {}

 private:
  // Set by FromHandle alone; it keeps the destructor from destroying a menu that the wrapper
  // merely refers to.
  bool m_temporary = false;
};
