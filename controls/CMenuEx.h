#pragma once
// CMenuEx: a menu whose every item is owner-drawn over a nine-piece frame picture, with a hover
// picture, state icons and the skin's colours. LoadMenuW converts a menu template into such menus
// (one CMenuEx per pop-up). WindowsHook, installed by the host for its UI thread, gives every menu
// window a procedure that removes the system's border, so only the skinned frame shows.
#include <vector>

#include "controls/SkinDraw.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CMenu.h"

// The data of every owner-drawn item.
struct CMenuExItem {
  CMenuExItem(const CStringW& text, UINT id) : m_text(text), m_id(id) {}
  CStringW m_text;
  UINT m_id;  // 0 for a separator, 0xFFFFFFFF for an item that opens a pop-up
  int m_index = -1;
  int m_reserved1 = -1;
  int m_reserved2 = -1;
  int m_reserved3 = 0;
  int m_reserved4 = 0;
};

class CMenuEx : public CMenu {
 public:
  // Loads the default pictures.
  CMenuEx();
  // Deletes the pop-up objects and item data it made; the menu handle goes with CMenu.
  ~CMenuEx() override;

  // A bar whose items are the template's, every pop-up converted into owner-drawn items. FALSE for
  // a missing template or one of 20 or more top-level items (the object keeps an empty menu).
  BOOL LoadMenuW(UINT id);
  // Appends an owner-drawn item with the text; the result of the menu call.
  BOOL AppendMenuW(UINT flags, UINT id, const wchar_t* text);
  // The DC whose content lies under the menu (not owned); null is ignored.
  void SetParentDc(CDC* dc) {
    if (dc) m_pParentDC = dc;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
  // Writes index into the item at that position; FALSE (nothing changed) for an index that names
  // no item.
  BOOL SetItemMenu(UINT index, CStringW text, CStringW tip);
  const std::vector<CMenuExItem*>& Items() const { return m_items; }

  // The WH_CALLWNDPROC hook procedure: menu windows ("#32768") being created or sized get
  // WndProc as their procedure. Every call is passed on.
  static LRESULT WindowsHook(int code, WPARAM wParam, LPARAM lParam);
  // The procedure of menu windows: no border, a size without it.
  static LRESULT WndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void ImageFromIDResource();
  void ImageFromIDResource(CStringW path, int left, int right, int top, int bottom);
  void ChangeMenuStyle(CMenu* source, HMENU target);
  void GrayStringW(CDC* dc, const CStringW& text, CRect rect);

 private:
  skindraw::NinePieces m_frame;
  Gdiplus::Image* m_pSeparator = nullptr;
  Gdiplus::Image* m_pHover = nullptr;
  Gdiplus::Image* m_pSelectIcon = nullptr;
  Gdiplus::Image* m_pDisabledIcon = nullptr;
  Gdiplus::Image* m_pCheckMark = nullptr;
  int m_nSeparatorHeight = 10;
  COLORREF m_selectedColor = 0xB8EAFE;
  COLORREF m_normalColor = 0x1E3E60;
  std::vector<CMenuEx*> m_subMenus;
  std::vector<CMenuExItem*> m_items;
  CDC* m_pParentDC = nullptr;
};
