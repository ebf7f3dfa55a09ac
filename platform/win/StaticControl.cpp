// The standard static control: text aligned left, centred or right, owner-drawn statics, and
// clicks reported with SS_NOTIFY. Slot 0: font.
#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"

namespace platform::win::detail {
namespace {

constexpr int kFont = 0;

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  if ((style & SS_TYPEMASK) == SS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{ODT_STATIC, static_cast<UINT>(GetDlgCtrlID(h)), 0, ODA_DRAWENTIRE,
                       IsWindowEnabled(h) ? 0u : ODS_DISABLED, h, dc, r, 0};
    SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)),
                 reinterpret_cast<LPARAM>(&dis));
    EndPaint(h, &ps);
    return;
  }
  HBRUSH brush = ControlBrush(h, dc, WM_CTLCOLORSTATIC);
  if (brush) FillRect(dc, &r, brush);
  HGDIOBJ old = SelectControlFont(h, dc, kFont);
  if (!IsWindowEnabled(h)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  SetBkMode(dc, TRANSPARENT);
  UINT format = DT_WORDBREAK | DT_EXPANDTABS;
  switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    default: break;
  }
  if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
  if (style & SS_CENTERIMAGE) format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
  const std::wstring text = TextOf(h);
  DrawTextW(dc, text.c_str(), -1, &r, format);
  if (old) SelectObject(dc, old);
  EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK_Static(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT fr = 0;
  if (HandleFont(h, msg, wParam, lParam, kFont, &fr)) return fr;
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  switch (msg) {
    case WM_NCHITTEST: {
      // Without SS_NOTIFY the mouse goes through to the window below.
      const LRESULT hit = DefWindowProcW(h, msg, wParam, lParam);
      return (hit == HTCLIENT && !(style & SS_NOTIFY)) ? HTTRANSPARENT : hit;
    }
    case WM_LBUTTONDOWN:
      if (style & SS_NOTIFY) NotifyParent(h, STN_CLICKED);
      return 0;
    case WM_LBUTTONDBLCLK:
      if (style & SS_NOTIFY) NotifyParent(h, STN_DBLCLK);
      return 0;
    case WM_GETDLGCODE: return DLGC_STATIC;
    case WM_SETTEXT:
    case WM_ENABLE: return DefaultThenRepaint(h, msg, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail
