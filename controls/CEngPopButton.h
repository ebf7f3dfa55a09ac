#pragma once
// CEngPopButton: a picture button that drops a menu under itself: its group's pop-up at its
// position (CMenuGroup) or a menu of its own, on a skin picture as the menu's background. Every
// click toggles the menu; a chosen command becomes the selection, with a check mark in check mode.
#include "controls/CSkinButton.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/win/CMenu.h"

class CMenuGroup;

class CEngPopButton : public CEngComButton {
 public:
  // The button bound to a group's pop-up at a position (group may be null); loads the default
  // menu background.
  CEngPopButton(CMenuGroup* group, int position);
  // Deletes the menu background and the GDI bitmap and brush made of it.
  ~CEngPopButton() override;

  HMENU m_hMenu = nullptr;  // a menu the user of the button may assign; not owned

  // Replaces the menu background with the picture at program folder + "/" + root + style + name;
  // a button of a group also sets it as the background of its pop-up. A null name is ignored.
  void SetMenuPic(const CStringW& name);
  void SetMenuPic(wchar_t* name);
  // Check mode: only for a button with a menu of its own.
  void IsLog(bool check);
  void SetMenuObject(CMenu* menu) { m_pMenu = menu; }

  UINT Selection() const { return m_nSel; }
  bool IsMenuShown() const { return m_bMenuShown; }
  bool IsCheckMode() const { return m_bCheck; }

 protected:
  // The group's pop-up under the button; FALSE without a group.
  BOOL TrackPopMenu();
  // The menu under the button (on the background picture) or, without the picture, on a plain
  // brush just above the button's bottom; FALSE for a null menu.
  BOOL TrackPopMenu(HMENU menu);

  void OnLButtonDown(UINT flags, CPoint pt) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

  CMenu* m_pMenu = nullptr;  // used instead of m_hMenu for tracking when set; not owned
  UINT m_nSel = static_cast<UINT>(-1);
  int m_nPos = 0;
  bool m_bCheck = false;
  bool m_bMenuShown = false;
  Gdiplus::Bitmap* m_pMenuBk = nullptr;
  CMenuGroup* m_pGroup = nullptr;
  CStringW m_menuPicName = L"/controls/SkinButton/skin_popbutton.png";

 private:
  // A pattern brush of the menu background in brush (its bitmap in bitmap); false without one.
  bool MakeMenuBrush(CBitmap& bitmap, CBrush& brush) const;
  // Tracks the menu with the brush as its background, which it then gets back.
  BOOL TrackWithBackground(HMENU menu, HBRUSH brush, UINT flags, int x, int y);

  // The group pop-up's background, kept as long as the button.
  CBitmap m_groupBitmap;
  CBrush m_groupBrush;
};
