// The standard button: push buttons, check boxes, radio buttons, group boxes and owner-drawn
// buttons. Slots: 0 check state, 1 flags, 2 font.
#include <algorithm>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"

namespace platform::win::detail {
namespace {

constexpr int kCheck = 0, kFlags = 1, kFont = 2;
constexpr LONG_PTR kPushed = 1, kFocused = 2, kTracking = 4, kSpace = 8;

DWORD Kind(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & BS_TYPEMASK; }
bool IsRadio(DWORD k) { return k == BS_RADIOBUTTON || k == BS_AUTORADIOBUTTON; }
bool IsCheck(DWORD k) { return k == BS_CHECKBOX || k == BS_AUTOCHECKBOX || k == BS_3STATE || k == BS_AUTO3STATE; }

void SetFlag(HWND h, LONG_PTR flag, bool on) {
  const LONG_PTR f = Slot(h, kFlags);
  const LONG_PTR n = on ? (f | flag) : (f & ~flag);
  if (n == f) return;
  SetSlot(h, kFlags, n);
  if (flag != kTracking && flag != kSpace) InvalidateRect(h, nullptr, FALSE);
}
bool Flag(HWND h, LONG_PTR flag) { return (Slot(h, kFlags) & flag) != 0; }

void SetCheck(HWND h, WPARAM state) {
  if (static_cast<WPARAM>(Slot(h, kCheck)) == state) return;
  SetSlot(h, kCheck, static_cast<LONG_PTR>(state));
  InvalidateRect(h, nullptr, FALSE);
}

// An automatic radio button checks itself and clears the other automatic radios of its group
// (the siblings from the WS_GROUP control at or before it up to the next WS_GROUP control).
void CheckInGroup(HWND h) {
  SetCheck(h, BST_CHECKED);
  HWND parent = GetAncestor(h, GA_PARENT);
  if (!parent) return;
  std::vector<HWND> siblings;
  for (HWND o = GetWindow(parent, GW_CHILD); o; o = GetWindow(o, GW_HWNDNEXT)) siblings.push_back(o);
  auto pos = std::find(siblings.begin(), siblings.end(), h);
  auto first = pos;
  while (first != siblings.begin() && !(GetWindowLongW(*first, GWL_STYLE) & WS_GROUP)) --first;
  for (auto it = first; it != siblings.end(); ++it) {
    if (it != first && (GetWindowLongW(*it, GWL_STYLE) & WS_GROUP)) break;
    if (*it != h && (static_cast<DWORD>(GetWindowLongW(*it, GWL_STYLE)) & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
      SendMessageW(*it, BM_SETCHECK, BST_UNCHECKED, 0);
  }
}

void Click(HWND h) {
  const DWORD k = Kind(h);
  if (k == BS_AUTOCHECKBOX) SetCheck(h, Slot(h, kCheck) == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED);
  if (k == BS_AUTO3STATE) SetCheck(h, static_cast<WPARAM>((Slot(h, kCheck) + 1) % 3));
  if (k == BS_AUTORADIOBUTTON) CheckInGroup(h);
  NotifyParent(h, BN_CLICKED);
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  const DWORD k = style & BS_TYPEMASK;
  const bool pushed = Flag(h, kPushed), focused = Flag(h, kFocused), enabled = IsWindowEnabled(h);
  if (k == BS_OWNERDRAW) {
    DRAWITEMSTRUCT dis{ODT_BUTTON,
                       static_cast<UINT>(GetDlgCtrlID(h)),
                       0,
                       ODA_DRAWENTIRE,
                       (pushed ? ODS_SELECTED : 0u) | (focused ? ODS_FOCUS : 0u) | (enabled ? 0u : ODS_DISABLED),
                       h,
                       dc,
                       r,
                       0};
    SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID(h)),
                 reinterpret_cast<LPARAM>(&dis));
    EndPaint(h, &ps);
    return;
  }
  HGDIOBJ oldFont = SelectControlFont(h, dc, kFont);
  const std::wstring text = TextOf(h);
  if (k == BS_PUSHBUTTON || k == BS_DEFPUSHBUTTON) {
    ControlBrush(h, dc, WM_CTLCOLORBTN);  // the parent may set colours; the face stays the system's
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    RECT frame = r;
    if (k == BS_DEFPUSHBUTTON) {
      FrameRect(dc, &frame, GetSysColorBrush(COLOR_WINDOWFRAME));
      InflateRect(&frame, -1, -1);
    }
    DrawEdge3d(dc, frame, pushed);
    RECT tr = r;
    if (pushed) OffsetRect(&tr, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    DrawTextW(dc, text.c_str(), -1, &tr, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  } else {
    HBRUSH brush = ControlBrush(h, dc, WM_CTLCOLORSTATIC);
    if (brush && k != BS_GROUPBOX) FillRect(dc, &r, brush);  // a group box shows what lies under it
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
    if (k == BS_GROUPBOX) {
      RECT frame{r.left, r.top + 6, r.right, r.bottom};
      FrameRect(dc, &frame, GetSysColorBrush(COLOR_BTNSHADOW));
      SIZE ext{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &ext);
      RECT tr{r.left + 8, r.top, r.left + 10 + ext.cx, r.top + ext.cy};
      if (brush) FillRect(dc, &tr, brush);
      tr.left += 1;
      DrawTextW(dc, text.c_str(), -1, &tr, DT_SINGLELINE | DT_LEFT | DT_TOP);
    } else if (IsCheck(k) || IsRadio(k)) {
      const int box = 13;
      RECT b{r.left, r.top + (r.bottom - r.top - box) / 2, r.left + box, r.top + (r.bottom - r.top - box) / 2 + box};
      FillRect(dc, &b, GetSysColorBrush(pushed ? COLOR_BTNFACE : COLOR_WINDOW));
      if (IsRadio(k)) {
        HRGN ring = CreateEllipticRgn(b.left, b.top, b.right, b.bottom);
        FrameRgn(dc, ring, GetSysColorBrush(COLOR_BTNSHADOW), 1, 1);
        DeleteObject(ring);
        if (Slot(h, kCheck) == BST_CHECKED) {
          HRGN dot = CreateEllipticRgn(b.left + 4, b.top + 4, b.right - 4, b.bottom - 4);
          FillRgn(dc, dot, GetSysColorBrush(COLOR_WINDOWTEXT));
          DeleteObject(dot);
        }
      } else {
        DrawEdge3d(dc, b, true);
        const LONG_PTR state = Slot(h, kCheck);
        if (state != BST_UNCHECKED) {
          HBRUSH mark = GetSysColorBrush(state == BST_CHECKED ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
          for (int i = 0; i < 7; ++i) {  // a tick: down three, then up four
            const int x = b.left + 3 + i, y = i < 3 ? b.top + 5 + i : b.top + 7 - (i - 2);
            RECT px{x, y, x + 1, y + 3};
            FillRect(dc, &px, mark);
          }
        }
      }
      RECT tr{b.right + 4, r.top, r.right, r.bottom};
      DrawTextW(dc, text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    }
  }
  if (focused && k != BS_GROUPBOX) {
    RECT f = r;
    InflateRect(&f, -3, -3);
    DrawFocusRect(dc, &f);
  }
  if (oldFont) SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK_Button(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT fr = 0;
  if (HandleFont(h, msg, wParam, lParam, kFont, &fr)) return fr;
  switch (msg) {
    case WM_GETDLGCODE: {
      const DWORD k = Kind(h);
      if (k == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (k == BS_PUSHBUTTON || k == BS_OWNERDRAW) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (IsRadio(k)) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      if (k == BS_GROUPBOX) return DLGC_STATIC;
      return DLGC_BUTTON;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      if (Kind(h) == BS_GROUPBOX) return 0;
      if (msg == WM_LBUTTONDBLCLK && (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY)) NotifyParent(h, BN_DBLCLK);
      SetFocus(h);
      SetCapture(h);
      SetFlag(h, kTracking, true);
      SetFlag(h, kPushed, true);
      return 0;
    case WM_MOUSEMOVE:
      if (Flag(h, kTracking)) {
        RECT r;
        GetClientRect(h, &r);
        const POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                      static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
        SetFlag(h, kPushed, PtInRect(&r, p));
      }
      return 0;
    case WM_LBUTTONUP:
      if (Flag(h, kTracking)) {
        const bool inside = Flag(h, kPushed);
        SetFlag(h, kTracking, false);
        SetFlag(h, kPushed, false);
        if (GetCapture() == h) ReleaseCapture();
        if (inside) Click(h);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (Flag(h, kTracking)) {
        SetFlag(h, kTracking, false);
        SetFlag(h, kPushed, false);
      }
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE && Kind(h) != BS_GROUPBOX) {
        SetFlag(h, kSpace, true);
        SetFlag(h, kPushed, true);
      }
      return 0;
    case WM_KEYUP:
      if (wParam == VK_SPACE && Flag(h, kSpace)) {
        SetFlag(h, kSpace, false);
        SetFlag(h, kPushed, false);
        Click(h);
      }
      return 0;
    case WM_SETFOCUS:
      SetFlag(h, kFocused, true);
      if (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      SetFlag(h, kFocused, false);
      SetFlag(h, kSpace, false);
      SetFlag(h, kPushed, false);
      if (GetWindowLongW(h, GWL_STYLE) & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
      return 0;
    case BM_GETCHECK: return Slot(h, kCheck);
    case BM_SETCHECK:
      if (IsCheck(Kind(h)) || IsRadio(Kind(h))) SetCheck(h, wParam);
      return 0;
    case BM_GETSTATE:
      return Slot(h, kCheck) | (Flag(h, kPushed) ? BST_PUSHED : 0) | (Flag(h, kFocused) ? BST_FOCUS : 0);
    case BM_SETSTATE: SetFlag(h, kPushed, wParam != 0); return 0;
    case BM_SETSTYLE: {
      const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
      SetWindowLongW(h, GWL_STYLE, static_cast<LONG>((style & 0xFFFF0000u) | (static_cast<DWORD>(wParam) & 0xFFFF)));
      if (lParam) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case BM_CLICK:
      if (IsWindowEnabled(h)) Click(h);
      return 0;
    case WM_SETTEXT:
    case WM_ENABLE: return DefaultThenRepaint(h, msg, wParam, lParam);
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail
