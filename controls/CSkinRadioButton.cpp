/*
 * Draws a picture radio button and keeps one member of a dialog group checked. A mouse release or
 * a click notification leads to SelectInGroup, which checks this button and sends BM_SETCHECK to
 * the others; DrawItem then picks the picture from the resulting flags.
 */
#include "controls/CSkinRadioButton.h"

#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CSkinRadioButton, CButton)

namespace {
constexpr int kBoxLeft = 2;
constexpr int kTextGap = 7;
constexpr int kMaxGroup = 1024;  // a group walk never runs longer than this
}  // namespace

void CSkinRadioButton::SetWindowTextW(const wchar_t* text) {
  CWnd::SetWindowText(text);
  DoInvalidate();
}

void CSkinRadioButton::DrawItem(LPDRAWITEMSTRUCT dis) {
  CRect window;
  GetWindowRect(&window);
  const int w = window.Width(), h = window.Height();
  // Disabled outranks checked, and checked outranks hover, so a checked button looks the same
  // under the pointer.
  Gdiplus::Image* picture = m_bDisabled ? m_pDisabledPic : m_bChecked ? m_pChecked : m_bHover ? m_pHoverPic : m_pUnchecked;
  // Every state is drawn at the disabled picture's size; without it, at the picture's own size.
  Gdiplus::Image* reference = skindraw::Width(m_pDisabledPic) ? m_pDisabledPic : picture;
  const int refW = skindraw::Width(reference), refH = skindraw::Height(reference);
  Gdiplus::Graphics g(dis->hDC);
  RECT text = dis->rcItem;
  UINT format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
  if (m_bStretch) {
    skindraw::Stretch(g, picture, 0, 0, w, h);
  } else {
    // Centred on the height: a 16-pixel picture in a 30-pixel window starts at 15 - 8 = 7.
    skindraw::Stretch(g, picture, kBoxLeft, h / 2 - refH / 2, refW, refH);
    // The gap counts from the item's left edge, not from the box: a 16-pixel box drawn at 2 ends
    // at 18, and the text starts at 16 + 7 = 23.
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
  // The local font must be out of the DC before it is destroyed at the end of the method.
  dc->SelectObject(old);
}

void CSkinRadioButton::SelectInGroup() {
  m_bChecked = true;
  CWnd* parent = GetParent();
  if (parent) {
    CWnd* current = this;
    for (int i = 0; i < kMaxGroup; ++i) {
      current = parent->GetNextDlgGroupItem(current, FALSE);
      // The group walk wraps round, so meeting this button again means that the other members have
      // been visited. The loop limit covers a walk that does not come back here.
      if (!current || current->GetSafeHwnd() == m_hWnd) break;
      current->SendMessage(BM_SETCHECK, BST_UNCHECKED);
    }
  }
  DoInvalidate();
}

void CSkinRadioButton::OnLButtonUp(UINT flags, CPoint pt) {
  // Checked before the base class handles the release, so a BN_CLICKED that follows finds
  // m_bChecked set and does not walk the group again.
  SelectInGroup();
  SkinCheckableButton::OnLButtonUp(flags, pt);
}

BOOL CSkinRadioButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  // A click from the keyboard (Space) checks the button as a mouse click does.
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && !m_bChecked) SelectInGroup();
  return SkinCheckableButton::OnChildNotify(msg, wParam, lParam, result);
}

// The dialog manager recognises radio buttons by this flag.
UINT CSkinRadioButton::OnGetDlgCode() { return SkinCheckableButton::OnGetDlgCode() | DLGC_RADIOBUTTON; }

CEngComRadioButton::CEngComRadioButton()
    : EngComCheckable({L"/Controls/skinradiobutton/skin_radiobutton_down.png",
                       L"/Controls/skinradiobutton/skin_radiobutton_up.png",
                       L"/Controls/skinradiobutton/skin_radiobutton_in.png",
                       L"/Controls/skinradiobutton/skin_radiobutton_grey.png"}) {
  m_bTransparent = true;
}

void CEngComRadioButton::SetPic(const CStringW& normal, const CStringW& hover, const CStringW& checked,
                                const CStringW& disabled) {
  // Rename takes the checked picture first, the same order as the constructor's list, so the
  // arguments are reordered here.
  Rename(checked, normal, hover, disabled);
}

void CEngComRadioButton::SetPic(wchar_t* normal, wchar_t* hover, wchar_t* checked, wchar_t* disabled) {
  RenameThenReload(checked, normal, hover, disabled);
}
