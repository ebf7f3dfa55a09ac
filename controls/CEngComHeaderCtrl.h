#pragma once
// CEngComHeaderCtrl: the header of CEngComListCtrl. Plain mode fills it in a back colour and draws
// the titles in a 16 px bold font; picture mode draws a left cap, a tiled middle, a right cap and a
// separator after every column, with the titles in a 12 px font. Titles and alignments are kept
// here in insertion order, one per column inserted through the list.
#include <vector>

#include "platform/base/CString.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/ListView.h"

class CEngComHeaderCtrl : public CHeaderCtrl {
 public:
  // Makes the fonts and loads the four pictures.
  CEngComHeaderCtrl();
  // Deletes the four pictures.
  ~CEngComHeaderCtrl() override;
  CEngComHeaderCtrl(const CEngComHeaderCtrl&) = delete;
  CEngComHeaderCtrl& operator=(const CEngComHeaderCtrl&) = delete;

  // Appends a title and its alignment: '0' left, '1' centre, '2' right.
  void AddTitle(const CStringW& title, wchar_t alignment);
  const CStringW& Alignments() const { return m_alignments; }
  int TitleCount() const { return static_cast<int>(m_titles.size()); }

  void SetHeight(float height) { m_height = height; }
  float Height() const { return m_height; }
  void SetTextColor(COLORREF color) { m_textColor = color; }
  void SetBackColor(COLORREF color) { m_backColor = color; }
  // Plain-mode titles use this font from now on (not owned); null goes back to the title font.
  void SetTitleFont(CFont* font) { m_pTitleFont = font; }
  // Picture mode on; repaints.
  void SetDrawHeadBk();
  bool IsPictureMode() const { return m_bPictureMode; }

 protected:
  virtual void LoadPictures();
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
  BOOL OnEraseBkgnd(CDC* dc) override;

 private:
  void DrawPictures(CDC& dc, const CRect& client);
  void DrawTitles(CDC& dc, CFont& font);

  COLORREF m_backColor = RGB(248, 232, 206);
  COLORREF m_textColor = RGB(128, 115, 30);
  CFont m_titleFont;
  CFont m_smallFont;
  CFont* m_pTitleFont = nullptr;
  std::vector<CStringW> m_titles;
  CStringW m_alignments;
  float m_height = 26.0f;
  bool m_bPictureMode = false;
  Gdiplus::Image* m_pLeft = nullptr;
  Gdiplus::Image* m_pRight = nullptr;
  Gdiplus::Image* m_pMiddle = nullptr;
  Gdiplus::Image* m_pSeparator = nullptr;
};
