/*
 * Hooks a target window's procedure so that the frame around it can keep two picture bars in step
 * with it. SkinWindow builds the windows and installs SkinScrollTargetProc, which answers the
 * target's WM_NCCALCSIZE with PlaceBars and a posted OnTargetMoved, and its WM_ERASEBKGND with
 * CopyScrollInfo. The user's scrolling goes the other way: OnVScroll or OnHScroll sends it to the
 * target and then reads the state back, except during a horizontal thumb track. m_bOp marks the
 * frame's own operations, so that the hook does not react to them. Release takes the hook off
 * before the frame object goes.
 */
#include "controls/CSkinScrollWnd.h"

#include <memory>
#include <set>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/Resources.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr const wchar_t* kFrameClass = L"SkinScrollBarFrame";

// The frames alive, so that a target's user data is taken for a frame only when it is one.
// UI thread only.
std::set<const CSkinScrollWnd*>& LiveFrames() {
  // Allocated once and kept to the end of the process, so a frame destroyed during shutdown can
  // still erase itself from the set.
  static auto* frames = new std::set<const CSkinScrollWnd*>();
  return *frames;
}

bool RegisterFrameClass() {
  WNDCLASSW wc{};
  // A class registered by an earlier frame is found here; registering the same name twice would
  // fail.
  if (GetClassInfoW(AfxGetInstanceHandle(), kFrameClass, &wc)) return true;
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = AfxGetInstanceHandle();
  wc.lpszClassName = kFrameClass;
  return RegisterClassW(&wc) != 0;
}

// A bar placed as shown, whether or not the frame itself is visible now.
bool Shown(const CWnd& bar) { return (bar.GetStyle() & WS_VISIBLE) != 0; }

// The track position and the mask are left out, so a difference in those alone does not count as a
// change.
bool SameState(const SCROLLINFO& a, const SCROLLINFO& b) {
  return a.nMax == b.nMax && a.nMin == b.nMin && a.nPos == b.nPos && a.nPage == b.nPage;
}

}  // namespace

LRESULT SkinScrollTargetProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  CSkinScrollWnd* frame = CSkinScrollWnd::FrameOf(hwnd);
  if (!frame) return DefWindowProcW(hwnd, msg, wParam, lParam);
  // Read before Release, which can destroy the frame; the old procedure is still needed for the
  // message itself.
  const WNDPROC old = frame->m_funOldProc;
  if (msg == WM_DESTROY) {
    CSkinScrollWnd::Release(hwnd);
    return CallWindowProcW(old, hwnd, msg, wParam, lParam);
  }
  RECT window{};
  // The old procedure overwrites this same rectangle with the client area, so the window rectangle
  // has to be copied first. It is the first member in both forms of the message's parameter.
  if (msg == WM_NCCALCSIZE && lParam) window = *reinterpret_cast<RECT*>(lParam);
  const LRESULT result = CallWindowProcW(old, hwnd, msg, wParam, lParam);
  // The target may have gone meanwhile, and its frame with it.
  if (CSkinScrollWnd::FrameOf(hwnd) != frame || frame->m_bOp) return result;
  // An erase is taken as a sign that the content may have scrolled, so the bars catch up without
  // waiting for the timer.
  if (msg == WM_ERASEBKGND) {
    frame->CopyScrollInfo(SB_VERT, true, true);
    frame->CopyScrollInfo(SB_HORZ, true, true);
  } else if (msg == WM_NCCALCSIZE && lParam) {
    frame->PlaceBars(window, *reinterpret_cast<RECT*>(lParam));
  }
  return result;
}

CSkinScrollWnd::~CSkinScrollWnd() { LiveFrames().erase(this); }

CSkinScrollWnd* CSkinScrollWnd::FrameOf(HWND target) {
  if (!target || !::IsWindow(target)) return nullptr;
  auto* frame = reinterpret_cast<CSkinScrollWnd*>(GetWindowLongPtrW(target, GWLP_USERDATA));
  // The set is searched before the pointer is followed, because the user data of a window without
  // a frame may hold any value.
  return frame && LiveFrames().count(frame) && frame->m_hTarget == target ? frame : nullptr;
}

// Returns FALSE for a null or windowless target and for one that already has a frame. The target
// is hooked only after all four windows exist.
BOOL CSkinScrollWnd::SkinWindow(CWnd* target) {
  if (!target || !target->GetSafeHwnd() || FrameOf(target->m_hWnd) || !RegisterFrameClass()) return FALSE;
  m_nScrollWid = GetSystemMetrics(SM_CXVSCROLL);
  CWnd* parent = target->GetParent();
  CRect place;
  target->GetWindowRect(&place);
  if (parent) parent->ScreenToClient(&place);

  DWORD style = WS_CHILD | (target->GetStyle() & WS_VISIBLE);
  DWORD exStyle = (target->GetExStyle() & WS_EX_TOOLWINDOW) ? WS_EX_TOPMOST | WS_EX_TOOLWINDOW : 0;
  // The target's size inside the frame: each edge that moves to the frame takes its width off both
  // sides. With a 2-pixel client edge, a 200 by 100 target becomes 196 by 96.
  CSize size(place.Width(), place.Height());
  if (target->GetStyle() & WS_BORDER) {
    style |= WS_BORDER;
    target->ModifyStyle(WS_BORDER, 0);
    size.cx -= 2 * GetSystemMetrics(SM_CXBORDER);
    size.cy -= 2 * GetSystemMetrics(SM_CXBORDER);
  }
  if (target->GetExStyle() & WS_EX_CLIENTEDGE) {
    exStyle |= WS_EX_CLIENTEDGE;
    target->ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    size.cx -= 2 * GetSystemMetrics(SM_CXEDGE);
    size.cy -= 2 * GetSystemMetrics(SM_CXEDGE);
  }
  if (!CreateEx(exStyle, kFrameClass, L"", style, place.left, place.top, place.Width(), place.Height(),
                parent ? parent->m_hWnd : nullptr, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(target->GetDlgCtrlID()))))
    return FALSE;
  const CRect none(0, 0, 0, 0);
  // The bars start hidden and empty; PlaceBars sizes them and shows those the target's style asks
  // for.
  if (!m_wndLimit.Create(nullptr, L"LIMIT", WS_CHILD | WS_VISIBLE, none, this, kLimitId) ||
      !m_sbHorz.Create(WS_CHILD, none, this, kHorzBarId) || !m_sbVert.Create(WS_CHILD | SBS_VERT, none, this, kVertBarId)) {
    // m_bSelfDeleting is still false here, so destroying the window does not delete the object;
    // its owner in SkinWndScroll does.
    DestroyWindow();
    return FALSE;
  }
  m_sbHorz.SetBitmap(nullptr);
  m_sbVert.SetBitmap(nullptr);

  // The handle, the entry in the live set and the user data must all be in place before the
  // procedure is swapped, since FrameOf checks all three on each message.
  m_hTarget = target->m_hWnd;
  m_bSelfDeleting = true;
  LiveFrames().insert(this);
  ::SetParent(m_hTarget, m_wndLimit.m_hWnd);
  // While the target is skinned this slot belongs to the frame: another value stored there would
  // make FrameOf fail and cut the target off from its old procedure.
  SetWindowLongPtrW(m_hTarget, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  m_funOldProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(m_hTarget, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SkinScrollTargetProc)));
  // Placing the target works its non-client area out again, which places the bars.
  ::SetWindowPos(m_hTarget, nullptr, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  SetTimer(kFollowTimer, kFollowMs, nullptr);
  // A first layout without a vertical strip; the message posted by PlaceBars brings the real side
  // once messages are pumped.
  OnTargetMoved(false, false);
  return TRUE;
}

void CSkinScrollWnd::Release(HWND target) {
  CSkinScrollWnd* frame = FrameOf(target);
  if (!frame) return;
  // The hook goes first, so that the moves below reach the target's own procedure only. Clearing
  // m_hTarget then stops the frame's handlers from touching the target.
  SetWindowLongPtrW(target, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(frame->m_funOldProc));
  SetWindowLongPtrW(target, GWLP_USERDATA, 0);
  frame->m_hTarget = nullptr;
  // When the frame goes with its own parent, the target goes with it: nothing to move back.
  if (frame->m_bDestroying) return;
  CWnd* parent = frame->GetParent();
  CRect place;
  frame->GetWindowRect(&place);
  if (parent) parent->ScreenToClient(&place);
  ::SetParent(target, parent ? parent->m_hWnd : nullptr);
  ::MoveWindow(target, place.left, place.top, place.Width(), place.Height(), TRUE);
  // The target must already be outside, because destroying a window destroys its children. This
  // call also deletes the frame object, so nothing may use it afterwards.
  frame->DestroyWindow();
}

// Does nothing when the target's style lacks that scroll bar. During an operation of the frame the
// bar is not redrawn here; the scroll handlers invalidate it themselves at the end.
void CSkinScrollWnd::CopyScrollInfo(int which, bool onlyWhenChanged, bool redraw) {
  const DWORD bit = which == SB_VERT ? WS_VSCROLL : WS_HSCROLL;
  if (!m_hTarget || !(static_cast<DWORD>(GetWindowLongW(m_hTarget, GWL_STYLE)) & bit)) return;
  CSkinScrollBar& bar = which == SB_VERT ? m_sbVert : m_sbHorz;
  SCROLLINFO target{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(m_hTarget, which, &target);
  SCROLLINFO shown{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  bar.GetScrollInfo(&shown);
  if (onlyWhenChanged && SameState(target, shown)) return;
  target.fMask = SIF_ALL;
  bar.SetScrollInfo(&target, redraw && !m_bOp);
  // Only content longer than a page can be scrolled, wherever the range starts.
  const long long content = static_cast<long long>(target.nMax) - target.nMin + 1;
  // A range of 0 to 99 holds 100 units: a page of 10 enables the bar, a page of 100 disables it.
  // The 64-bit sum keeps a range over all int values from overflowing.
  bar.EnableWindow(content > static_cast<long long>(target.nPage));
}

// With window (10,10,210,110), client (10,10,193,93) and a thickness of 17, the client becomes
// (0,0,183,83). The vertical bar then gets (183,0,200,83) and the horizontal one (0,83,183,100).
void CSkinScrollWnd::PlaceBars(const RECT& window, const RECT& client) {
  const DWORD style = static_cast<DWORD>(GetWindowLongW(m_hTarget, GWL_STYLE));
  const bool left = (GetWindowLongW(m_hTarget, GWL_EXSTYLE) & WS_EX_LEFTSCROLLBAR) != 0;
  const bool vertical = (style & WS_VSCROLL) != 0, horizontal = (style & WS_HSCROLL) != 0;
  const int t = m_nScrollWid;
  // In the target's window coordinates, which are the frame's: the target's top-left sits at the
  // frame's top-left in both layouts.
  RECT c = client;
  OffsetRect(&c, -window.left, -window.top);
  const CRect vert = left ? CRect(c.left - t, 0, c.left, c.bottom) : CRect(c.right, 0, c.right + t, c.bottom);
  const CRect horz(left ? c.left : 0, c.bottom, c.right, c.bottom + t);
  m_sbVert.SetWindowPos(nullptr, vert.left, vert.top, vert.Width(), vert.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | (vertical ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  m_sbHorz.SetWindowPos(nullptr, horz.left, horz.top, horz.Width(), horz.Height(),
                        SWP_NOZORDER | SWP_NOACTIVATE | (horizontal ? SWP_SHOWWINDOW : SWP_HIDEWINDOW));
  m_nAngleType = vertical && horizontal ? (left ? 1 : 2) : 0;
  // Posted rather than called, because this runs inside the target's WM_NCCALCSIZE and
  // OnTargetMoved moves the target itself.
  PostMessage(UM_SCROLL_TARGET_MOVED, vertical ? WS_VSCROLL : 0, left ? WS_EX_LEFTSCROLLBAR : 0);
}

// The target keeps its full size while the limit window shrinks, which hides the system bars. In a
// 200 by 100 frame with both bars on the right and a thickness of 17, the limit is (0,0,183,83).
// With the vertical bar on the left the limit starts at 17 and the target at -17 inside it, so its
// own bar falls outside.
void CSkinScrollWnd::OnTargetMoved(bool vertical, bool left) {
  if (!m_hTarget) return;
  m_bOp = true;
  CRect limit;
  GetClientRect(&limit);
  const int t = m_nScrollWid;
  if (Shown(m_sbHorz)) limit.bottom -= t;
  if (vertical && left)
    limit.left += t;
  else if (vertical)
    limit.right -= t;
  m_wndLimit.MoveWindow(&limit);
  ::SetWindowPos(m_hTarget, nullptr, vertical && left ? -t : 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_bOp = false;
}

LRESULT CSkinScrollWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == UM_SCROLL_TARGET_MOVED) {
    OnTargetMoved(wParam != 0, lParam != 0);
    return 0;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

// Resizing the target makes it work out its client area again, and the bars and the limit window
// follow through the hook.
void CSkinScrollWnd::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  // The target fills the frame; the limit window cuts its own scroll bars off.
  if (m_hTarget) ::SetWindowPos(m_hTarget, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The target decides where it ends up: it gets the code as from a system bar, with no bar handle,
// and its resulting state is then copied back unconditionally.
void CSkinScrollWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (bar != &m_sbVert || !m_hTarget) return CWnd::OnVScroll(code, pos, bar);
  m_bOp = true;
  ::SendMessageW(m_hTarget, WM_VSCROLL, MAKEWPARAM(code, pos), 0);
  CopyScrollInfo(SB_VERT, false, true);
  m_bOp = false;
  m_sbVert.Invalidate(FALSE);
}

void CSkinScrollWnd::OnHScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (bar != &m_sbHorz || !m_hTarget) return CWnd::OnHScroll(code, pos, bar);
  m_bOp = true;
  ::SendMessageW(m_hTarget, WM_HSCROLL, MAKEWPARAM(code, pos), 0);
  // During a thumb track the target's state is not copied into the horizontal bar; any other code
  // copies it.
  if (code != SB_THUMBTRACK) CopyScrollInfo(SB_HORZ, false, true);
  m_bOp = false;
  m_sbHorz.Invalidate(FALSE);
}

void CSkinScrollWnd::OnTimer(UINT_PTR id) {
  if (id != kFollowTimer) return CWnd::OnTimer(id);
  // The target may scroll by itself (keys, wheel): the bars follow.
  if (Shown(m_sbVert) && !m_sbVert.IsDragging()) CopyScrollInfo(SB_VERT, true, true);
  // A bar being dragged is skipped, so that polling does not pull the thumb from under the
  // pointer.
  if (Shown(m_sbHorz) && !m_sbHorz.IsDragging()) CopyScrollInfo(SB_HORZ, true, true);
}

void CSkinScrollWnd::OnPaint() {
  // Constructed before the early return because it validates the update region; without it Windows
  // would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_nAngleType == 0) return;
  CRect client;
  GetClientRect(&client);
  const int t = m_nScrollWid;
  // The square neither bar covers: for a 200 by 100 client and a thickness of 17, mode 2 gives
  // (183,83,200,100).
  const CRect corner = m_nAngleType == 1 ? CRect(0, client.bottom - t, t, client.bottom)
                                         : CRect(client.right - t, client.bottom - t, client.right, client.bottom);
  std::unique_ptr<Gdiplus::Image> track(LoadSkinPicture(CSkinScrollBar::kTrackPicture));
  Gdiplus::Graphics g(dc.GetSafeHdc());
  skindraw::Tile(g, track.get(), corner.left, corner.top, corner.Width(), corner.Height());
}

void CSkinScrollWnd::OnDestroy() {
  // A parent gets WM_DESTROY before its children, so the flag is set by the time the target's own
  // WM_DESTROY reaches Release.
  m_bDestroying = true;
  KillTimer(kFollowTimer);
  CWnd::OnDestroy();
}

CSkinScrollWnd* SkinWndScroll(CWnd* target) {
  auto frame = std::make_unique<CSkinScrollWnd>();
  // On success ownership passes to the window, whose end deletes the frame; on failure the
  // unique_ptr deletes it here.
  return frame->SkinWindow(target) ? frame.release() : nullptr;
}

BOOL UnskinWndScroll(CWnd* target) {
  if (target) CSkinScrollWnd::Release(target->m_hWnd);
  return TRUE;
}
