/*
 * Turns focus changes and the Enter key into messages to the parent; SendMessage waits, so the
 * parent has acted before the base class handles the event.
 */
#include "controls/CEditEx.h"

void CEditEx::TellParent(UINT msg) {
  if (CWnd* parent = GetParent()) parent->SendMessage(msg, 0, 0);
}

BOOL CEditEx::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND) {
    // The high word of a WM_COMMAND's wParam holds the notification code.
    if (HIWORD(wParam) == EN_SETFOCUS) TellParent(UM_EDIT_BEGIN);
    if (HIWORD(wParam) == EN_KILLFOCUS) TellParent(UM_EDIT_END);
  }
  return CEngComEdit::OnChildNotify(msg, wParam, lParam, result);
}

void CEditEx::OnKeyDown(UINT ch, UINT repeat, UINT flags) {
  if (ch == VK_RETURN) TellParent(UM_EDIT_END);
  CEngComEdit::OnKeyDown(ch, repeat, flags);
}
