#pragma once
// CSkinScrollBar: a picture scroll bar that keeps its own scroll state (the scroll-information
// messages are answered from it, never from the system control), draws a tiled track, two arrows
// and a banded thumb, and reports presses and thumb drags to its parent as WM_VSCROLL (vertical)
// or WM_HSCROLL. A horizontal bar is the vertical layout turned on its side.
#include "controls/ScrollBarPictures.h"
#include "platform/win/StdControls.h"

class CSkinScrollBar : public CScrollBar {
 public:
  // The track picture, also used for the square where two bars meet.
  static constexpr const wchar_t* kTrackPicture = ScrollBarPictures::kTrackPicture;

  // Loads the pictures.
  CSkinScrollBar();
  // Deletes the pictures.
  ~CSkinScrollBar() override;
  CSkinScrollBar(const CSkinScrollBar&) = delete;
  CSkinScrollBar& operator=(const CSkinScrollBar&) = delete;

  // Keeps the handle (it is not drawn) and makes the bar the system's scroll-bar thickness across,
  // where it stands.
  void SetBitmap(HBITMAP bitmap);
  BOOL IsVertical() const { return (GetStyle() & SBS_VERT) != 0; }
  // Applies a scroll code to the bar's own position (a line is one unit, a page nPage, a thumb
  // track goes to pos), kept between the minimum and the highest position a page allows.
  void VScroll(UINT code, UINT pos);

  bool IsDragging() const { return m_bDragging; }
  int Thickness() const { return m_nThickness; }
  // The hit rectangles of the last paint, in client coordinates.
  CRect ThumbRect() const { return m_rcParts[kThumb]; }
  CRect PartRect(int part) const { return m_rcParts[part]; }
  enum Part { kUpArrow, kAbove, kThumb, kBelow, kDownArrow, kPartCount };

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;
  void OnLButtonDblClk(UINT, CPoint) override {}
  void OnMouseLeave() override {}

  void InitData();
  void FreeInitData();

 private:
  // Lengths along the bar: arrows a, the room between them, the thumb and where it starts.
  struct Geometry {
    int arrow = 0, length = 0, travel = 0, thumb = 0, thumbStart = 0;
  };
  Geometry Measure() const;
  // The highest position the thumb can reach: max - page + 1, never below the minimum.
  int Limit() const;
  int Along(CPoint pt) const { return IsVertical() ? pt.y : pt.x; }
  // A rectangle given along / across the bar, in client coordinates.
  CRect PartInClient(int from, int to) const;
  void LayoutParts(const Geometry& g);
  void Redraw();

  SCROLLINFO m_info{sizeof(SCROLLINFO), 0, 0, 0, 0, 0, -1};
  HBITMAP m_hBitmap = nullptr;
  bool m_bDragging = false;
  CPoint m_dragStart;
  int m_nDragStartPos = 0;
  int m_nThickness;
  int m_nLastCode = -1;
  bool m_bLeaveRequested = false;
  CRect m_rcParts[kPartCount];
  ScrollBarPictures m_pictures;
};
