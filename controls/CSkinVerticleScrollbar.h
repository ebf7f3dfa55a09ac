#pragma once
// CSkinVerticleScrollbar: a stand-alone picture scroll bar placed by its owner at the right edge of
// a target window. It keeps its own range and position, draws three-state arrows and a banded
// three-state thumb over the parent's background, and reports every move to the target with
// WM_VSCROLL (the position in the high word).
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"

// Sent to the parent on every release of the left button over the bar (wParam 0, lParam 0).
constexpr UINT UM_THUMB_RELEASED = WM_USER + 6800;

class CSkinVerticleScrollbar : public CWnd {
 public:
  CSkinVerticleScrollbar() = default;
  ~CSkinVerticleScrollbar() override;
  CSkinVerticleScrollbar(const CSkinVerticleScrollbar&) = delete;
  CSkinVerticleScrollbar& operator=(const CSkinVerticleScrollbar&) = delete;

  CWnd* m_pTargetWnd = nullptr;  // scrolled and told; the bar sizes itself to its client area

  void LoadResourceImg();
  void SetParentDC(CDC* dc);
  // Lays the bar along the target's right edge. The thumb's share of the track is the share of
  // the whole that one page shows: page / (positions + page), positions being the range set (n
  // when none is), never shorter than 25 pixels; each position moves it by an equal step.
  void VerticleScrollbarAutoSize(int n, int page = 1);
  BOOL SetScrollRange(int min, int max, BOOL redraw);
  // FALSE and nothing changes for a position outside min .. max.
  BOOL SetScrollPos(int pos, BOOL redraw);
  int GetScrollPos() const { return m_nPos; }
  int GetRangeMin() const { return m_nMin; }
  int GetRangeMax() const { return m_nMax; }

  void ScrollUp(int lines);
  void ScrollDown(int lines);
  void PageUp();
  void PageDown();
  void UpdateThumbPosition();
  // Moves the thumb by the pending offset, or while dragging by the mouse's move since the last.
  void LimitThumbPosition(int drag);
  BOOL GetIsPress() const { return m_bDragging; }

  CRect ThumbRect() const { return m_rcThumb; }
  CRect UpArrowRect() const { return m_rcUp; }
  CRect DownArrowRect() const { return m_rcDown; }
  int MovableLength() const { return m_nMovable; }

  // The wheel scrolls 3 lines (and is passed on); Up, Down, Home and End move the bar.
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  // A quick second press counts as a press of its own (paging and arrow clicks repeat).
  void OnLButtonDblClk(UINT flags, CPoint pt) override { OnLButtonDown(flags, pt); }
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnTimer(UINT_PTR id) override;

 private:
  enum State { kNormal, kHover, kPressed, kStates };
  struct Bands {
    Gdiplus::Bitmap* top = nullptr;
    Gdiplus::Bitmap* middle = nullptr;
    Gdiplus::Bitmap* bottom = nullptr;
  };

  void FreePictures();
  void UpdatePageAreas();
  void Notify(UINT code);
  // Sets the position (kept in the range), places the thumb for it and tells the target.
  void MoveTo(int pos, UINT code);
  void Redraw();
  // The position for a thumb top, from the movable length; min when nothing can move.
  int PositionOfThumb() const;
  // Keeps the thumb between the arrows; a thumb pushed past an end takes that end's position.
  void ClampThumbToTrack();
  void Draw(CDC& dc, const CRect& client);

  int m_nRange = 100;
  int m_nPos = 0;
  Gdiplus::Image* m_up[kStates] = {};
  Gdiplus::Image* m_thumb[kStates] = {};
  Gdiplus::Image* m_down[kStates] = {};
  Gdiplus::Image* m_track = nullptr;
  Gdiplus::Bitmap* m_trackRows = nullptr;  // the track less its last row, tiled
  Bands m_bands[kStates];
  CRect m_rcUp, m_rcThumb, m_rcDown, m_rcPageUp, m_rcPageDown;
  bool m_bButtonDown = false;
  bool m_bLeaveTracked = false;
  bool m_bThumbHover = false;
  bool m_bDragging = false;
  bool m_bPageUp = false;
  bool m_bPageDown = false;
  bool m_bUpPressed = false;
  bool m_bUpHover = false;
  bool m_bDownPressed = false;
  bool m_bDownHover = false;
  int m_nPendingOffset = 0;
  int m_nLastY = 0;
  int m_nMouseY = 0;
  int m_nMin = 0;
  int m_nMax = 100;
  int m_nMovable = 0;
  CDC* m_pParentDC = nullptr;
};
