/*
 * Draws and runs a two-part button on top of CEngPopButton, with hit areas taken from the sizes of
 * the normal pictures. A click on the left part goes on to CEngComButton, a click on the right
 * part tracks the menu. The chosen command arrives in OnCommand, where the base class first
 * updates m_nSel and this class then turns it into m_text and m_bShowDefault. DrawItem reads those
 * two together with the pressed and hover flags. m_nSel holds a command id, with -1 for no
 * selection, while Select takes a position.
 */
#include "controls/CEngDownButton.h"

#include "controls/SkinDraw.h"
#include "platform/win/Menu.h"

namespace {

constexpr int kItemTextMax = 256;

}  // namespace

// With no group the base's TrackPopMenu() returns FALSE, so the arrow opens m_hMenu.
CEngDownButton::CEngDownButton() : CEngPopButton(nullptr, 0) {
  struct Slot {
    Gdiplus::Image** picture;
    const CStringW* name;
  };
  for (const Slot& s : {Slot{&m_pRPressed, &m_rPressedName}, Slot{&m_pRNormal, &m_rNormalName},
                        Slot{&m_pRHover, &m_rHoverName}, Slot{&m_pRDisabled, &m_rDisabledName}}) {
    wchar_t* path = nullptr;
    UnitePath(L"Image/", L"Normal", *s.name, &path);
    skindraw::Replace(*s.picture, Gdiplus::Image::FromFile(path));
    delete[] path;
  }
  CEngComButton::SetPic(m_lNormalName, m_lHoverName, m_lPressedName, m_lDisabledName);
  SetRects();
  m_text = m_defaultText;
}

CEngDownButton::~CEngDownButton() {
  for (auto* p : {&m_pRPressed, &m_pRNormal, &m_pRHover, &m_pRDisabled}) skindraw::Replace(*p, nullptr);
}

// Needs the normal pictures loaded first. With a left picture 80 wide and a right one 20 wide, the
// left part takes x 0 to 79 and the right part 81 to 99; column 80 belongs to neither.
void CEngDownButton::SetRects() {
  const int wL = skindraw::Width(m_pNormal), hL = skindraw::Height(m_pNormal), wR = skindraw::Width(m_pRNormal);
  m_leftRect = CRect(0, 0, wL, hL);
  m_rightRect = CRect(wL + 1, 0, wL + wR, hL);
}

void CEngDownButton::SetPic(CStringW& lNormal, CStringW& lHover, CStringW& lPressed, CStringW& lDisabled,
                            CStringW& rNormal, CStringW& rHover, CStringW& rPressed, CStringW& rDisabled) {
  struct Slot {
    Gdiplus::Image** picture;
    const CStringW* name;
  };
  for (const Slot& s : {Slot{&m_pRNormal, &rNormal}, Slot{&m_pRHover, &rHover}, Slot{&m_pRPressed, &rPressed},
                        Slot{&m_pRDisabled, &rDisabled}}) {
    if (s.name->IsEmpty()) continue;
    wchar_t* path = nullptr;
    UnitePath(L"Image/", L"Normal", *s.name, &path);
    skindraw::Replace(*s.picture, Gdiplus::Image::FromFile(path));
    delete[] path;
  }
  CEngComButton::SetPic(lNormal, lHover, lPressed, lDisabled);
  if (GetSafeHwnd())
    SetWindowPos(nullptr, 0, 0, skindraw::Width(m_pNormal) + skindraw::Width(m_pRNormal), skindraw::Height(m_pNormal),
                 SWP_NOMOVE | SWP_NOZORDER);
  SetRects();
}

void CEngDownButton::SetPic(wchar_t* lNormal, wchar_t* lHover, wchar_t* lPressed, wchar_t* lDisabled,
                            wchar_t* rNormal, wchar_t* rHover, wchar_t* rPressed, wchar_t* rDisabled) {
  const std::pair<wchar_t*, CStringW*> names[] = {
      {lNormal, &m_lNormalName}, {lHover, &m_lHoverName}, {lPressed, &m_lPressedName}, {lDisabled, &m_lDisabledName},
      {rNormal, &m_rNormalName}, {rHover, &m_rHoverName}, {rPressed, &m_rPressedName}, {rDisabled, &m_rDisabledName}};
  for (const auto& [given, stored] : names)
    if (given) *stored = given;
  SetPic(m_lNormalName, m_lHoverName, m_lPressedName, m_lDisabledName, m_rNormalName, m_rHoverName, m_rPressedName,
         m_rDisabledName);
}

void CEngDownButton::SetDefaultText(CStringW text) {
  m_defaultText = text;
  if (m_nSel != static_cast<UINT>(-1)) return;
  m_text = text;
  if (GetSafeHwnd()) SetWindowText(m_text);
}

CStringW CEngDownButton::ItemText(UINT item, UINT flags) const {
  // Zeroed, so an item that cannot be found gives an empty text; the extra place holds the
  // terminator.
  wchar_t text[kItemTextMax + 1] = {0};
  ::GetMenuStringW(m_hMenu, item, text, kItemTextMax + 1, flags);
  return text;
}

void CEngDownButton::Select(int position) {
  if (!m_hMenu) return;
  // The old mark is removed by command id and the new one set by position, because m_nSel
  // remembers the id.
  if (m_nSel != static_cast<UINT>(-1)) ::CheckMenuItem(m_hMenu, m_nSel, MF_BYCOMMAND | MF_UNCHECKED);
  ::CheckMenuItem(m_hMenu, static_cast<UINT>(position), MF_BYPOSITION | MF_CHECKED);
  m_nSel = ::GetMenuItemID(m_hMenu, position);
  m_text = ItemText(static_cast<UINT>(position), MF_BYPOSITION);
  if (GetSafeHwnd()) SetWindowText(m_text);
  m_bShowDefault = false;
}

void CEngDownButton::SetDefaultSel(int position) { Select(position); }

void CEngDownButton::SetSel(int position) {
  if (!m_hMenu) return;
  Select(position);
  m_bSetByProgram = true;
}

BOOL CEngDownButton::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The base call updates m_nSel and notifies the parent before it returns, so a parent that reads
  // CurrentText() while handling that message still gets the previous text.
  const BOOL r = CEngPopButton::OnCommand(wParam, lParam);
  // In check mode, choosing the checked item again clears the selection, which brings the default
  // text back.
  if (m_nSel == static_cast<UINT>(-1)) {
    m_text = m_defaultText;
    m_bShowDefault = true;
  } else if (m_bSetByProgram) {
    m_bSetByProgram = false;
  } else {
    m_text = ItemText(m_nSel, MF_BYCOMMAND);
    m_bShowDefault = false;
  }
  SetWindowText(m_text);
  return r;
}

void CEngDownButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  Gdiplus::Graphics g(dis->hDC);
  const bool pressed = m_bPressed || (dis->itemState & ODS_SELECTED) != 0;
  Gdiplus::Image* left = m_pNormal;
  Gdiplus::Image* right = m_pRNormal;
  if (m_bDisabled) {
    left = m_pDisabled;
    right = m_pRDisabled;
  } else if (m_bShowDefault) {
    // With nothing chosen the left part looks disabled, but the arrow still reacts, as it is the
    // way to choose an item.
    left = m_pDisabled;
    right = pressed ? m_pRPressed : m_bHover ? m_pRHover : m_pRNormal;
  } else if (pressed) {
    // A press on the arrow gives the left part its hover picture; m_bLeftPressed tells the two
    // presses apart.
    left = m_bLeftPressed ? m_pPressed : m_pHover;
    right = m_pRPressed;
  } else if (m_bHover) {
    left = m_pHover;
    right = m_pRHover;
  }
  skindraw::Stretch(g, left, m_leftRect.left, m_leftRect.top, m_leftRect.Width(), m_leftRect.Height());
  skindraw::Stretch(g, right, m_rightRect.left, m_rightRect.top, m_rightRect.Width(), m_rightRect.Height());

  CDC* dc = CDC::FromHandle(dis->hDC);
  CRect text(dis->rcItem);
  text.right -= skindraw::Width(m_pRNormal);
  LOGFONTW lf = m_textFont;
  lf.lfUnderline = m_bUnderLine && m_bHover && !m_bDisabled && !pressed;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_textColor);
  dc->DrawText(m_text, &text, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_WORD_ELLIPSIS | DT_NOPREFIX);
  // The local font is destroyed on return and must not be selected in the DC then.
  dc->SelectObject(old);
}

void CEngDownButton::OnLButtonDown(UINT flags, CPoint pt) {
  if (m_bBusy) return;
  if (m_leftRect.PtInRect(pt) && !m_bShowDefault) {
    m_bLeftPressed = m_bPressed = true;
    DoInvalidate();
    CEngComButton::OnLButtonDown(flags, pt);  // the click reaches the parent as BN_CLICKED
  } else if (m_rightRect.PtInRect(pt)) {
    // Tracking runs a message loop until the menu closes; a button press handled meanwhile is
    // turned away while m_bBusy is set.
    m_bBusy = m_bPressed = true;
    if (!TrackPopMenu()) TrackPopMenu(m_hMenu);
    DoInvalidate();
    m_bLeftPressed = m_bPressed = false;
  }
  m_bBusy = false;
}

void CEngDownButton::OnLButtonUp(UINT flags, CPoint pt) {
  m_bBusy = m_bLeftPressed = m_bPressed = false;
  DoInvalidate();
  CEngComButton::OnLButtonUp(flags, pt);
}

void CEngDownButton::OnMouseHover(UINT flags, CPoint pt) {
  if (m_bShowDefault) return;
  CEngComButton::OnMouseHover(flags, pt);
}
