#pragma once
// Menus: menu handles with string, separator, pop-up and owner-drawn items, menu templates
// written as C++ tables (registered by id, loaded with LoadMenu), and TrackPopupMenu, a modal
// menu loop in windows of class "#32768" that ends with the chosen command sent to the owner as
// WM_COMMAND. Owner-drawn items are measured and drawn by the owner (WM_MEASUREITEM and
// WM_DRAWITEM with ODT_MENU).
#include <cstddef>

#include "platform/win/WinUser.h"

constexpr UINT MF_STRING = 0x0000;
constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_OWNERDRAW = 0x0100;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_SEPARATOR = 0x0800;
constexpr UINT TPM_LEFTBUTTON = 0x0000;
constexpr UINT TPM_RIGHTBUTTON = 0x0002;
constexpr UINT TPM_TOPALIGN = 0x0000;
constexpr UINT TPM_BOTTOMALIGN = 0x0020;
constexpr UINT TPM_NONOTIFY = 0x0080;
constexpr UINT TPM_RETURNCMD = 0x0100;
constexpr UINT MIM_BACKGROUND = 0x00000002;
constexpr UINT MN_SIZEWINDOW = 0x01E2;

struct MENUINFO {
  DWORD cbSize;
  DWORD fMask;
  DWORD dwStyle;
  UINT cyMax;
  HBRUSH hbrBack;
  DWORD dwContextHelpID;
  ULONG_PTR dwMenuData;
};

HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// newItem is the command id, or the sub-menu with MF_POPUP; item is the text, or the item data
// with MF_OWNERDRAW.
BOOL AppendMenuW(HMENU menu, UINT flags, UINT_PTR newItem, LPCWSTR item);
BOOL InsertMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCWSTR item);
BOOL ModifyMenuW(HMENU menu, UINT position, UINT flags, UINT_PTR newItem, LPCWSTR item);
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);  // also destroys a removed sub-menu
int GetMenuItemCount(HMENU menu);
UINT GetMenuItemID(HMENU menu, int position);  // -1 for a pop-up item
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringW(HMENU menu, UINT item, LPWSTR buffer, int max, UINT flags);
UINT GetMenuState(HMENU menu, UINT item, UINT flags);  // -1 when there is no such item
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
BOOL SetMenuInfo(HMENU menu, const MENUINFO* info);
BOOL GetMenuInfo(HMENU menu, MENUINFO* info);
// Runs the menu at a screen point until a choice or a cancel; returns the chosen command with
// TPM_RETURNCMD (0 for none), else TRUE when a command was sent to the owner.
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

namespace platform::win {

struct MenuItemDef {
  UINT flags;
  UINT id;
  const wchar_t* text;
  const MenuItemDef* children = nullptr;  // with MF_POPUP
  std::size_t childCount = 0;
};

struct MenuTemplate {
  int id;
  const MenuItemDef* items;
  std::size_t itemCount;
};

void RegisterMenuTemplate(const MenuTemplate* tmpl);
// The menu that holds the owner-drawn item being measured or drawn by a running menu loop.
HMENU MenuOfTrackedItem(UINT itemId);

}  // namespace platform::win

// A new menu built from a registered template (a menu bar whose items are the pop-ups), or null.
HMENU LoadMenuW(HINSTANCE instance, LPCWSTR name);
