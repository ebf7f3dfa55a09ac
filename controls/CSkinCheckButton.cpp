#include "controls/CSkinCheckButton.h"

#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CSkinCheckButton, CButton)

namespace {
constexpr int kBoxLeft = 2;
constexpr int kTextGap = 7;
}  // namespace

CSkinCheckButton::~CSkinCheckButton() {
  for (auto* p : {&m_pChecked, &m_pUnchecked, &m_pHoverPic, &m_pDisabledPic}) skindraw::Replace(*p, nullptr);
}

void CSkinCheckButton::SetStyle(const CStringW&, DWORD) { DoInvalidate(); }
void CSkinCheckButton::SetPic(wchar_t*, wchar_t*, wchar_t*, wchar_t*) { DoInvalidate(); }
void CSkinCheckButton::SetPic(const CStringW&, const CStringW&, const CStringW&, const CStringW&) { DoInvalidate(); }
void CSkinCheckButton::SetPic(int, int, int, int) { DoInvalidate(); }

void CSkinCheckButton::SetCheck(int check) {
  m_bChecked = check > 0;
  DoInvalidate();
}

int CSkinCheckButton::GetCheck() { return m_bChecked ? 1 : 0; }

void CSkinCheckButton::SetUnderLine(bool underline) {
  m_bUnderLine = underline;
  DoInvalidate();
}

void CSkinCheckButton::SetFullScreen(bool stretch) {
  m_bStretch = stretch;
  DoInvalidate();
}

void CSkinCheckButton::QuiteTransparent(bool transparent) {
  m_bTransparent = transparent;
  DoInvalidate();
}

void CSkinCheckButton::SetBKPicNull() {
  for (auto* p : {&m_pChecked, &m_pUnchecked, &m_pHoverPic, &m_pDisabledPic}) skindraw::Replace(*p, nullptr);
  m_bTransparent = true;
  DoInvalidate();
}

void CSkinCheckButton::SetAutoSize() {
  if (!GetSafeHwnd() || !m_bStretch || !m_pUnchecked) return;
  SetWindowPos(&CWnd::wndBottom, 0, 0, skindraw::Width(m_pUnchecked), skindraw::Height(m_pUnchecked), SWP_NOMOVE);
  DoInvalidate();
}

void CSkinCheckButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CRect window;
  GetWindowRect(&window);
  const int w = window.Width(), h = window.Height();
  const bool pressed = (dis->itemState & ODS_SELECTED) != 0;
  // While the button is held the box shows the state a release will give; the state itself
  // changes once, when the click arrives.
  const bool shownChecked = pressed && !m_bDisabled ? !m_bChecked : m_bChecked;
  Gdiplus::Image* picture = shownChecked ? m_pChecked : m_pUnchecked;
  if (!m_bDisabled && !pressed && m_bHover && !m_bChecked) picture = m_pHoverPic;
  Gdiplus::Graphics g(dis->hDC);
  const int refW = skindraw::Width(m_pUnchecked), refH = skindraw::Height(m_pUnchecked);
  if (m_bStretch)
    skindraw::Stretch(g, picture, 0, 0, w, h);
  else
    skindraw::AtOwnSize(g, picture, kBoxLeft, h / 2 - refH / 2);
  RECT text = dis->rcItem;
  if (!m_bStretch) text.left += refW + kTextGap;
  DrawCaption(*CDC::FromHandle(dis->hDC), text, m_bUnderLine && m_bHover && !m_bDisabled && !pressed, 0);
}

LRESULT CSkinCheckButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BM_GETCHECK) return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
  if (msg == BM_SETCHECK) {
    const bool checked = static_cast<int>(wParam) > 0;
    if (checked != m_bChecked) {
      m_bChecked = checked;
      DoInvalidate();
    }
    return 0;
  }
  return SkinButtonBase::WindowProc(msg, wParam, lParam);
}

BOOL CSkinCheckButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    m_bChecked = !m_bChecked;
    DoInvalidate();
    return FALSE;  // the parent still hears of the click
  }
  return SkinButtonBase::OnChildNotify(msg, wParam, lParam, result);
}

BOOL CSkinCheckButton::OnEraseBkgnd(CDC* dc) { return m_bTransparent ? TRUE : SkinButtonBase::OnEraseBkgnd(dc); }

CEngComCheckButton::CEngComCheckButton()
    : m_names({&m_pChecked, &m_pUnchecked, &m_pHoverPic, &m_pDisabledPic},
              {L"/Controls/SkinCheckButton/skin_checkbutton_sel.png", L"/Controls/SkinCheckButton/skin_checkbutton_unsel.png",
               L"/Controls/SkinCheckButton/skin_checkbutton_in.png", L"/Controls/SkinCheckButton/skin_checkbutton_grey.png"}) {
  m_textColor = RGB(255, 255, 255);
}

void CEngComCheckButton::SetPic(const CStringW& checked, const CStringW& unchecked, const CStringW& hover,
                                const CStringW& disabled) {
  m_names.SetNames({checked, unchecked, hover, disabled});
  DoInvalidate();
}

void CEngComCheckButton::SetPic(wchar_t* checked, wchar_t* unchecked, wchar_t* hover, wchar_t* disabled) {
  m_names.SetNamesThenReload({checked, unchecked, hover, disabled});
  DoInvalidate();
}

void CEngComCheckButton::SetStyle(const CStringW& style, DWORD textColor) {
  if (textColor != 0xFFFFFFFF) SetTextColor(textColor);
  m_names.SetStyle(style);
  DoInvalidate();
}
