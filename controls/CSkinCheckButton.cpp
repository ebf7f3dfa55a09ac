#include "controls/CSkinCheckButton.h"

#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CSkinCheckButton, CButton)

namespace {
constexpr int kBoxLeft = 2;
constexpr int kTextGap = 7;
}  // namespace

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

BOOL CSkinCheckButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
    m_bChecked = !m_bChecked;
    DoInvalidate();
    return FALSE;  // the parent still hears of the click
  }
  return SkinCheckableButton::OnChildNotify(msg, wParam, lParam, result);
}

CEngComCheckButton::CEngComCheckButton()
    : EngComCheckable({L"/Controls/SkinCheckButton/skin_checkbutton_sel.png",
                       L"/Controls/SkinCheckButton/skin_checkbutton_unsel.png",
                       L"/Controls/SkinCheckButton/skin_checkbutton_in.png",
                       L"/Controls/SkinCheckButton/skin_checkbutton_grey.png"}) {}

void CEngComCheckButton::SetPic(const CStringW& checked, const CStringW& unchecked, const CStringW& hover,
                                const CStringW& disabled) {
  Rename(checked, unchecked, hover, disabled);
}

void CEngComCheckButton::SetPic(wchar_t* checked, wchar_t* unchecked, wchar_t* hover, wchar_t* disabled) {
  RenameThenReload(checked, unchecked, hover, disabled);
}
