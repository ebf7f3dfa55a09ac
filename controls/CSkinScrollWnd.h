#pragma once
// CSkinScrollWnd and SkinWndScroll: skinned scroll bars for any window with system scroll bars
// (the target). The target moves into a frame window at its place; inside it a "limit" window
// cuts off the target's own scroll bars, and two CSkinScrollBar stand where those were, mirror the
// target's scroll state and pass the user's scrolling on to the target. The frame lives until the
// target is destroyed or UnskinWndScroll gives the target back; it deletes itself with its window.
#include "controls/CSkinScrollBar.h"
#include "platform/win/CWnd.h"

// Posted to the frame after the target's non-client area was worked out: wParam is the target's
// WS_VSCROLL bit, lParam its WS_EX_LEFTSCROLLBAR bit.
constexpr UINT UM_SCROLL_TARGET_MOVED = WM_USER + 100;

class CSkinScrollWnd : public CWnd {
 public:
  static constexpr UINT kHorzBarId = 100, kVertBarId = 101, kLimitId = 200;
  static constexpr UINT_PTR kFollowTimer = 100;
  static constexpr UINT kFollowMs = 500;

  CSkinScrollWnd() = default;
  ~CSkinScrollWnd() override;

  // Moves the target into this frame, in the target's parent at the target's place with its
  // control id; the target's border and client edge move to the frame. TRUE unless the frame's
  // windows could not be made.
  BOOL SkinWindow(CWnd* target);

  CSkinScrollBar& HorzBar() { return m_sbHorz; }
  CSkinScrollBar& VertBar() { return m_sbVert; }
  CWnd& LimitWnd() { return m_wndLimit; }
  HWND Target() const { return m_hTarget; }
  int Thickness() const { return m_nScrollWid; }
  // 0 fewer than two bars, 1 both with the vertical bar on the left, 2 both with it on the right.
  int CornerMode() const { return m_nAngleType; }

  // The frame of a skinned target, or null.
  static CSkinScrollWnd* FrameOf(HWND target);
  // Gives the target back (see UnskinWndScroll).
  static void Release(HWND target);

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar) override;
  void OnTimer(UINT_PTR id) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnDestroy() override;
  // A frame that skinned its target deletes itself when its window goes.
  void PostNcDestroy() override {
    if (m_bSelfDeleting) delete this;
  }

 private:
  friend LRESULT SkinScrollTargetProc(HWND, UINT, WPARAM, LPARAM);
  // The target's scroll state of one bar into the picture bar: always, or only when it differs.
  void CopyScrollInfo(int which, bool onlyWhenChanged, bool redraw);
  // After the target's non-client area was worked out: the bars beside its client area.
  void PlaceBars(const RECT& window, const RECT& client);
  void OnTargetMoved(bool vertical, bool left);

  CSkinScrollBar m_sbHorz;
  CSkinScrollBar m_sbVert;
  CWnd m_wndLimit;
  int m_nScrollWid = 16;
  bool m_bOp = false;
  int m_nAngleType = 0;
  WNDPROC m_funOldProc = nullptr;
  HWND m_hTarget = nullptr;
  bool m_bDestroying = false;
  bool m_bSelfDeleting = false;
};

// Gives a target skinned scroll bars: a new frame (it deletes itself with its window), or null
// when the frame could not be made.
extern "C" CSkinScrollWnd* SkinWndScroll(CWnd* target);
// Gives the target back its window procedure, its place under the frame's parent and the frame's
// rectangle, and destroys the frame. TRUE, also for a target without a frame.
extern "C" BOOL UnskinWndScroll(CWnd* target);
