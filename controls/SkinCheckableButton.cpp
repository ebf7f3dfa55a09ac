/*
 * Owns the four state pictures of a checkable button and keeps its checked state in a member of
 * its own. WindowProc answers the check messages from that member, with ChecksBy deciding what a
 * BM_SETCHECK value means; other messages go on to the base class.
 */
#include "controls/SkinCheckableButton.h"

#include "controls/SkinDraw.h"

SkinCheckableButton::~SkinCheckableButton() {
  for (auto* p : {&m_pChecked, &m_pUnchecked, &m_pHoverPic, &m_pDisabledPic}) skindraw::Replace(*p, nullptr);
}

void SkinCheckableButton::SetStyle(const CStringW&, DWORD) { DoInvalidate(); }
void SkinCheckableButton::SetPic(wchar_t*, wchar_t*, wchar_t*, wchar_t*) { DoInvalidate(); }
void SkinCheckableButton::SetPic(const CStringW&, const CStringW&, const CStringW&, const CStringW&) { DoInvalidate(); }

void SkinCheckableButton::SetBKPicNull() {
  for (auto* p : {&m_pChecked, &m_pUnchecked, &m_pHoverPic, &m_pDisabledPic}) skindraw::Replace(*p, nullptr);
  m_bTransparent = true;
  DoInvalidate();
}

void SkinCheckableButton::SetAutoSize() {
  if (!GetSafeHwnd() || !m_bStretch || !m_pUnchecked) return;
  // SWP_NOMOVE makes the zero position ignored, so only the size and the Z order change.
  SetWindowPos(&CWnd::wndBottom, 0, 0, skindraw::Width(m_pUnchecked), skindraw::Height(m_pUnchecked), SWP_NOMOVE);
  DoInvalidate();
}

LRESULT SkinCheckableButton::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == BM_GETCHECK) return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
  if (msg == BM_SETCHECK) {
    const bool checked = ChecksBy(wParam);
    // Setting the state the button already has causes no repaint.
    if (checked != m_bChecked) {
      m_bChecked = checked;
      DoInvalidate();
    }
    return 0;
  }
  return SkinButtonBase::WindowProc(msg, wParam, lParam);
}

BOOL SkinCheckableButton::OnEraseBkgnd(CDC* dc) { return m_bTransparent ? TRUE : SkinButtonBase::OnEraseBkgnd(dc); }
