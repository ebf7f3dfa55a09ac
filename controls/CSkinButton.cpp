/*
 * Paints a button from one picture per state, over a copy of what lies beneath it in the parent.
 * OnEraseBkgnd supplies that backdrop and DrawItem puts the state's picture and the caption on
 * top. The mouse and focus handlers only change flags such as m_bHover and m_bButtonDown and ask
 * for a repaint. CSkinButton owns the pictures, while CEngComButton chooses their files through
 * m_names, which is bound to the picture members.
 */
#include "controls/CSkinButton.h"

#include <cstring>

#include "controls/CMemDC.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

constexpr int kAutoSizeTextMargin = 6;
constexpr int kOverBkCap = 8;
constexpr int kBottomRaise = 5;

}  // namespace

CSkinButton::~CSkinButton() {
  for (auto* p : {&m_pPressed, &m_pNormal, &m_pHover, &m_pDisabled, &m_pOverBk}) skindraw::Replace(*p, nullptr);
}

// These three ignore their arguments and merely repaint; the CEngComButton versions take the
// names.
void CSkinButton::SetStyle(const CStringW&, DWORD) { DoInvalidate(); }
void CSkinButton::SetPic(wchar_t*, wchar_t*, wchar_t*, wchar_t*) { DoInvalidate(); }
void CSkinButton::SetPic(const CStringW&, const CStringW&, const CStringW&, const CStringW&) { DoInvalidate(); }

void CSkinButton::SetOverBk(CStringW path) {
  m_bOverBk = true;
  skindraw::Replace(m_pOverBk, LoadSkinPicture(path));
  // Loaded a second time instead of sharing the pointer, because each member owns its picture and
  // is released separately.
  skindraw::Replace(m_pDisabled, LoadSkinPicture(path));
}

void CSkinButton::SetTransparent(CDC* parentDC) {
  m_pParentDC = parentDC;
  if (GetSafeHwnd()) Invalidate();
}

void CSkinButton::SetBKPicNull() {
  for (auto* p : {&m_pPressed, &m_pNormal, &m_pHover, &m_pDisabled}) skindraw::Replace(*p, nullptr);
  m_bQuiteTransparent = true;
  DoInvalidate();
}

// Mode 1 takes the size of the normal picture; other values fit the width to the text and keep the
// height. Without a window, picture or text the size stays as it is.
void CSkinButton::SetAutoSize(int mode) {
  if (!GetSafeHwnd()) return;
  if (mode == 1) {
    if (!m_pNormal) return;
    SetWindowPos(nullptr, 0, 0, skindraw::Width(m_pNormal), skindraw::Height(m_pNormal), SWP_NOMOVE | SWP_NOZORDER);
    DoInvalidate();
    return;
  }
  CStringW text;
  GetWindowText(text);
  if (text.IsEmpty()) return;
  CRect client;
  GetClientRect(&client);
  CDC* dc = GetDC();
  // A text 60 pixels wide makes the button 66 wide.
  const int width = dc->GetTextExtent(text).cx + kAutoSizeTextMargin;
  ReleaseDC(dc);
  SetWindowPos(nullptr, 0, 0, width, client.Height(), SWP_NOMOVE | SWP_NOZORDER);
  if (m_bOverBk && m_pOverBk) {
    Gdiplus::Image* stretched = skindraw::ThreePartStretch(m_pOverBk, width, client.Height(), kOverBkCap, kOverBkCap);
    if (stretched) skindraw::Replace(m_pOverBk, stretched);
  }
  DoInvalidate();
}

BOOL CSkinButton::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= BS_NOTIFY;
  return SkinButtonBase::PreCreateWindow(cs);
}

// PreCreateWindow does not run for an existing control taken over by subclassing, so the style is
// added here as well.
void CSkinButton::PreSubclassWindow() {
  ModifyStyle(0, BS_NOTIFY);
  SkinButtonBase::PreSubclassWindow();
}

void CSkinButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (!m_pFreshWnd) m_pFreshWnd = GetParent();
  CRect window;
  GetWindowRect(&window);
  const int w = window.Width(), h = window.Height();
  Gdiplus::Graphics g(dis->hDC);
  auto normal = [&] {
    if (m_bIcon)
      skindraw::AtOwnSize(g, m_pNormal, (w - skindraw::Width(m_pNormal)) / 2, (h - skindraw::Height(m_pNormal)) / 2);
    else
      skindraw::Stretch(g, m_pNormal, 0, 0, w, h);
  };
  const bool pressed = (dis->itemState & ODS_SELECTED) != 0;
  // The first state that applies wins: disabled, then pressed, then hover, then normal.
  if (m_bDisabled) {
    skindraw::Stretch(g, m_pDisabled, 0, 0, w, h);
  } else if (pressed) {
    skindraw::Stretch(g, m_pPressed, 0, 0, w, h);
  } else if (m_bHover) {
    // Without a hover picture nothing is drawn here, so the backdrop from OnEraseBkgnd stays
    // visible, including the picture set by SetOverBk.
    if (m_pHover) {
      if (m_bIcon) normal();
      skindraw::Stretch(g, m_pHover, 0, 0, w, h);
    }
  } else {
    normal();
  }
  RECT caption = dis->rcItem;
  OffsetRect(&caption, 1, 1);
  // The caption is moved by 1 pixel at rest and by 2 while the button is held, which makes it seem
  // to sink.
  if (m_bButtonDown) OffsetRect(&caption, 1, 1);
  CDC* dc = CDC::FromHandle(dis->hDC);
  DrawCaption(*dc, caption, m_bUnderLine && m_bHover && !m_bDisabled && !pressed, kBottomRaise);
}

BOOL CSkinButton::OnEraseBkgnd(CDC* dc) {
  if (!m_bQuiteTransparent) return CButton::OnEraseBkgnd(dc);
  if (!m_pFreshWnd) m_pFreshWnd = GetParent();
  const bool overBk = m_bHover && m_bOverBk && m_pOverBk;
  // With nothing to paint, TRUE still reports the background as erased, so the pixels already
  // there remain.
  if (!m_pParentDC && !overBk) return TRUE;
  CRect r;
  GetWindowRect(&r);
  // Turns the button's screen rectangle into the parent's client coordinates, which pick the part
  // of m_pParentDC under the button; that DC must therefore be laid out like the parent's client
  // area.
  if (m_pFreshWnd) m_pFreshWnd->ScreenToClient(&r);
  // Reaches dc only when buffer is destroyed on return; the Graphics object below is gone by then,
  // as it ends with its block.
  CMemDC buffer(dc, r.Width(), r.Height());
  if (m_pParentDC) buffer.BitBlt(0, 0, r.Width(), r.Height(), m_pParentDC, r.left, r.top, SRCCOPY);
  if (overBk) {
    Gdiplus::Graphics g(buffer.GetSafeHdc());
    skindraw::Stretch(g, m_pOverBk, 0, 0, r.Width(), r.Height());
  }
  return TRUE;
}

void CSkinButton::OnLButtonDown(UINT flags, CPoint pt) {
  m_bButtonDown = true;
  DoInvalidate();
  CButton::OnLButtonDown(flags, pt);
}

void CSkinButton::OnLButtonUp(UINT flags, CPoint pt) {
  m_bButtonDown = false;
  DoInvalidate();
  CButton::OnLButtonUp(flags, pt);
}

void CSkinButton::OnSetFocus(CWnd* old) {
  CWnd* parent = GetParent();
  // True when the focus comes from the preceding tab stop, as with a forward Tab. Coming back with
  // Shift+Tab does not set the hover look.
  if (old && parent && parent->GetNextDlgTabItem(this, TRUE) == old) {
    m_bHover = true;
    DoInvalidate();
  }
  CButton::OnSetFocus(old);
}

void CSkinButton::OnKillFocus(CWnd* gainer) {
  m_bTracking = false;
  // Losing the focus ends the hover look even if the mouse is still over the button.
  m_bHover = false;
  DoInvalidate();
  CButton::OnKillFocus(gainer);
}

BOOL CSkinButton::OnSetText(LPCWSTR text) {
  // The base class stores the text first, so the repaint shows the new one.
  const BOOL taken = CButton::OnSetText(text);
  DoInvalidate();
  return taken;
}

// The picture members and the default names are matched by position: normal, hover, pressed,
// disabled. The SetPic methods pass their names in the same order.
CEngComButton::CEngComButton()
    : m_names({&m_pNormal, &m_pHover, &m_pPressed, &m_pDisabled},
              {L"/Controls/SkinButton/skin_button_up.png", L"/Controls/SkinButton/skin_button_in.png",
               L"/Controls/SkinButton/skin_button_down.png", L"/Controls/SkinButton/skin_button_grey.png"}) {
  m_textColor = 0xFFFFFF;
}

void CEngComButton::SetPic(const CStringW& normal, const CStringW& hover, const CStringW& pressed,
                           const CStringW& disabled) {
  m_names.SetNames({normal, hover, pressed, disabled});
  DoInvalidate();
}

void CEngComButton::SetPic(wchar_t* normal, wchar_t* hover, wchar_t* pressed, wchar_t* disabled) {
  m_names.SetNamesThenReload({normal, hover, pressed, disabled});
  DoInvalidate();
}

void CEngComButton::SetStyle(const CStringW& style, DWORD textColor) {
  // 0xFFFFFFFF means keep the present text colour.
  if (textColor != 0xFFFFFFFF) SetTextColor(textColor);
  m_names.SetStyle(style);
  DoInvalidate();
}

// Joins run path, root, style and name into a new array that includes the terminator. The caller
// owns *out and must free it with delete[]; whatever *out held before is overwritten, not freed.
void CEngComButton::UnitePath(const CStringW& root, const CStringW& style, const CStringW& name, wchar_t** out) {
  const CStringW full = EngComPictures::RunPath() + L"/" + root + style + name;
  *out = new wchar_t[static_cast<std::size_t>(full.GetLength()) + 1];
  std::wmemcpy(*out, full.GetString(), static_cast<std::size_t>(full.GetLength()) + 1);
}
