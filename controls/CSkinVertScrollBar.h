#pragma once
// CSkinVertScrollBar: a light picture scroll bar for a list control. It reads the list's own
// vertical scroll state, draws arrows, channel and thumb from four pictures, and scrolls the list
// by whole rows when the thumb is dragged or an arrow is clicked.
#include "platform/gdi/GdiPlus.h"
#include "platform/win/StdControls.h"

class CSkinVertScrollBar : public CStatic {
 public:
  CSkinVertScrollBar() = default;
  ~CSkinVertScrollBar() override;
  CSkinVertScrollBar(const CSkinVertScrollBar&) = delete;
  CSkinVertScrollBar& operator=(const CSkinVertScrollBar&) = delete;

  CWnd* m_pList = nullptr;  // the list whose scroll state the bar shows and moves

  // Keeps copies of the four pictures and lays the bar out; once only.
  void Init(Gdiplus::Image* up, Gdiplus::Image* down, Gdiplus::Image* channel, Gdiplus::Image* thumb);
  // Puts the thumb where the list's scroll position says.
  void UpdateThumbPosition();
  int ThumbTop() const { return m_nThumbTop; }
  int ThumbHeight() const { return m_nThumbHeight; }

 protected:
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;

 private:
  int Travel() const { return m_nChannelBottom - m_nChannelTop - m_nThumbHeight; }
  void LimitThumb();
  void RedrawList();

  Gdiplus::Image* m_pUp = nullptr;
  Gdiplus::Image* m_pDown = nullptr;
  Gdiplus::Image* m_pChannel = nullptr;
  Gdiplus::Image* m_pThumb = nullptr;
  bool m_bInitialized = false;
  bool m_bDragging = false;
  int m_nThumbTop = 0;
  int m_nLastY = 0;
  int m_nLeft = 0, m_nChannelTop = 0, m_nRight = 0, m_nChannelBottom = 0;
  int m_nThumbHeight = 0;
};
