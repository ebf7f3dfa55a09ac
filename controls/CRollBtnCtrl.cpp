/*
 * Lays out and scrolls a row of child buttons over a background kept in m_memDC. RefInitData works
 * out how many buttons fit (m_nShown) and where the group starts (m_nX); ShowBtnAndDraw then
 * places the buttons from m_nFirst on and paints the separators, so it has to run after
 * RefInitData whenever items or size change. The buttons take m_memDC as their backdrop, which is
 * why background and separators are drawn there. Clicks arrive in OnCommand, which either moves
 * m_nFirst or selects an item and tells the parent.
 */
#include "controls/CRollBtnCtrl.h"

#include <cwchar>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

constexpr const wchar_t* kBackground = L"Image/Normal/ZhuanYe/标题栏-下选项地板.png";
constexpr const wchar_t* kSeparator = L"Image/Normal/ZhuanYe/竖分隔线.png";
constexpr const wchar_t* kItemPicture = L"/ZhuanYe/透明按钮.png";
// Only a starting size; SetAutoSize(1) replaces it with that of the button's normal picture.
const CRect kInitialButton(0, 0, 24, 20);

struct TextStyle {
  int height;
  int weight;
  COLORREF colour;
};
constexpr TextStyle kNormalStyle{12, 400, RGB(111, 67, 47)};
constexpr TextStyle kSelectedStyle{15, 700, RGB(67, 21, 10)};

LOGFONTW FontOf(const TextStyle& style) {
  LOGFONTW lf{};
  // A positive lfHeight asks for the height of the character cell, internal leading included, not
  // of the characters alone.
  lf.lfHeight = style.height;
  lf.lfWeight = style.weight;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  std::wcscpy(lf.lfFaceName, L"宋体");
  return lf;
}

}  // namespace

CRollBtnCtrl::CRollBtnCtrl() : m_pLeft(new CEngComButton), m_pRight(new CEngComButton) {
  CRollBtnCtrl::ImageFromIDResource();
}

CRollBtnCtrl::~CRollBtnCtrl() {
  DeleAllItem();
  delete m_pLeft;
  delete m_pRight;
  skindraw::Replace(m_pSeparator, nullptr);
}

void CRollBtnCtrl::ImageFromIDResource() { skindraw::Replace(m_pBkImage, LoadSkinPicture(kBackground)); }

BOOL CRollBtnCtrl::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                          UINT id, void* context) {
  if (!CBaseDrawWnd::Create(className, windowName, style, rect, parent, id, context)) return 0;
  const struct {
    CEngComButton* button;
    UINT id;
    const wchar_t* normal;
    const wchar_t* pressed;
  } arrows[] = {{m_pLeft, kLeftArrowId, L"/ZhuanYe/向左-1.png", L"/ZhuanYe/向左-2.png"},
                {m_pRight, kRightArrowId, L"/ZhuanYe/向右-1.png", L"/ZhuanYe/向右-2.png"}};
  for (const auto& a : arrows) {
    a.button->Create(L"", WS_CHILD | WS_VISIBLE, kInitialButton, this, a.id);
    a.button->SetPic(CStringW(a.normal), CStringW(a.normal), CStringW(a.pressed), CStringW(a.pressed));
    a.button->QuiteTransparent(true);
    a.button->SetTransparent(&m_memDC);
    // Comes after Create and SetPic, because the automatic size needs both a window and the normal
    // picture.
    a.button->SetAutoSize(1);
    a.button->ShowWindow(SW_SHOW);
  }
  skindraw::Replace(m_pSeparator, LoadSkinPicture(kSeparator));
  // Runs last, since the placement reads the size the left arrow has just taken.
  ShowLeftOrRighBtn();
  return TRUE;
}

void CRollBtnCtrl::ApplyStyle(CEngComButton& button, bool selected) {
  const TextStyle& style = selected ? kSelectedStyle : kNormalStyle;
  button.SetTextFont(FontOf(style));
  button.SetTextColor(style.colour);
  // The selected button is disabled, so clicking it again reports nothing until another one is
  // selected.
  button.EnableWindow(!selected);
}

void CRollBtnCtrl::AddStringItem(CStringW text) {
  auto* button = new CEngComButton;
  // The ID encodes the index, so it must be taken before the button is added: the third item gets
  // 1924 + 2 = 1926, and OnCommand subtracts kFirstItemId again. The arrow IDs lie below this
  // range.
  const UINT id = kFirstItemId + static_cast<UINT>(m_items.size());
  button->Create(text, WS_CHILD | WS_VISIBLE, kInitialButton, this, id);
  const CStringW picture = kItemPicture;
  button->SetPic(picture, picture, picture, picture);
  ApplyStyle(*button, false);
  button->QuiteTransparent(true);
  button->SetTransparent(&m_memDC);
  button->SetAutoSize(1);
  // Stays hidden until ShowBtnAndDraw has decided whether it belongs to the shown group.
  button->ShowWindow(SW_HIDE);
  m_items.push_back(button);
  RefInitData();
  ShowBtnAndDraw();
  Invalidate();
}

void CRollBtnCtrl::DeleAllItem() {
  for (CEngComButton* button : m_items) {
    if (button->GetSafeHwnd()) button->DestroyWindow();
    delete button;
  }
  m_items.clear();
}

void CRollBtnCtrl::SetSelectItem(int index) {
  // The cast turns a negative index into a very large number, so one comparison rejects both ends.
  if (static_cast<unsigned>(index) >= m_items.size()) return;
  ApplyStyle(*m_items[static_cast<std::size_t>(index)], true);
}

// Restyles the whole row, which takes the selection off the former button; an index that matches
// no item leaves the row without a selection.
void CRollBtnCtrl::EnableWindowBtn(int index) {
  for (std::size_t i = 0; i < m_items.size(); ++i) ApplyStyle(*m_items[i], static_cast<int>(i) == index);
}

void CRollBtnCtrl::ShowLeftOrRighBtn() {
  // OnSize can run while the base class is still making the window, before the arrows have windows
  // of their own.
  if (!GetSafeHwnd() || !m_pLeft->GetSafeHwnd()) return;
  CRect client, arrow;
  GetClientRect(&client);
  m_pLeft->GetWindowRect(&arrow);
  const int y = (client.Height() - arrow.Height()) / 2;
  m_pLeft->MoveWindow(0, y, arrow.Width(), arrow.Height());
  m_pRight->MoveWindow(client.Width() - arrow.Width(), y, arrow.Width(), arrow.Height());
}

// Counts from the first item of the row, not from m_nFirst. With a client width of 300, arrows of
// 20 and buttons of 80 the room is 260; three buttons fit with a sum of 240, and m_nX becomes 20 +
// 10 = 30.
void CRollBtnCtrl::RefInitData() {
  if (!GetSafeHwnd()) return;
  CRect client, arrow;
  GetClientRect(&client);
  m_pLeft->GetWindowRect(&arrow);
  const int room = client.Width() - 2 * arrow.Width();
  int sum = 0;
  m_nShown = 0;
  for (CEngComButton* button : m_items) {
    CRect r;
    button->GetWindowRect(&r);
    if (sum + r.Width() > room) break;
    sum += r.Width();
    ++m_nShown;
  }
  // When all buttons fit there is nothing to scroll, so the row goes back to its start.
  if (m_nShown == static_cast<int>(m_items.size())) m_nFirst = 0;
  m_nX = arrow.Width() + (room - sum) / 2;
}

void CRollBtnCtrl::ShowBtnAndDraw() {
  if (!HasSurface()) return;
  CBaseDrawWnd::SetBkPic();
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  int x = m_nX;
  // Inclusive; with no button shown it is m_nFirst - 1, and the loop hides them all.
  const int last = m_nFirst + m_nShown - 1;
  for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
    CEngComButton* button = m_items[static_cast<std::size_t>(i)];
    if (i < m_nFirst || i > last) {
      button->ShowWindow(SW_HIDE);
      continue;
    }
    CRect r;
    button->GetWindowRect(&r);
    const int y = (client.Height() - r.Height()) / 2;
    button->MoveWindow(x, y, r.Width(), r.Height());
    button->ShowWindow(SW_SHOW);
    // Drawn between shown buttons only, not after the last. x grows by the button's width alone,
    // so the separator lies under the left edge of the next button and shows through its copied
    // backdrop.
    if (i < last) skindraw::Stretch(g, m_pSeparator, x + r.Width(), y, skindraw::Width(m_pSeparator), r.Height());
    x += r.Width();
  }
}

BOOL CRollBtnCtrl::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Code 0 is BN_CLICKED; the buttons carry BS_NOTIFY and so also send other codes, such as focus
  // changes, which must not scroll or select.
  if (HIWORD(wParam) == 0) {
    const UINT id = LOWORD(wParam);
    const int count = static_cast<int>(m_items.size());
    if (id == kLeftArrowId || id == kRightArrowId) {
      if (id == kLeftArrowId && m_nFirst > 0) --m_nFirst;
      // The last group starts at count - m_nShown: with 5 items and 3 shown, m_nFirst stops at 2.
      if (id == kRightArrowId && m_nFirst != count - m_nShown) ++m_nFirst;
      ShowBtnAndDraw();
      Invalidate();
    } else if (id >= kFirstItemId && id < kFirstItemId + static_cast<UINT>(count)) {
      const int index = static_cast<int>(id - kFirstItemId);
      EnableWindowBtn(index);
      // SendMessage waits for the parent, which thus finds the new selection already styled.
      if (CWnd* parent = GetParent()) parent->SendMessage(UM_ROLL_COMMAND, wParam, index);
    }
  }
  return CBaseDrawWnd::OnCommand(wParam, lParam);
}

void CRollBtnCtrl::OnSize(UINT type, int cx, int cy) {
  CBaseDrawWnd::OnSize(type, cx, cy);
  // A new size sends the row back to its first button, and the fit is worked out before anything
  // is placed.
  m_nFirst = 0;
  RefInitData();
  ShowLeftOrRighBtn();
  ShowBtnAndDraw();
}
