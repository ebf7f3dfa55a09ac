#include "controls/CSkinRadioButton.h"

#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CSkinRadioButton, CButton)

namespace {
constexpr int kBoxLeft = 2;
constexpr int kTextGap = 7;
constexpr int kMaxGroup = 1024;  // a group walk never runs longer than this
}  // namespace

CSkinRadioButton::~CSkinRadioButton() {
  for (auto* p : {&m_pChecked, &m_pNormal, &m_pHoverPic, &m_pDisabledPic}) skindraw::Replace(*p, nullptr);
}

void CSkinRadioButton::SetStyle(const CStringW&, DWORD) { DoInvalidate(); }
void CSkinRadioButton::SetPic(wchar_t*, wchar_t*, wchar_t*, wchar_t*) { DoInvalidate(); }
void CSkinRadioButton::SetPic(const CStringW&, const CStringW&, const CStringW&, const CStringW&) { DoInvalidate(); }

void CSkinRadioButton::SetWindowTextW(const wchar_t* text) {
  CWnd::SetWindowText(text);
  DoInvalidate();
}

void CSkinRadioButton::SetBKPicNull() {
  for (auto* p : {&m_pChecked, &m_pNormal, &m_pHoverPic, &m_pDisabledPic}) skindraw::Replace(*p, nullptr);
  m_bTransparent = true;
  DoInvalidate();
}

void CSkinRadioButton::SetAutoSize() {
  if (!GetSafeHwnd() || !m_bStretch || !m_pNormal) return;
  SetWindowPos(&CWnd::wndBottom, 0, 0, skindraw::Width(m_pNormal), skindraw::Height(m_pNormal), SWP_NOMOVE);
  DoInvalidate();
}

void CSkinRadioButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CRect window;
  GetWindowRect(&window);
  const int w = window.Width(), h = window.Height();
  Gdiplus::Image* picture = m_bDisabled ? m_pDisabledPic : m_bChecked ? m_pChecked : m_bHover ? m_pHoverPic : m_pNormal;
  // Every state is drawn at the disabled picture's size; without it, at the picture's own size.
  Gdiplus::Image* reference = skindraw::Width(m_pDisabledPic) ? m_pDisabledPic : picture;
  const int refW = skindraw::Width(reference), refH = skindraw::Height(reference);
  Gdiplus::Graphics g(dis->hDC);
  RECT text = dis->rcItem;
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  if (m_bStretch) {
    skindraw::Stretch(g, picture, 0, 0, w, h);
  } else {
    skindraw::Stretch(g, picture, kBoxLeft, h / 2 - refH / 2, refW, refH);
    text.left += refW + kTextGap;
    format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
  }
  CStringW caption;
  GetWindowText(caption);
  CDC* dc = CDC::FromHandle(dis->hDC);
  CFont font;
  font.CreateFontIndirect(&m_textFont);
  CFont* old = dc->SelectObject(&font);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(m_textColor);
  dc->DrawText(caption, &text, format);
  dc->SelectObject(old);
}

void CSkinRadioButton::SelectInGroup() {
  m_bChecked = true;
  CWnd* parent = GetParent();
  if (parent) {
    CWnd* current = this;
    for (int i = 0; i < kMaxGroup; ++i) {
      current = parent->GetNextDlgGroupItem(current, FALSE);
      if (!current || current->GetSafeHwnd() == m_hWnd) break;
      current->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    }
  }
  DoInvalidate();
}

void CSkinRadioButton::OnLButtonUp(UINT flags, CPoint pt) {
  SelectInGroup();
  SkinButtonBase::OnLButtonUp(flags, pt);
}

BOOL CSkinRadioButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A click from the keyboard (Space) checks the button as a mouse click does.
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !m_bChecked) SelectInGroup();
  return SkinButtonBase::OnChildNotify(msg, wParam, lParam, result);
}

LRESULT CSkinRadioButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BM_GETCHECK) return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
  if (msg == BM_SETCHECK) {
    const bool checked = wParam != 0;
    if (checked != m_bChecked) {
      m_bChecked = checked;
      DoInvalidate();
    }
    return 0;
  }
  return SkinButtonBase::WindowProc(msg, wParam, lParam);
}

UINT CSkinRadioButton::OnGetDlgCode() { return SkinButtonBase::OnGetDlgCode() | DLGC_RADIOBUTTON; }

BOOL CSkinRadioButton::OnEraseBkgnd(CDC* dc) { return m_bTransparent ? TRUE : SkinButtonBase::OnEraseBkgnd(dc); }

CEngComRadioButton::CEngComRadioButton()
    : m_names({&m_pChecked, &m_pNormal, &m_pHoverPic, &m_pDisabledPic},
              {L"/Controls/skinradiobutton/skin_radiobutton_down.png", L"/Controls/skinradiobutton/skin_radiobutton_up.png",
               L"/Controls/skinradiobutton/skin_radiobutton_in.png", L"/Controls/skinradiobutton/skin_radiobutton_grey.png"}) {
  m_textColor = RGB(255, 255, 255);
  m_bTransparent = true;
}

void CEngComRadioButton::SetPic(const CStringW& normal, const CStringW& hover, const CStringW& checked,
                                const CStringW& disabled) {
  m_names.SetNames({checked, normal, hover, disabled});
  DoInvalidate();
}

void CEngComRadioButton::SetPic(wchar_t* normal, wchar_t* hover, wchar_t* checked, wchar_t* disabled) {
  m_names.SetNamesThenReload({checked, normal, hover, disabled});
  DoInvalidate();
}

void CEngComRadioButton::SetStyle(const CStringW& style, DWORD textColor) {
  if (textColor != 0xFFFFFFFF) SetTextColor(textColor);
  m_names.SetStyle(style);
  DoInvalidate();
}
