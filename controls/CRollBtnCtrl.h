#pragma once
// CRollBtnCtrl: a row of text buttons between a left and a right arrow button. As many buttons as
// fit are shown, centred between the arrows; the arrows move the shown group by one button. A
// click on a button selects it (bold, disabled) and is reported to the parent with
// UM_ROLL_COMMAND.
#include <vector>

#include "controls/CBaseDrawWnd.h"
#include "controls/CSkinButton.h"

// Sent to the parent after a click on an item button: wParam the button's WM_COMMAND wParam,
// lParam the button's index.
constexpr UINT UM_ROLL_COMMAND = WM_USER + 901;

class CRollBtnCtrl : public CBaseDrawWnd {
 public:
  static constexpr UINT kLeftArrowId = 1923;
  static constexpr UINT kRightArrowId = 1922;
  static constexpr UINT kFirstItemId = 1924;

  // Makes the two arrow buttons (their windows come with Create).
  CRollBtnCtrl();
  // Deletes the arrows, the item buttons and the separator picture.
  ~CRollBtnCtrl() override;

  // The window, then the arrows and the separator; 0 when the window cannot be made.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  // Appends a hidden text button, then fits and redraws the row.
  void AddStringItem(CStringW text);
  // Deletes every item button (no redraw).
  void DeleAllItem();
  // The button at the index takes the selected style and is disabled; others keep theirs.
  // Indexes outside the row are ignored.
  void SetSelectItem(int index);
  // The arrows at the two ends, vertically centred, both of the left arrow's size.
  void ShowLeftOrRighBtn();

  void ImageFromIDResource() override;

  int FirstShown() const { return m_nFirst; }
  int ShownCount() const { return m_nShown; }
  int ItemCount() const { return static_cast<int>(m_items.size()); }
  CEngComButton* Item(int i) const { return m_items[static_cast<std::size_t>(i)]; }
  CEngComButton& LeftArrow() { return *m_pLeft; }
  CEngComButton& RightArrow() { return *m_pRight; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  // How many buttons fit from the first one on, and where the centred group starts.
  void RefInitData();
  // The background, the shown buttons in their places and the separators between them.
  void ShowBtnAndDraw();
  void EnableWindowBtn(int index);
  void ApplyStyle(CEngComButton& button, bool selected);

  std::vector<CEngComButton*> m_items;
  CEngComButton* m_pLeft = nullptr;
  CEngComButton* m_pRight = nullptr;
  int m_nFirst = 0;
  int m_nX = 0;
  int m_nShown = 0;
  Gdiplus::Image* m_pSeparator = nullptr;
};
