/*
 * Makes a pop-up keyboard along with the button's window and toggles it on each click. The
 * keyboard gets the address of m_pKeyboard through SetHolder, and its object goes with its window.
 */
#include "controls/CSecureButton.h"

#include "controls/CSoftKeyBoard.h"

CSecureButton::~CSecureButton() {
  // The keyboard deletes itself when its window goes.
  if (!m_pKeyboard) return;
  // Withdraws the address of m_pKeyboard first, because this object is about to disappear.
  m_pKeyboard->SetHolder(nullptr);
  if (m_pKeyboard->GetSafeHwnd())
    m_pKeyboard->DestroyWindow();
  else
    delete m_pKeyboard;
}

int CSecureButton::OnCreate(LPCREATESTRUCT cs) {
  const int r = CEngComButton::OnCreate(cs);
  if (r == -1 || m_pKeyboard) return r;
  CWnd* owner = m_pTypingOwner ? m_pTypingOwner : GetParent();
  auto* keyboard = new CSoftKeyBoard;
  if (!keyboard->Create(WS_POPUP, owner)) {
    // Deleted by hand only when no window exists; otherwise destroying the window does it. The
    // button itself is still created, and clicks then show no keyboard.
    if (keyboard->GetSafeHwnd()) keyboard->DestroyWindow(); else delete keyboard;
    return r;
  }
  m_pKeyboard = keyboard;
  keyboard->SetHolder(&m_pKeyboard);
  return r;
}

BOOL CSecureButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && m_pKeyboard && m_pKeyboard->GetSafeHwnd()) {
    if (m_pKeyboard->IsWindowVisible()) {
      m_pKeyboard->ShowWindow(SW_HIDE);
    } else {
      CWnd* owner = m_pKeyboard->Owner();
      CRect place;
      (owner ? owner : this)->GetWindowRect(&place);
      // SWP_NOACTIVATE and SW_SHOWNOACTIVATE leave the focus where it is, so typing goes on in the
      // edit.
      m_pKeyboard->SetWindowPos(&CWnd::wndTopMost, place.left, place.bottom, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
      m_pKeyboard->ShowWindow(SW_SHOWNOACTIVATE);
    }
  }
  return CEngComButton::OnChildNotify(msg, wParam, lParam, result);
}
