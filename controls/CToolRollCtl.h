#pragma once
// CToolRollCtl: a tool strip with a title picture, a row of small picture items and a drop-down
// arrow that opens a menu of further entries. The chosen item or menu entry becomes the strip's
// selected text, reported to the parent with UM_ROLL_TEXT_CHANGED; a tip shows the text of the
// item under the pointer. A push item shows pressed only while the button is down.
#include <vector>

#include "controls/CBaseDrawWnd.h"
#include "controls/CMenuEx.h"
#include "controls/CToolRollCtlTip.h"

// Sent to the parent (wParam 0, lParam 0) each time the selected text is set.
constexpr UINT UM_ROLL_TEXT_CHANGED = WM_USER + 101;

class CToolRollCtl : public CBaseDrawWnd {
 public:
  static constexpr UINT kTipId = 1256;
  static constexpr UINT kFirstMenuId = 3100;

  struct Item {
    CStringW text;  // also the icon name and the tip text
    RECT rect{};    // hit area
    Gdiplus::Image* icon = nullptr;
    int hover = 0;
    int selected = 0;
    int push = 0;
    int pressed = 0;
  };

  // Transparent drawing base; loads the pictures.
  CToolRollCtl();
  // Deletes the pictures, the item icons and the menu.
  ~CToolRollCtl() override;

  // Reloads the pictures, makes the window, the tip and the menu; 0 when the window or the tip
  // cannot be made.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  // Appends an item whose icon is the MainFrm skin picture named by the text; push items only show
  // pressed.
  void AddItem(CStringW text, int push);
  // An empty text adds a separator; any other an entry with the next command id (3101, ...).
  void AddMenuItem(CStringW text);
  void GetSelectCString(CStringW& out) const { out = m_selected; }
  // No item selected; every menu entry enabled again when one was chosen.
  void ClearSelectItem();

  void ImageFromIDResource() override;
  void SetBkPic() override;
  void DrawBk() override;

  const std::vector<Item>& Items() const { return m_items; }
  int SelectedItem() const { return m_nSelected; }
  int ChosenEntry() const { return m_nChosen; }
  CRect ArrowRect() const { return m_arrowRect; }
  CMenuEx* Menu() const { return m_pMenu; }
  CToolRollCtlTip& Tip() { return m_tip; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;

 private:
  // The index of the item holding the point, -1 for none.
  int ItemAt(CPoint pt) const;
  void SetCString(const CStringW& text);
  void MoveTipWnd(const CRect& item);
  void HideTip();
  void DeletePictures();
  // The band's origin from the title picture, and every item's rectangle from it.
  void LayItems();
  RECT ItemRect(int index) const;

  CToolRollCtlTip m_tip;
  std::vector<Item> m_items;
  std::vector<CStringW> m_menuTexts;
  CStringW m_selected;
  CMenuEx* m_pMenu = nullptr;
  Gdiplus::Image* m_pLeft = nullptr;
  Gdiplus::Image* m_pMiddle = nullptr;
  Gdiplus::Image* m_pRight = nullptr;
  Gdiplus::Image* m_pHoverBk = nullptr;
  Gdiplus::Image* m_pTitle = nullptr;
  Gdiplus::Image* m_pArrow = nullptr;
  Gdiplus::Image* m_pArrowSecond = nullptr;  // loaded, never drawn
  Gdiplus::Image* m_pArrowPressed = nullptr;
  int m_nItemX = 30;
  int m_nItemY = 5;
  int m_nArrowX = 0;
  CRect m_arrowRect;
  bool m_bTracking = false;
  bool m_bArrowHover = false;
  bool m_bArrowPressed = false;
  int m_nTipItem = -1;
  int m_nSelected = -1;
  int m_nChosen = -1;
  int m_nMenuCount = 0;
};
