#pragma once
// CVectWnd: a viewport around one content window that is taller than the room it is given. The
// content becomes the viewport's child; when its full height exceeds the viewport's, a picture
// scroll bar along the right edge moves it up and down in steps of 15 pixels. The content reports
// its full size with ReshSaveSize whenever it changes.
#include "controls/CBaseDrawWnd.h"
#include "controls/CSkinVerticleScrollbar.h"
#include "platform/base/CString.h"

// Posted to the content after every size change of the viewport: re-lay the children.
constexpr UINT UM_VECT_SIZED = WM_USER + 885;
// Received by the viewport and posted on to the content.
constexpr UINT UM_RESH_CON = WM_USER + 886;
// Received by the viewport: the content's client rectangle becomes the show rectangle.
constexpr UINT UM_RESH_SAVE_SIZE = WM_USER + 887;
// Posted by the viewport to itself: re-layout and repaint the content.
constexpr UINT UM_RESH_SIZE = WM_USER + 888;

class CVectWnd : public CBaseDrawWnd {
  DECLARE_DYNAMIC(CVectWnd)

 public:
  static constexpr UINT kViewportId = 100;
  static constexpr UINT kScrollBarId = 1000;
  static constexpr int kStep = 15;  // pixels per scroll position, also the bar's room

  CVectWnd();
  ~CVectWnd() override;

  // Wraps the content: creates the hidden viewport in the content's parent, moves the content into
  // it and makes the scroll bar. Once the viewport exists only the content is replaced.
  void SetWnd(CWnd* content);
  void SaveShowRect(CRect rect) { m_rcShow = rect; }
  // Stores the content's full size and lays out once the caller's handler has returned.
  void ReshSaveSize(CRect rect);
  void SetPostScroll(int position) { m_nScrollPos = position; }
  void SetMidShowWnd(BOOL centre) { m_bMidShow = centre; }
  void SetParentDc(CDC* dc) { m_pParentDC = dc; }
  void SetBkImg(CStringW path);
  // The client rectangle without the bar while the bar is shown.
  void GetClientRect(LPRECT rect) const;

  void MoveVect();
  void MoveCurentState();

  int ScrollPos() const { return m_nScrollPos; }
  int Steps() const { return m_nSteps; }
  int Overflow() const { return m_nOverflow; }
  BOOL IsBarShown() const { return m_bBarShown; }
  CSkinVerticleScrollbar& ScrollBar() { return m_bar; }

  void SetBkPic() override { CBaseDrawWnd::SetBkPic(); }
  void ImageFromIDResource() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar) override;
  void OnShowWindow(BOOL show, UINT status) override;
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  void RepaintContent();

  CWnd* m_pContent = nullptr;
  CSkinVerticleScrollbar m_bar;
  bool m_bHasBar = false;
  int m_nScrollPos = 0;
  int m_nSteps = 1;
  int m_nOverflow = 0;
  BOOL m_bBarShown = FALSE;
  BOOL m_bMidShow = FALSE;
  CRect m_rcShow;
};

// Makes a viewport around an existing content window; the caller positions and shows it and
// releases it with ReleaseVectWnd.
extern "C" CVectWnd* AddVectWnd(CWnd* content);
// Destroys the viewport's window (and the content window, its child) and deletes it; 1 always.
extern "C" int ReleaseVectWnd(CVectWnd* viewport);
