#include "ui/CFlexBaseDlg.h"

#include "platform/base/SystemInfo.h"
#include "ui/CPopWnd.h"
#include "ui/MonitorAt.h"
#include "ui/MonitorTable.h"
#include "ui/UiMessages.h"

namespace {
constexpr int kEdgeZone = 20;     // how near an edge the cursor must come to dock
constexpr int kLeaveMargin = 10;  // how far the cursor may stray from a docked window
}  // namespace

BOOL CFlexBaseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadSkin();
  ui::MonitorTable::Get().Refill();
  return TRUE;
}

int CFlexBaseDlg::OnCreate(LPCREATESTRUCT cs) {
  if (CJiuGongBaseDlg::OnCreate(cs) == -1) return -1;
  if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) {
    RECT r;
    ::GetWindowRect(taskbar, &r);
    m_taskbarHeight = r.bottom - r.top;
  }
  m_edgeHeight = GetSystemMetrics(SM_CYEDGE);
  m_frameWidth = GetSystemMetrics(SM_CXFRAME);
  ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  return 0;
}

void CFlexBaseDlg::OnLButtonDown(UINT flags, CPoint pt) {
  ui::DragByAnyPoint(*this, pt);
  CJiuGongBaseDlg::OnLButtonDown(flags, pt);
}

void CFlexBaseDlg::DockToScreenEdge(RECT& r) {
  const int h = r.bottom - r.top, w = r.right - r.left;
  POINT p{};
  GetCursorPos(&p);
  const RECT m = ui::MonitorRectAt(p);
  const RECT leftmost = ui::MonitorTable::Get().First();
  if (p.y <= m.top + kEdgeZone) {
    r.top = m.top - m_edgeHeight;
    r.bottom = r.top + h;
    m_dockSide = kTop;
  } else if (p.y >= m.bottom - m_taskbarHeight - kEdgeZone) {
    r.bottom = m.bottom - m_taskbarHeight;
    r.top = r.bottom - h;
    m_dockSide = kBottom;
  } else if (p.x < leftmost.left + kEdgeZone) {
    r.left = leftmost.left;
    r.right = r.left + w;
    m_dockSide = kLeft;
  } else if (p.x >= m.right - kEdgeZone) {
    r.right = m.right;
    r.left = r.right - w;
    m_dockSide = kRight;
  } else {
    if (m_bPolling && KillTimer(ui::IDT_DOCK_POLL)) m_bPolling = false;
    m_dockSide = kNotDocked;
  }
}

void CFlexBaseDlg::OnMoving(UINT side, LPRECT rect) {
  DockToScreenEdge(*rect);
  MoveWindow(rect, TRUE);
  CJiuGongBaseDlg::OnMoving(side, rect);
}

void CFlexBaseDlg::StartSlide(bool hide) {
  m_bSlideFinished = false;
  m_bHiding = hide;
  SetTimer(ui::IDT_DOCK_SLIDE, ui::kDockSlideMs, nullptr);
}

void CFlexBaseDlg::WatchThePointer() {
  m_bHiding = false;
  if (m_dockSide != kNotDocked && !m_bPolling) {
    SetTimer(ui::IDT_DOCK_POLL, ui::kDockPollMs, nullptr);
    m_bPolling = true;
    StartSlide(false);
  }
}

LRESULT CFlexBaseDlg::OnNcHitTest(CPoint screen) {
  WatchThePointer();
  return CJiuGongBaseDlg::OnNcHitTest(screen);
}

// A drag holds the capture, so no hit test reaches the window while it snaps to an edge. When the
// drag drops it docked with the pointer on it, the watch starts there, as the first move after the
// drop would start it: the pointer leaving then slides the window away, however quickly the hand
// moves on (a pointer read after it has already left would never have touched the window).
void CFlexBaseDlg::OnCaptureChanged(CWnd* gainer) {
  CJiuGongBaseDlg::OnCaptureChanged(gainer);
  if (gainer || m_dockSide == kNotDocked || !IsWindowEnabled()) return;
  POINT p{};
  GetCursorPos(&p);
  RECT r;
  GetWindowRect(&r);
  if (::PtInRect(&r, p)) WatchThePointer();
}

void CFlexBaseDlg::OnTimer(UINT_PTR id) {
  // While a modal dialog of this window runs (it is disabled) the window stays where it is: it
  // neither slides away from under the dialog nor into view; the slide goes on afterwards.
  if ((id == ui::IDT_DOCK_POLL || id == ui::IDT_DOCK_SLIDE) && !IsWindowEnabled()) {
    CJiuGongBaseDlg::OnTimer(id);
    return;
  }
  if (id == ui::IDT_DOCK_POLL) {
    POINT p{};
    GetCursorPos(&p);
    RECT r;
    GetWindowRect(&r);
    ::InflateRect(&r, kLeaveMargin, kLeaveMargin);
    if (!::PtInRect(&r, p)) {
      KillTimer(ui::IDT_DOCK_POLL);
      m_bPolling = false;
      StartSlide(true);
    }
  } else if (id == ui::IDT_DOCK_SLIDE) {
    if (m_bSlideFinished)
      KillTimer(ui::IDT_DOCK_SLIDE);
    else if (m_bHiding)
      SlideOut();
    else
      SlideIn();
  }
  CJiuGongBaseDlg::OnTimer(id);
}

void CFlexBaseDlg::PlaceTopmost(int left, int top, int width, int height) {
  SetWindowPos(&CWnd::wndTopMost, left, top, width, height, SWP_SHOWWINDOW);
}

namespace {
// What one slide step works from: the window rectangle and size, the monitor under the cursor,
// the leftmost and the last monitor of the table.
struct SlideFrame {
  RECT r, m, table, last;
  int h, w;
};
SlideFrame TakeSlideFrame(const CWnd& wnd) {
  SlideFrame f{};
  wnd.GetWindowRect(&f.r);
  f.h = f.r.bottom - f.r.top, f.w = f.r.right - f.r.left;
  f.m = ui::MonitorRectAtCursor();
  f.table = ui::MonitorTable::Get().First();
  f.last = ui::MonitorTable::Get().Last();
  return f;
}
}  // namespace

void CFlexBaseDlg::SlideOut() {
  if (m_dockSide == kNotDocked) return;
  const auto [r, m, table, last, h, w] = TakeSlideFrame(*this);
  int left = r.left, top = r.top;
  switch (m_dockSide) {
    case kTop: {
      int bottom = r.bottom - h / 3;
      if (bottom <= m.top + m_frameWidth) bottom = m.top + m_frameWidth, m_bSlideFinished = true;
      top = bottom - h;
      break;
    }
    case kBottom:
      top = r.top + h / 3;
      if (top >= m.bottom - m_frameWidth) top = m.bottom - m_frameWidth, m_bSlideFinished = true;
      break;
    case kLeft: {
      int right = r.right - w / 3;
      if (right <= table.left + m_frameWidth) right = table.left + m_frameWidth, m_bSlideFinished = true;
      left = right - w;
      break;
    }
    case kRight:
      left = r.left + w / 3;
      if (left >= last.right - m_frameWidth) left = last.right - m_frameWidth, m_bSlideFinished = true;
      break;
  }
  PlaceTopmost(left, top, w, h);
  SetProcessWorkingSetSize(GetCurrentProcess(), static_cast<std::size_t>(-1), static_cast<std::size_t>(-1));
}

void CFlexBaseDlg::SlideIn() {
  if (m_dockSide == kNotDocked) return;
  const auto [r, m, table, last, h, w] = TakeSlideFrame(*this);
  int left = r.left, top = r.top;
  switch (m_dockSide) {
    case kTop:
      top = r.top + h / 3;
      if (top >= m.top - m_edgeHeight) top = m.top - m_edgeHeight, m_bSlideFinished = true;
      break;
    case kBottom:
      top = r.top - h / 3;
      if (top <= m.bottom - m_edgeHeight - h) top = m.bottom - h, m_bSlideFinished = true;
      break;
    case kLeft: {
      int right = r.right + w / 3;
      if (right >= table.left + w) right = table.left + w, m_bSlideFinished = true;
      left = right - w;
      break;
    }
    case kRight:
      left = r.left - w / 3;
      if (left <= last.right - w) left = last.right - w, m_bSlideFinished = true;
      break;
  }
  PlaceTopmost(left, top, w, h);
}
