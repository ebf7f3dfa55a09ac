/*
 * Holds the state shared by owner-drawn buttons and turns its changes into repaints. Mouse moves
 * start tracking, hover and leave messages set and clear the hover flag, and DoInvalidate then
 * marks the button and the window behind it for drawing. DrawCaption reads the stored font, colour
 * and position when the caption is drawn.
 */
#include "controls/SkinButtonBase.h"

#include <cwchar>

#include "controls/SkinDraw.h"

SkinButtonBase::SkinButtonBase() { wcscpy(m_textFont.lfFaceName, L"宋体"); }

SkinButtonBase::~SkinButtonBase() {
  if (m_toolTip && m_toolTip->GetSafeHwnd()) m_toolTip->DestroyWindow();
}

void SkinButtonBase::DoInvalidate() {
  if (!GetSafeHwnd()) return;
  // The parent is looked up at the first repaint and then kept, unless SetFreshWindow has already
  // named a window.
  if (!m_pFreshWnd) m_pFreshWnd = GetParent();
  skindraw::InvalidateOver(*this, m_bDrawParent ? m_pFreshWnd : nullptr);
}

void SkinButtonBase::SetTextColor(const COLORREF& color) {
  m_textColor = color;
  DoInvalidate();
}

void SkinButtonBase::SetTextFont(const LOGFONTW& font) {
  m_textFont = font;
  DoInvalidate();
}

void SkinButtonBase::SetTextPosition(int position) {
  if (position == kTextCustom) return;
  m_nPosition = position;
  DoInvalidate();
}

void SkinButtonBase::SetTextPosition(int x, int y) {
  m_nPosition = kTextCustom;
  m_nOffsetX = x;
  m_nOffsetY = y;
  DoInvalidate();
}

void SkinButtonBase::SetToolTip(const CStringW& text) {
  if (!GetSafeHwnd()) return;
  if (!m_toolTip) {
    m_toolTip = std::make_unique<CToolTipCtrl>();
    m_toolTip->Create(this);
    // The tool is registered under the button itself, the same window that UpdateTipText and
    // GetText use later to find it.
    m_toolTip->AddTool(this, text.GetString());
    m_toolTip->Activate(TRUE);
    return;
  }
  m_toolTip->UpdateTipText(text.GetString(), this);
}

void SkinButtonBase::GetToolTip(CStringW& text) const {
  text.Empty();
  if (m_toolTip && m_toolTip->GetSafeHwnd()) m_toolTip->GetText(text, const_cast<SkinButtonBase*>(this));
}

BOOL SkinButtonBase::PreCreateWindow(CREATESTRUCTW& cs) {
  // Covers buttons created through code; PreSubclassWindow sets the same style for a control that
  // already exists, such as one from a dialog template.
  cs.style |= BS_OWNERDRAW;
  return CButton::PreCreateWindow(cs);
}

void SkinButtonBase::PreSubclassWindow() {
  ModifyStyle(0, BS_OWNERDRAW);
  CButton::PreSubclassWindow();
}

void SkinButtonBase::OnMouseMove(UINT flags, CPoint pt) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_MOUSEMOVE, 0, 0);
  if (m_toolTip && m_toolTip->GetSafeHwnd()) {
    if (const MSG* current = AfxGetCurrentMessage()) {
      // RelayEvent gets a copy, so the message being handled stays unchanged.
      MSG copy = *current;
      m_toolTip->RelayEvent(&copy);
    }
  }
  if (!m_bTracking) {
    // The hover time is 1 millisecond, so the hover state comes almost at once when the pointer
    // rests. A tracking request ends with the leave message, which is why OnMouseLeave clears the
    // flag and the next move asks again.
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER | TME_LEAVE, m_hWnd, 1};
    m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
  }
  CButton::OnMouseMove(flags, pt);
}

void SkinButtonBase::OnMouseHover(UINT flags, CPoint pt) {
  m_bHover = true;
  DoInvalidate();
  CButton::OnMouseHover(flags, pt);
}

void SkinButtonBase::OnMouseLeave() {
  m_bTracking = false;
  m_bHover = false;
  DoInvalidate();
  CButton::OnMouseLeave();
}

void SkinButtonBase::OnEnable(BOOL enable) {
  m_bDisabled = !enable;
  DoInvalidate();
  CButton::OnEnable(enable);
}

void SkinButtonBase::DrawCaption(CDC& dc, RECT rect, bool underline, int bottomRaise) {
  static constexpr UINT kFormats[] = {
      DT_SINGLELINE | DT_CENTER,             DT_SINGLELINE | DT_VCENTER,
      DT_SINGLELINE | DT_VCENTER | DT_RIGHT, DT_SINGLELINE | DT_BOTTOM | DT_CENTER,
      DT_SINGLELINE | DT_VCENTER | DT_CENTER, 0};
  // Keeps the index inside the format table; a position outside it draws nothing.
  if (m_nPosition < 0 || m_nPosition > kTextCustom) return;
  if (m_nPosition == kTextBottom) rect.bottom -= bottomRaise;
  // Negative amounts shrink the rectangle on all four sides: offsets (5, 3) turn (0, 0, 100, 40)
  // into (5, 3, 95, 37). The text then starts at the top left, as the format for this position is
  // 0.
  if (m_nPosition == kTextCustom) InflateRect(&rect, -m_nOffsetX, -m_nOffsetY);
  CStringW text;
  GetWindowText(text);
  if (text.IsEmpty()) return;
  LOGFONTW lf = m_textFont;
  if (underline) lf.lfUnderline = TRUE;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(m_textColor);
  dc.DrawText(text, &rect, kFormats[m_nPosition]);
  // The local font must leave the DC before it is destroyed at the end of the method.
  dc.SelectObject(old);
}
