#pragma once
// CImageSkinEdit: a transparent skinned edit over a background picture stretched in three parts to
// its size, with the parent's background copied underneath, a grey tip text shown while it is empty
// and unfocused, text margins, a border shown only while the pointer hovers, and its command
// messages passed on to a linked window.
#include "controls/CSkinEdit.h"
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlus.h"

class CImageSkinEdit : public CSkinEdit {
 public:
  static constexpr COLORREF kTipColor = RGB(134, 111, 97);

  CImageSkinEdit();
  ~CImageSkinEdit() override;

  // Stores the tip; an existing window shows it at once in the tip colour, whatever it held.
  void SetTipMsg(const CStringW& tip);
  // Margins of the text inside the edit; -1 on the right or bottom repeats the left or top one.
  void SetTextMargin(int left, int top, int right, int bottom);
  // The picture stays the caller's; caps are the widths of its ends that are not stretched.
  void SetBackgroundImage(Gdiplus::Image* picture, int leftCap, int rightCap);
  void SetBkDC(CDC* dc) { m_pParentDC = dc; }
  void LinkCommand(CWnd* wnd) { m_pLinked = wnd; }
  void EnableHoverBorder(BOOL enable);
  // The text colour, also the one restored when the tip goes away.
  void SetTextColor(const COLORREF& color) override;

  Gdiplus::Bitmap* CutPicture() const { return m_pCut; }

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  void OnKillFocus(CWnd* gainer) override;
  void OnSetFocus(CWnd* old) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseHover(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void RepaintUnder() override;

 private:
  void ApplyMargins();

  CStringW m_tip;
  bool m_bTracking = false;
  BOOL m_bHoverBorder = FALSE;
  CWnd* m_pLinked = nullptr;
  int m_leftCap = 0, m_rightCap = 0;
  int m_marginLeft = 0, m_marginTop = 0, m_marginRight = -1, m_marginBottom = -1;
  Gdiplus::Image* m_pPicture = nullptr;
  Gdiplus::Bitmap* m_pCut = nullptr;
  CDC* m_pParentDC = nullptr;
  COLORREF m_tipColor = kTipColor;
  COLORREF m_savedTextColor = RGB(255, 0, 255);
};
