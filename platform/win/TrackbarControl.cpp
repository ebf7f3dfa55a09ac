// The trackbar control's procedure and CSliderCtrl.
#include <algorithm>
#include <map>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/Trackbar.h"

namespace platform::win::detail {
namespace {

// One trackbar's state, kept by window handle. pos is held to the range by the code that sets it,
// and Thumb counts on that to stay on the channel.
struct Bar {
  int min = 0, max = 100, pos = 0;
  int page = 20, line = 1, freq = 1;
  bool dragging = false;
};

// Touched by the UI thread only, which owns the trackbars.
std::map<HWND, Bar>& Bars() {
  static auto* map = new std::map<HWND, Bar>();
  return *map;
}

// Odd sizes give the thumb a middle pixel, 11 being 5 + 1 + 5, and the margin of 8 leaves room for
// those 5 at either end of the channel.
constexpr int kThumbLength = 11, kThumbThickness = 21, kMargin = 8;

bool Vertical(HWND h) { return (GetWindowLongW(h, GWL_STYLE) & TBS_VERT) != 0; }

RECT Channel(HWND h) {
  RECT c;
  GetClientRect(h, &c);
  if (Vertical(h)) {
    const int x = (c.right - c.left) / 2;
    return RECT{x - 2, c.top + kMargin, x + 2, c.bottom - kMargin};
  }
  // A tall control keeps the channel near the top, with room for ticks below: height 60 gives
  // min(30, 8 + 10) = 18, so the channel runs from 16 to 20.
  const int y = std::min<int>(c.bottom / 2, kMargin + kThumbThickness / 2);
  return RECT{c.left + kMargin, y - 2, c.right - kMargin, y + 2};
}

RECT Thumb(HWND h, const Bar& b) {
  const RECT ch = Channel(h);
  // At least 1, so an empty range does not divide by zero.
  const int span = std::max(1, b.max - b.min);
  if (Vertical(h)) {
    const int y = ch.top + static_cast<int>(static_cast<long long>(ch.bottom - ch.top) * (b.pos - b.min) / span);
    const int x = (ch.left + ch.right) / 2;
    return RECT{x - kThumbThickness / 2, y - kThumbLength / 2, x + kThumbThickness / 2 + 1, y + kThumbLength / 2 + 1};
  }
  // The product is formed in long long so wide ranges do not overflow. With a channel from 8 to
  // 108, a range of 0 to 100 and pos 25, x is 33 and the thumb spans 28 to 39.
  const int x = ch.left + static_cast<int>(static_cast<long long>(ch.right - ch.left) * (b.pos - b.min) / span);
  const int y = (ch.top + ch.bottom) / 2;
  return RECT{x - kThumbLength / 2, y - kThumbThickness / 2, x + kThumbLength / 2 + 1, y + kThumbThickness / 2 + 1};
}

// Reverses Thumb, rounding to the nearest position: over 100 pixels and a range of 0 to 10, offset
// 24 gives 290 / 100 = 2 and offset 26 gives 310 / 100 = 3. The clamp handles a pointer dragged
// past either end.
int PosAt(HWND h, const Bar& b, POINT p) {
  const RECT ch = Channel(h);
  const int length = Vertical(h) ? ch.bottom - ch.top : ch.right - ch.left;
  const int offset = Vertical(h) ? p.y - ch.top : p.x - ch.left;
  if (length <= 0) return b.min;
  const long long v = b.min + (static_cast<long long>(offset) * (b.max - b.min) + length / 2) / length;
  return static_cast<int>(std::clamp<long long>(v, b.min, b.max));
}

// Tells the parent synchronously. The position is cut to 16 bits and sent with the two thumb codes
// only.
void Report(HWND h, UINT code, int pos) {
  HWND parent = GetAncestor(h, GA_PARENT);
  if (!parent) return;
  SendMessageW(parent, Vertical(h) ? WM_VSCROLL : WM_HSCROLL,
               MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(code == TB_THUMBTRACK || code == TB_THUMBPOSITION ? pos : 0)),
               reinterpret_cast<LPARAM>(h));
}

void MoveTo(HWND h, Bar& b, int pos, UINT code) {
  pos = std::clamp(pos, b.min, b.max);
  // Stored before the report, so a handler that sends TBM_GETPOS already reads the new position.
  b.pos = pos;
  InvalidateRect(h, nullptr, TRUE);
  Report(h, code, pos);
}

LRESULT CustomDraw(HWND h, NMCUSTOMDRAW& cd) {
  HWND parent = GetAncestor(h, GA_PARENT);
  cd.hdr = NMHDR{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(NM_CUSTOMDRAW)};
  return parent ? SendMessageW(parent, WM_NOTIFY, cd.hdr.idFrom, reinterpret_cast<LPARAM>(&cd)) : CDRF_DODEFAULT;
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  // A copy, so the whole paint works from one state even if a parent's custom draw handler changes
  // the control.
  const Bar b = Bars()[h];
  RECT client;
  GetClientRect(h, &client);
  NMCUSTOMDRAW cd{};
  cd.hdc = dc;
  cd.rc = client;
  cd.dwDrawStage = CDDS_PREPAINT;
  const LRESULT pre = CustomDraw(h, cd);
  if (!(pre & CDRF_SKIPDEFAULT)) {
    HBRUSH back = ControlBrush(h, dc, WM_CTLCOLORSTATIC);
    if (back) FillRect(dc, &client, back);
  }
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  struct Part {
    DWORD_PTR spec;
    RECT rect;
  };
  const RECT channel = Channel(h), thumb = Thumb(h, b);
  // The order is the painting order: the thumb comes last and covers the channel.
  const Part parts[] = {{TBCD_TICS, client}, {TBCD_CHANNEL, channel}, {TBCD_THUMB, thumb}};
  for (const Part& part : parts) {
    LRESULT item = CDRF_DODEFAULT;
    if (pre & CDRF_NOTIFYITEMDRAW) {
      cd.dwDrawStage = CDDS_ITEMPREPAINT;
      cd.dwItemSpec = part.spec;
      cd.rc = part.rect;
      cd.uItemState = (part.spec == TBCD_THUMB && b.dragging) ? CDIS_SELECTED : 0;
      item = CustomDraw(h, cd);
    }
    if (!(item & CDRF_SKIPDEFAULT)) {
      if (part.spec == TBCD_CHANNEL) {
        FillRect(dc, &channel, GetSysColorBrush(COLOR_WINDOW));
        DrawEdge3d(dc, channel, true);
      } else if (part.spec == TBCD_THUMB) {
        FillRect(dc, &thumb, GetSysColorBrush(COLOR_BTNFACE));
        DrawEdge3d(dc, thumb, false);
      } else if (!(style & TBS_NOTICKS)) {
        const int count = static_cast<int>(SendMessageW(h, TBM_GETNUMTICS, 0, 0));
        for (int i = 0; i < count; ++i) {
          const int v = std::min(b.max, b.min + i * std::max(1, b.freq));
          Bar at = b;
          // The last tick lands on max whatever the step, which also places the second of the two
          // end ticks drawn without TBS_AUTOTICKS. Thumb is reused on the copy so that ticks line
          // up with the thumb's middle.
          at.pos = i == count - 1 ? b.max : v;
          const RECT t = Thumb(h, at);
          const int mid = Vertical(h) ? (t.top + t.bottom) / 2 : (t.left + t.right) / 2;
          RECT tick = Vertical(h) ? RECT{t.right + 1, mid, t.right + 5, mid + 1} : RECT{mid, t.bottom + 1, mid + 1, t.bottom + 5};
          FillRect(dc, &tick, GetSysColorBrush(COLOR_BTNTEXT));
        }
      }
    }
    if (item & CDRF_NOTIFYPOSTPAINT) {
      cd.dwDrawStage = CDDS_ITEMPOSTPAINT;
      CustomDraw(h, cd);
    }
  }
  if (pre & CDRF_NOTIFYPOSTPAINT) {
    cd.dwDrawStage = CDDS_POSTPAINT;
    cd.rc = client;
    CustomDraw(h, cd);
  }
  EndPaint(h, &ps);
}

// Signed, because a captured drag can leave the window to the left or top: 0xFFFF is -1 and not
// 65535.
POINT PointOf(LPARAM lp) {
  return POINT{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))), static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)))};
}

}  // namespace

LRESULT CALLBACK_Trackbar(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    Bars()[h] = Bar{};
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    Bars().erase(h);
    return 0;
  }
  auto it = Bars().find(h);
  if (it == Bars().end()) return DefWindowProcW(h, msg, wParam, lParam);
  Bar& b = it->second;
  switch (msg) {
    case TBM_GETPOS: return b.pos;
    case TBM_GETRANGEMIN: return b.min;
    case TBM_GETRANGEMAX: return b.max;
    case TBM_SETPOS:
      b.pos = std::clamp(static_cast<int>(lParam), b.min, b.max);
      if (wParam) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TBM_SETRANGE:
      b.min = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
      b.max = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)));
      // The inner max keeps the clamp's bounds in order if max arrives below min.
      b.pos = std::clamp(b.pos, b.min, std::max(b.min, b.max));
      if (wParam) InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TBM_SETRANGEMIN:
      b.min = static_cast<int>(lParam);
      b.pos = std::max(b.pos, b.min);
      return 0;
    case TBM_SETRANGEMAX:
      b.max = static_cast<int>(lParam);
      b.pos = std::min(b.pos, b.max);
      return 0;
    case TBM_GETNUMTICS:
      if (GetWindowLongW(h, GWL_STYLE) & TBS_NOTICKS) return 0;
      if (!(GetWindowLongW(h, GWL_STYLE) & TBS_AUTOTICKS)) return 2;
      // A remainder adds one tick for max itself: 0 to 100 by 30 gives 3 + 1 + 1 = 5 ticks, at 0,
      // 30, 60, 90 and 100.
      return (b.max - b.min) / std::max(1, b.freq) + 1 + (((b.max - b.min) % std::max(1, b.freq)) ? 1 : 0);
    case TBM_SETTICFREQ: b.freq = std::max(1, static_cast<int>(wParam)); InvalidateRect(h, nullptr, TRUE); return 0;
    case TBM_SETPAGESIZE: {
      const int old = b.page;
      b.page = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETPAGESIZE: return b.page;
    case TBM_SETLINESIZE: {
      const int old = b.line;
      b.line = static_cast<int>(lParam);
      return old;
    }
    case TBM_GETLINESIZE: return b.line;
    case TBM_GETTHUMBRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = Thumb(h, b);
      return 0;
    case TBM_GETCHANNELRECT:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = Channel(h);
      return 0;
    // Keeps a dialog from using the arrow keys to move the focus.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN: {
      SetFocus(h);
      const POINT p = PointOf(lParam);
      const RECT t = Thumb(h, b);
      if (PtInRect(&t, p)) {
        b.dragging = true;
        // Capture keeps the moves and the release coming when the pointer leaves the window.
        SetCapture(h);
        InvalidateRect(h, nullptr, TRUE);
        return 0;
      }
      const bool before = Vertical(h) ? p.y < t.top : p.x < t.left;
      // A press beside the thumb moves one page towards it: from 50 with a page of 20, a press
      // before the thumb gives 30 and TB_PAGEUP.
      MoveTo(h, b, b.pos + (before ? -b.page : b.page), before ? TB_PAGEUP : TB_PAGEDOWN);
      Report(h, TB_ENDTRACK, b.pos);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (b.dragging) {
        const int pos = PosAt(h, b, PointOf(lParam));
        if (pos != b.pos) MoveTo(h, b, pos, TB_THUMBTRACK);
      }
      return 0;
    case WM_LBUTTONUP:
      if (b.dragging) {
        // Cleared first, since ReleaseCapture sends WM_CAPTURECHANGED back into this procedure.
        // The parent then gets the final position, followed by the end of tracking.
        b.dragging = false;
        if (GetCapture() == h) ReleaseCapture();
        InvalidateRect(h, nullptr, TRUE);
        Report(h, TB_THUMBPOSITION, b.pos);
        Report(h, TB_ENDTRACK, b.pos);
      }
      return 0;
    // Losing the capture to another window ends the drag with no closing report.
    case WM_CAPTURECHANGED: b.dragging = false; return 0;
    case WM_KEYDOWN: {
      switch (wParam) {
        case VK_LEFT:
        case VK_UP: MoveTo(h, b, b.pos - b.line, TB_LINEUP); break;
        case VK_RIGHT:
        case VK_DOWN: MoveTo(h, b, b.pos + b.line, TB_LINEDOWN); break;
        case VK_PRIOR: MoveTo(h, b, b.pos - b.page, TB_PAGEUP); break;
        case VK_NEXT: MoveTo(h, b, b.pos + b.page, TB_PAGEDOWN); break;
        case VK_HOME: MoveTo(h, b, b.min, TB_TOP); break;
        case VK_END: MoveTo(h, b, b.max, TB_BOTTOM); break;
        default: return 0;
      }
      return 0;
    }
    case WM_KEYUP:
      // A held key repeats WM_KEYDOWN, so tracking ends once, when the key comes up.
      if (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_UP || wParam == VK_DOWN || wParam == VK_PRIOR ||
          wParam == VK_NEXT || wParam == VK_HOME || wParam == VK_END)
        Report(h, TB_ENDTRACK, b.pos);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail

IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(TRACKBAR_CLASSW, L"", style, rect, parent, id);
}
