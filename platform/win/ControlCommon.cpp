#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"

namespace platform::win::detail {

void NotifyParent(HWND control, WORD code) {
  HWND parent = GetAncestor(control, GA_PARENT);
  if (!parent) return;
  SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetDlgCtrlID(control)), code),
               reinterpret_cast<LPARAM>(control));
}

HBRUSH ControlBrush(HWND control, HDC dc, UINT msg) {
  HWND parent = GetAncestor(control, GA_PARENT);
  LRESULT r = parent ? SendMessageW(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control)) : 0;
  if (!r) r = DefWindowProcW(control, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
  return reinterpret_cast<HBRUSH>(r);
}

std::wstring TextOf(HWND h) {
  const int len = GetWindowTextLengthW(h);
  std::wstring s(static_cast<std::size_t>(len) + 1, L'\0');
  s.resize(static_cast<std::size_t>(GetWindowTextW(h, s.data(), len + 1)));
  return s;
}

void DrawEdge3d(HDC dc, RECT r, bool sunken) {
  HBRUSH light = GetSysColorBrush(sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
  HBRUSH dark = GetSysColorBrush(sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW);
  HBRUSH mid = GetSysColorBrush(sunken ? COLOR_3DDKSHADOW : COLOR_BTNSHADOW);
  RECT t{r.left, r.top, r.right - 1, r.top + 1}, l{r.left, r.top, r.left + 1, r.bottom - 1};
  FillRect(dc, &t, light);
  FillRect(dc, &l, light);
  RECT b{r.left, r.bottom - 1, r.right, r.bottom}, rr{r.right - 1, r.top, r.right, r.bottom};
  FillRect(dc, &b, dark);
  FillRect(dc, &rr, dark);
  RECT b2{r.left + 1, r.bottom - 2, r.right - 1, r.bottom - 1}, r2{r.right - 2, r.top + 1, r.right - 1, r.bottom - 1};
  FillRect(dc, &b2, mid);
  FillRect(dc, &r2, mid);
}

LRESULT DefaultThenRepaint(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = DefWindowProcW(h, msg, wParam, lParam);
  InvalidateRect(h, nullptr, TRUE);
  return r;
}

bool HandleFont(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, int slot, LRESULT* result) {
  if (msg == WM_SETFONT) {
    SetSlot(h, slot, static_cast<LONG_PTR>(wParam));
    if (LOWORD(static_cast<std::uintptr_t>(lParam))) InvalidateRect(h, nullptr, TRUE);
    *result = 0;
    return true;
  }
  if (msg == WM_GETFONT) {
    *result = Slot(h, slot);
    return true;
  }
  return false;
}

LRESULT FontMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, int slot) {
  LRESULT r = 0;
  HandleFont(h, msg, wParam, lParam, slot, &r);
  return r;
}

HGDIOBJ SelectControlFont(HWND h, HDC dc, int slot) {
  auto font = reinterpret_cast<HFONT>(Slot(h, slot));
  return font ? SelectObject(dc, font) : nullptr;
}

}  // namespace platform::win::detail
