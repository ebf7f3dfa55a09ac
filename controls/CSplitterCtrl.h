#pragma once
// CSplitterCtrl: a thin bar the user drags, within a range, to resize the windows beside it. The bar
// moves itself along one axis and tells its owner (or parent) with WM_NOTIFY how far it moved; the
// owner resizes its panes, for which the static helpers below are offered.
#include "platform/win/StdControls.h"

// The notification's code and record: the header, then the distance moved since the last
// notification in pixels along the bar's axis (positive to the right or down).
constexpr UINT SPN_MOVED = WM_USER + 1;
struct SPLITTERNOTIFY {
  NMHDR hdr;
  int delta;
};

class CSplitterCtrl : public CStatic {
  DECLARE_DYNAMIC(CSplitterCtrl)

 public:
  static constexpr int kVertical = 1;    // a vertical bar that moves horizontally
  static constexpr int kHorizontal = 2;  // a horizontal bar that moves vertically (any other value too)

  CSplitterCtrl() = default;
  ~CSplitterCtrl() override;

  // Orientation from the rectangle (narrower than tall: vertical); both range ends at the bar's
  // centre, so that the bar stays put until a range is given.
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  // The range along the bar's axis in the parent's client coordinates.
  void SetRange(int minimum, int maximum);
  // position - before to position + after; a negative position means the bar's present centre.
  void SetRange(int before, int after, int position);
  int SetStyle(int orientation);
  int GetStyle() const { return m_orientation; }

  // Resize or move a window through its rectangle in its parent's client area; nothing for a
  // window without a parent. Width: side 1 moves the right edge by +delta, side 2 the left edge by
  // -delta. Height: side 3 moves the bottom edge by +delta, side 4 the top edge by -delta.
  static void ChangeWidth(CWnd* window, int delta, DWORD side);
  static void ChangeHeight(CWnd* window, int delta, DWORD side);
  // Moves the window by -dx horizontally and +dy vertically.
  static void ChangePos(CWnd* window, int dx, int dy);

  // Inverts a 6-pixel band centred on the drag position across the bar's length, in screen
  // coordinates (for a DC of the screen).
  void DrawLine(CDC* dc, int, int);
  void CreateCtlDC(int cx, int cy, CDC* dc);
  void DeleteCtrlDC();

 protected:
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  // The bar's centre along its axis, in screen coordinates.
  int CentreOnScreen() const;
  // Centres the bar on the point's coordinate along its axis (parent client coordinates).
  void MoveWindowTo(CPoint inParent);
  // Moves the bar to the drag position and tells the owner how far it went since the last notice.
  void MoveAndNotify();

  CDC m_memDC;
  CBitmap m_memBitmap;
  HGDIOBJ m_oldBitmap = nullptr;
  CPoint m_drag{0, 0};  // screen coordinates
  int m_min = -1;
  int m_max = -1;
  int m_lastReported = 0;
  int m_orientation = kHorizontal;
  bool m_dragging = false;
};
