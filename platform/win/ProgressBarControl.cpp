// The progress bar control's procedure and CProgressCtrl.
#include <algorithm>
#include <map>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/ProgressBar.h"

namespace platform::win::detail {
namespace {

// The state of one bar, made with these defaults when its window gets its first message and erased
// at WM_NCDESTROY. CLR_DEFAULT stays stored as such and becomes a system colour only in Paint.
struct Progress {
  int low = 0, high = 100, pos = 0, step = 10;
  COLORREF bar = CLR_DEFAULT, background = CLR_DEFAULT;
};

// Touched by the UI thread only, which owns the bars.
std::map<HWND, Progress>& Bars() {
  static auto* map = new std::map<HWND, Progress>();
  return *map;
}

constexpr int kBorder = 1;  // the sunken frame
constexpr int kGap = 2;     // between blocks

// std::clamp needs ordered bounds, so a reversed range counts as empty: with 50..20 every position
// becomes 50.
int Clamp(const Progress& p, int pos) { return std::clamp(pos, p.low, std::max(p.low, p.high)); }

// Old position in, new position kept, repaint when it moved.
LRESULT MoveTo(HWND h, Progress& p, int pos) {
  const int old = p.pos;
  p.pos = Clamp(p, pos);
  // A move that clamping cancels, such as setting 150 on a full 0..100 bar, repaints nothing.
  if (p.pos != old) InvalidateRect(h, nullptr, TRUE);
  return old;
}

void Paint(HWND h, const Progress& p) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  FrameRect(dc, &c, GetSysColorBrush(COLOR_BTNSHADOW));
  RECT inner{c.left + kBorder, c.top + kBorder, c.right - kBorder, c.bottom - kBorder};
  HBRUSH back = p.background == CLR_DEFAULT ? GetSysColorBrush(COLOR_BTNFACE) : CreateSolidBrush(p.background);
  FillRect(dc, &inner, back);
  // Only a brush made by CreateSolidBrush is deleted; those from GetSysColorBrush belong to the
  // system.
  if (p.background != CLR_DEFAULT) DeleteObject(back);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  const bool vertical = (style & PBS_VERTICAL) != 0;
  const int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
  // At least 1, so that an empty range does not divide by zero.
  const int span = std::max(1, p.high - p.low);
  // Multiplied in 64 bits, then divided: 200 pixels at position 30 of 0..100 give 60 filled.
  const int filled = static_cast<int>(static_cast<long long>(length) * (p.pos - p.low) / span);
  HBRUSH bar = p.bar == CLR_DEFAULT ? GetSysColorBrush(COLOR_HIGHLIGHT) : CreateSolidBrush(p.bar);
  // Blocks are two thirds of the bar's thickness long; the last one may be cut by the end.
  const int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
  // A smooth block is the whole length, so the loop below runs at most once. Otherwise a thickness
  // of 18 gives blocks of 12 starting at 0, 14 and 28; with 30 filled the last is 2 long.
  const int block = (style & PBS_SMOOTH) ? length : std::max(1, thickness * 2 / 3);
  for (int at = 0; at < filled; at += block + ((style & PBS_SMOOTH) ? 0 : kGap)) {
    const int end = std::min(filled, at + block);
    // A vertical bar grows upwards, so its offsets count back from the bottom edge.
    const RECT r = vertical ? RECT{inner.left, inner.bottom - end, inner.right, inner.bottom - at}
                            : RECT{inner.left + at, inner.top, inner.left + end, inner.bottom};
    FillRect(dc, &r, bar);
  }
  if (p.bar != CLR_DEFAULT) DeleteObject(bar);
  EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK_ProgressBar(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  // Handled before the lookup below, which would create the entry anew after it was erased.
  if (msg == WM_NCDESTROY) {
    Bars().erase(h);
    return DefWindowProcW(h, msg, wParam, lParam);
  }
  Progress& p = Bars()[h];
  switch (msg) {
    // Paint covers the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h, p); return 0;
    case PBM_SETRANGE:
    case PBM_SETRANGE32: {
      // Packed before the fields change; each end is cut to 16 bits.
      const LRESULT old = MAKELONG(static_cast<WORD>(p.low), static_cast<WORD>(p.high));
      if (msg == PBM_SETRANGE) {
        p.low = LOWORD(static_cast<std::uintptr_t>(lParam));
        p.high = HIWORD(static_cast<std::uintptr_t>(lParam));
      } else {
        p.low = static_cast<int>(static_cast<std::intptr_t>(wParam));
        p.high = static_cast<int>(lParam);
      }
      // The new range may exclude the old position: 80 becomes 50 under 0..50.
      p.pos = Clamp(p, p.pos);
      InvalidateRect(h, nullptr, TRUE);
      return old;
    }
    case PBM_SETPOS: return MoveTo(h, p, static_cast<int>(static_cast<std::intptr_t>(wParam)));
    // Stops at the ends, unlike PBM_STEPIT: 95 plus 10 gives 100.
    case PBM_DELTAPOS: return MoveTo(h, p, p.pos + static_cast<int>(static_cast<std::intptr_t>(wParam)));
    case PBM_SETSTEP: {
      const int old = p.step;
      p.step = static_cast<int>(static_cast<std::intptr_t>(wParam));
      return old;
    }
    case PBM_STEPIT: {
      int next = p.pos + p.step;
      // The overshoot carries on from the other end: 95 plus 10 gives 5, and 5 with a step of -10
      // gives 95. Landing exactly on an end does not wrap. MoveTo clamps what a step longer than
      // the range leaves outside.
      if (next > p.high) next = p.low + (next - p.high);
      if (next < p.low) next = p.high - (p.low - next);
      return MoveTo(h, p, next);
    }
    case PBM_GETRANGE:
      if (lParam) *reinterpret_cast<PBRANGE*>(lParam) = PBRANGE{p.low, p.high};
      return wParam ? p.low : p.high;
    case PBM_GETPOS: return p.pos;
    case PBM_SETBARCOLOR:
    case PBM_SETBKCOLOR: {
      COLORREF& slot = msg == PBM_SETBARCOLOR ? p.bar : p.background;
      const COLORREF old = slot;
      slot = static_cast<COLORREF>(lParam);
      InvalidateRect(h, nullptr, TRUE);
      return static_cast<LRESULT>(old);
    }
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail

IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CProgressCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
  return CWnd::Create(PROGRESS_CLASSW, L"", style, rect, parent, id);
}
