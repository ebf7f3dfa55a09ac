#pragma once
// The top-level window that docks to a screen edge when dragged there, slides almost out of sight
// when the mouse leaves it (a strip as wide as the frame stays) and slides back in when the mouse
// touches that strip. Dragged by any point; no taskbar button.
#include "ui/CJiuGongBaseDlg.h"

constexpr UINT IDD_CALENDAR_WINDOW = 129;

class CFlexBaseDlg : public CJiuGongBaseDlg {
 public:
  enum DockSide { kNotDocked = 0, kTop = 1, kBottom = 2, kLeft = 3, kRight = 4 };

  CFlexBaseDlg() : CJiuGongBaseDlg(IDD_CALENDAR_WINDOW, nullptr) {}
  BOOL OnInitDialog() override;

  // Moves a proposed window rectangle against the edge zone the cursor is in and notes the side.
  void DockToScreenEdge(RECT& proposed);
  int DockSide() const { return m_dockSide; }
  bool Polling() const { return m_bPolling; }
  bool Hiding() const { return m_bHiding; }
  bool SlideFinished() const { return m_bSlideFinished; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMoving(UINT side, LPRECT rect) override;
  LRESULT OnNcHitTest(CPoint screen) override;
  void OnCaptureChanged(CWnd* gainer) override;
  void OnTimer(UINT_PTR id) override;
  void OnMouseLeave() override {}

 private:
  void StartSlide(bool hide);
  // What the pointer on the window starts: the slide into view and, when docked, the watch for
  // the pointer leaving it.
  void WatchThePointer();
  void SlideOut();
  void SlideIn();
  void PlaceTopmost(int left, int top, int width, int height);

  bool m_bPolling = false;
  int m_taskbarHeight = 30;
  int m_edgeHeight = 0;
  int m_frameWidth = 0;
  int m_dockSide = kNotDocked;
  bool m_bSlideFinished = true;
  bool m_bHiding = false;
};
