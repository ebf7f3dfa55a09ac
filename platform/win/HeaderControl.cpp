// The header control: columns with widths and texts, layout on top of its parent's area, hit
// tests, dividers dragged to resize with HDN_BEGINTRACK / HDN_TRACK / HDN_ENDTRACK.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/ListView.h"

namespace platform::win::detail {
namespace {

struct Column {
  int width = 0;
  std::wstring text;
  int fmt = 0;
  LPARAM data = 0;
};
struct HeaderState {
  std::vector<Column> cols;
  int tracking = -1;
  int trackStartX = 0;
  int trackStartWidth = 0;
  int pressed = -1;
};
// Touched by the UI thread only.
std::map<HWND, HeaderState>& Headers() {
  static auto* map = new std::map<HWND, HeaderState>();
  return *map;
}
constexpr int kHeight = 20, kDividerZone = 4;

RECT ItemRect(const HeaderState& s, int index, int height) {
  int x = 0;
  for (int i = 0; i < index; ++i) x += s.cols[static_cast<std::size_t>(i)].width;
  return RECT{x, 0, x + s.cols[static_cast<std::size_t>(index)].width, height};
}

int HitTest(HWND h, const HeaderState& s, POINT p, UINT* flags) {
  RECT c;
  GetClientRect(h, &c);
  int x = 0;
  for (std::size_t i = 0; i < s.cols.size(); ++i) {
    x += s.cols[i].width;
    if (std::abs(p.x - x) <= kDividerZone && p.y >= 0 && p.y < c.bottom) {
      *flags = HHT_ONDIVIDER;
      return static_cast<int>(i);
    }
  }
  for (std::size_t i = 0; i < s.cols.size(); ++i) {
    const RECT r = ItemRect(s, static_cast<int>(i), c.bottom);
    if (PtInRect(&r, p)) {
      *flags = HHT_ONHEADER;
      return static_cast<int>(i);
    }
  }
  *flags = HHT_NOWHERE;
  return -1;
}

LRESULT Notify(HWND h, int code, int item, HDITEMW* hdi) {
  NMHEADERW nm{{h, static_cast<UINT_PTR>(GetDlgCtrlID(h)), static_cast<UINT>(code)}, item, 0, hdi};
  HWND parent = GetAncestor(h, GA_PARENT);
  return parent ? SendMessageW(parent, WM_NOTIFY, nm.hdr.idFrom, reinterpret_cast<LPARAM>(&nm)) : 0;
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT c;
  GetClientRect(h, &c);
  FillRect(dc, &c, GetSysColorBrush(COLOR_BTNFACE));
  const HeaderState& s = Headers()[h];
  auto font = reinterpret_cast<HFONT>(SendMessageW(GetAncestor(h, GA_PARENT), WM_GETFONT, 0, 0));
  HGDIOBJ old = font ? SelectObject(dc, font) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < s.cols.size(); ++i) {
    const RECT r = ItemRect(s, static_cast<int>(i), c.bottom);
    DrawEdge3d(dc, r, static_cast<int>(i) == s.pressed);
    RECT tr{r.left + 6, r.top, r.right - 6, r.bottom};
    DrawTextW(dc, s.cols[i].text.c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  if (old) SelectObject(dc, old);
  EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK_Header(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_CREATE) {
    Headers()[h] = HeaderState{};
    return 0;
  }
  if (msg == WM_NCDESTROY) {
    Headers().erase(h);
    return 0;
  }
  auto it = Headers().find(h);
  if (it == Headers().end()) return DefWindowProcW(h, msg, wParam, lParam);
  HeaderState& s = it->second;
  const int index = static_cast<int>(static_cast<std::intptr_t>(wParam));
  const bool valid = index >= 0 && index < static_cast<int>(s.cols.size());
  switch (msg) {
    case HDM_GETITEMCOUNT: return static_cast<LRESULT>(s.cols.size());
    case HDM_INSERTITEMW: {
      auto* hdi = reinterpret_cast<const HDITEMW*>(lParam);
      if (!hdi) return -1;
      Column c;
      if (hdi->mask & HDI_WIDTH) c.width = hdi->cxy;
      if ((hdi->mask & HDI_TEXT) && hdi->pszText) c.text = hdi->pszText;
      if (hdi->mask & HDI_FORMAT) c.fmt = hdi->fmt;
      if (hdi->mask & HDI_LPARAM) c.data = hdi->lParam;
      const int at = std::clamp(index, 0, static_cast<int>(s.cols.size()));
      s.cols.insert(s.cols.begin() + at, c);
      InvalidateRect(h, nullptr, TRUE);
      return at;
    }
    case HDM_DELETEITEM:
      if (!valid) return FALSE;
      s.cols.erase(s.cols.begin() + index);
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case HDM_GETITEMW:
    case HDM_SETITEMW: {
      auto* hdi = reinterpret_cast<HDITEMW*>(lParam);
      if (!valid || !hdi) return FALSE;
      Column& c = s.cols[static_cast<std::size_t>(index)];
      if (msg == HDM_SETITEMW) {
        if (hdi->mask & HDI_WIDTH) c.width = hdi->cxy;
        if ((hdi->mask & HDI_TEXT) && hdi->pszText) c.text = hdi->pszText;
        if (hdi->mask & HDI_FORMAT) c.fmt = hdi->fmt;
        if (hdi->mask & HDI_LPARAM) c.data = hdi->lParam;
        InvalidateRect(h, nullptr, TRUE);
        Notify(h, HDN_ITEMCHANGEDW, index, hdi);
        return TRUE;
      }
      if (hdi->mask & HDI_WIDTH) hdi->cxy = c.width;
      if ((hdi->mask & HDI_TEXT) && hdi->pszText && hdi->cchTextMax > 0) {
        const int n = std::min(static_cast<int>(c.text.size()), hdi->cchTextMax - 1);
        std::copy_n(c.text.data(), n, hdi->pszText);
        hdi->pszText[n] = 0;
      }
      if (hdi->mask & HDI_FORMAT) hdi->fmt = c.fmt;
      if (hdi->mask & HDI_LPARAM) hdi->lParam = c.data;
      return TRUE;
    }
    case HDM_GETITEMRECT: {
      if (!valid || !lParam) return FALSE;
      RECT c;
      GetClientRect(h, &c);
      *reinterpret_cast<RECT*>(lParam) = ItemRect(s, index, c.bottom);
      return TRUE;
    }
    case HDM_LAYOUT: {
      auto* layout = reinterpret_cast<HDLAYOUT*>(lParam);
      if (!layout || !layout->prc || !layout->pwpos) return FALSE;
      const bool hidden = !(GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE);
      const int height = hidden ? 0 : kHeight;
      *layout->pwpos = WINDOWPOS{h, nullptr, layout->prc->left, layout->prc->top,
                                 layout->prc->right - layout->prc->left, height, SWP_NOZORDER | SWP_NOACTIVATE};
      layout->prc->top += height;
      return TRUE;
    }
    case HDM_HITTEST: {
      auto* info = reinterpret_cast<HDHITTESTINFO*>(lParam);
      if (!info) return -1;
      info->iItem = HitTest(h, s, info->pt, &info->flags);
      return info->iItem;
    }
    case WM_LBUTTONDOWN: {
      const POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))), static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      UINT flags;
      const int hit = HitTest(h, s, p, &flags);
      if (hit < 0) return 0;
      if (flags == HHT_ONDIVIDER) {
        HDITEMW hdi{HDI_WIDTH, s.cols[static_cast<std::size_t>(hit)].width, nullptr, nullptr, 0, 0, 0, 0, 0};
        if (Notify(h, HDN_BEGINTRACKW, hit, &hdi)) return 0;  // the parent refused the drag
        s.tracking = hit;
        s.trackStartX = p.x;
        s.trackStartWidth = s.cols[static_cast<std::size_t>(hit)].width;
      } else {
        s.pressed = hit;
        InvalidateRect(h, nullptr, TRUE);
      }
      SetCapture(h);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (s.tracking >= 0) {
        const int x = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam)));
        s.cols[static_cast<std::size_t>(s.tracking)].width = std::max(0, s.trackStartWidth + x - s.trackStartX);
        HDITEMW hdi{HDI_WIDTH, s.cols[static_cast<std::size_t>(s.tracking)].width, nullptr, nullptr, 0, 0, 0, 0, 0};
        Notify(h, HDN_TRACKW, s.tracking, &hdi);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case WM_LBUTTONUP: {
      if (GetCapture() == h) ReleaseCapture();
      if (s.tracking >= 0) {
        const int item = s.tracking;
        s.tracking = -1;
        HDITEMW hdi{HDI_WIDTH, s.cols[static_cast<std::size_t>(item)].width, nullptr, nullptr, 0, 0, 0, 0, 0};
        Notify(h, HDN_ENDTRACKW, item, &hdi);
        Notify(h, HDN_ITEMCHANGEDW, item, &hdi);
      } else if (s.pressed >= 0) {
        const int item = s.pressed;
        s.pressed = -1;
        InvalidateRect(h, nullptr, TRUE);
        Notify(h, HDN_ITEMCLICKW, item, nullptr);
      }
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail

IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
