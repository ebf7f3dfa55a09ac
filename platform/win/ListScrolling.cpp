// The scroll bars of the item lists (list box, combo drop-down list, list view): the vertical
// bar's range mirrors the rows (the list view's horizontal one its columns' width), and scroll
// codes move the first shown row (or pixel column).
#include <algorithm>

#include "platform/win/ControlProcs.h"

namespace platform::win::detail {

int ListTopLimit(int count, int perPage) { return std::max(0, count - std::max(1, perPage)); }

void SyncListScrollBar(HWND h, int count, int perPage, int top, bool barAllowed, int bar) {
  perPage = std::max(1, perPage);
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, std::max(0, count - 1),
                static_cast<UINT>(perPage), top, 0};
  const bool wanted = barAllowed && count > perPage;
  const bool shown = (GetWindowLongW(h, GWL_STYLE) & (bar == SB_VERT ? WS_VSCROLL : WS_HSCROLL)) != 0;
  SCROLLINFO old{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
  GetScrollInfo(h, bar, &old);
  const bool same = old.nMin == si.nMin && old.nMax == si.nMax && old.nPage == si.nPage && old.nPos == si.nPos;
  if (!same) SetScrollInfo(h, bar, &si, shown && wanted);
  if (wanted != shown && barAllowed) ShowScrollBar(h, bar, wanted);
}

int SyncListRows(HWND h, int count, int perPage, int top, bool barAllowed) {
  const int kept = std::min(top, ListTopLimit(count, perPage));
  if (kept != top) InvalidateRect(h, nullptr, TRUE);
  SyncListScrollBar(h, count, perPage, kept, barAllowed);
  return kept;
}

int ListTopAfterScroll(WPARAM code, int top, int count, int perPage, int lineStep) {
  perPage = std::max(1, perPage);
  int next = top;
  switch (LOWORD(code)) {
    case SB_LINEUP: next = top - lineStep; break;
    case SB_LINEDOWN: next = top + lineStep; break;
    case SB_PAGEUP: next = top - perPage; break;
    case SB_PAGEDOWN: next = top + perPage; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: next = static_cast<int>(HIWORD(code)); break;
    case SB_TOP: next = 0; break;
    case SB_BOTTOM: next = count; break;
    default: break;
  }
  return std::clamp(next, 0, ListTopLimit(count, perPage));
}

}  // namespace platform::win::detail
