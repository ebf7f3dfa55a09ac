#include "platform/win/StdControls.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"Button", caption, style, rect, parent, id);
}

BOOL CButton::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(msg, wParam, lParam, result);
}

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"Static", text, style, rect, parent, id);
}

BOOL CStatic::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_DRAWITEM) {
    DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
    *result = TRUE;
    return TRUE;
  }
  return CWnd::OnChildNotify(msg, wParam, lParam, result);
}

BOOL CEdit::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"Edit", L"", style, rect, parent, id);
}

void CEdit::GetSel(int& start, int& end) const {
  DWORD s = 0, e = 0;
  SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&s), reinterpret_cast<LPARAM>(&e));
  start = static_cast<int>(s);
  end = static_cast<int>(e);
}

void CEdit::SetSel(int start, int end, BOOL noScroll) {
  SendMessage(EM_SETSEL, static_cast<WPARAM>(static_cast<std::intptr_t>(start)), end);
  if (!noScroll) SendMessage(EM_SCROLLCARET);
}

BOOL CScrollBar::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"ScrollBar", L"", style, rect, parent, id);
}

BOOL CScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask) const {
  info->fMask = mask;
  return ::GetScrollInfo(m_hWnd, SB_CTL, info);
}

namespace {
// Owner-draw requests reflected by the parent go to the control's virtuals.
template <typename Control>
BOOL ReflectOwnerDraw(Control* c, UINT msg, LPARAM lParam, LRESULT* result) {
  if (msg == WM_DRAWITEM) {
    c->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
  } else if (msg == WM_MEASUREITEM) {
    c->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
  } else {
    return FALSE;
  }
  *result = TRUE;
  return TRUE;
}

CStringW ItemText(const CWnd* w, UINT lenMsg, UINT textMsg, int index) {
  const LRESULT len = w->SendMessage(lenMsg, static_cast<WPARAM>(index));
  if (len < 0) return CStringW();
  std::wstring buf(static_cast<std::size_t>(len) + 1, L'\0');
  w->SendMessage(textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(buf.data()));
  return CStringW(buf.c_str(), static_cast<int>(len));
}
}  // namespace

BOOL CListBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"ListBox", L"", style, rect, parent, id);
}

void CListBox::GetText(int index, CStringW& out) const { out = ItemText(this, LB_GETTEXTLEN, LB_GETTEXT, index); }

BOOL CListBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(this, msg, lParam, result) || CWnd::OnChildNotify(msg, wParam, lParam, result);
}

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(L"ComboBox", L"", style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CStringW& out) const { out = ItemText(this, CB_GETLBTEXTLEN, CB_GETLBTEXT, index); }

BOOL CComboBox::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return ReflectOwnerDraw(this, msg, lParam, result) || CWnd::OnChildNotify(msg, wParam, lParam, result);
}
