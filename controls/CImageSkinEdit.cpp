#include "controls/CImageSkinEdit.h"

#include "controls/CImageHelper.h"
#include "controls/CMemDC.h"
#include "platform/win/WindowDc.h"

CImageSkinEdit::CImageSkinEdit() {
  m_textColor = m_tipColor;
  m_bTransparent = true;
}

CImageSkinEdit::~CImageSkinEdit() { delete m_pCut; }

void CImageSkinEdit::SetTipMsg(const CStringW& tip) {
  m_tip = tip;
  if (!GetSafeHwnd()) return;
  m_textColor = m_tipColor;
  SetWindowText(m_tip);
}

void CImageSkinEdit::SetTextMargin(int left, int top, int right, int bottom) {
  m_marginLeft = left;
  m_marginTop = top;
  m_marginRight = right;
  m_marginBottom = bottom;
  ApplyMargins();
}

void CImageSkinEdit::ApplyMargins() {
  if (!GetSafeHwnd()) return;
  CRect r;
  CWnd::GetClientRect(&r);
  r.left += m_marginLeft;
  r.top += m_marginTop;
  r.right -= m_marginRight == -1 ? m_marginLeft : m_marginRight;
  r.bottom -= m_marginBottom == -1 ? m_marginTop : m_marginBottom;
  SetRectNP(&r);
}

void CImageSkinEdit::SetBackgroundImage(Gdiplus::Image* picture, int leftCap, int rightCap) {
  if (GetSafeHwnd() && (GetExStyle() & WS_EX_CLIENTEDGE)) {
    ModifyStyleEx(WS_EX_CLIENTEDGE, 0);
    SetWindowPos(nullptr, 0, 0, 0, 0, SWP_FRAMECHANGED | SWP_NOZORDER | SWP_NOMOVE | SWP_NOSIZE);
    if (m_marginLeft != 0 || m_marginTop != 0) ApplyMargins();
  }
  m_pPicture = picture;
  m_leftCap = leftCap;
  m_rightCap = rightCap;
  if (!picture || !GetSafeHwnd()) return;
  CRect r;
  GetWindowRect(&r);
  delete m_pCut;
  m_pCut = CImageHelper::TranferSplitImage(picture, CRect(0, 0, r.Width(), r.Height()), leftCap, rightCap);
}

void CImageSkinEdit::EnableHoverBorder(BOOL enable) {
  m_bHoverBorder = enable;
  m_bDrawBorder = false;
  InvalidateIfMade();
}

void CImageSkinEdit::SetTextColor(const COLORREF& color) {
  CSkinEdit::SetTextColor(color);
  m_savedTextColor = color;
}

void CImageSkinEdit::OnSize(UINT type, int cx, int cy) {
  SetBackgroundImage(m_pPicture, m_leftCap, m_rightCap);
  CSkinEdit::OnSize(type, cx, cy);
}

void CImageSkinEdit::OnKillFocus(CWnd* gainer) {
  CSkinEdit::OnKillFocus(gainer);
  if (m_tip.IsEmpty() || GetWindowTextLength() != 0) return;
  m_savedTextColor = m_textColor;
  m_textColor = m_tipColor;
  SetWindowText(m_tip);
}

void CImageSkinEdit::OnSetFocus(CWnd* old) {
  CSkinEdit::OnSetFocus(old);
  if (m_tip.IsEmpty()) return;
  CStringW text;
  GetWindowText(text);
  if (text != m_tip) return;
  m_textColor = m_savedTextColor;
  SetWindowText(L"");
}

BOOL CImageSkinEdit::OnEraseBkgnd(CDC* dc) {
  CRect client, clip;
  CWnd::GetClientRect(&client);
  dc->GetClipBox(&clip);
  CRect area;
  if (!area.IntersectRect(&client, &clip)) return CSkinEdit::OnEraseBkgnd(dc);
  CClientDC windowDc(this);
  const bool buffered = m_pParentDC && m_pPicture;
  CDC memory;
  CBitmap bitmap;
  HGDIOBJ oldBitmap = nullptr;
  CDC* target = &windowDc;
  CPoint origin = area.TopLeft();  // where the area lies in the target
  if (buffered && memory.CreateCompatibleDC(&windowDc) &&
      bitmap.CreateCompatibleBitmap(&windowDc, area.Width(), area.Height())) {
    oldBitmap = memory.SelectObject(static_cast<HGDIOBJ>(bitmap.GetSafeHandle()));
    memory.SetStretchBltMode(COLORONCOLOR);
    memory.SetBkMode(TRANSPARENT);
    target = &memory;
    origin = CPoint(0, 0);
  }
  if (m_pParentDC) {
    CRect inParent = area;
    ClientToScreen(&inParent);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&inParent);
    target->BitBlt(origin.x, origin.y, area.Width(), area.Height(), m_pParentDC, inParent.left, inParent.top, SRCCOPY);
  }
  if (m_pCut) {
    Gdiplus::Graphics g(target->GetSafeHdc());
    g.DrawImage(m_pCut, Gdiplus::Rect(origin.x, origin.y, area.Width(), area.Height()), area.left, area.top,
                area.Width(), area.Height(), Gdiplus::UnitPixel);
  }
  if (target == &memory) {
    windowDc.BitBlt(area.left, area.top, area.Width(), area.Height(), &memory, 0, 0, SRCCOPY);
    memory.SelectObject(oldBitmap);
  }
  return CSkinEdit::OnEraseBkgnd(dc);
}

void CImageSkinEdit::OnMouseMove(UINT flags, CPoint pt) {
  if (m_bHoverBorder && !m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE | TME_HOVER, m_hWnd, 1};
    m_bTracking = TrackMouseEvent(&tme) != FALSE;
  }
  CSkinEdit::OnMouseMove(flags, pt);
}

void CImageSkinEdit::OnMouseHover(UINT, CPoint) {
  if (!m_bHoverBorder) return;
  m_bDrawBorder = true;
  SendMessage(WM_NCPAINT, 1, 0);
}

void CImageSkinEdit::OnMouseLeave() {
  m_bTracking = false;
  if (!m_bHoverBorder) return;
  m_bDrawBorder = false;
  SendMessage(WM_NCPAINT, 1, 0);
  Invalidate();  // the border lies on the edit's outer pixels: the paint removes it
}

void CImageSkinEdit::OnLButtonDown(UINT flags, CPoint pt) { CEdit::OnLButtonDown(flags, pt); }

BOOL CImageSkinEdit::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (m_pLinked && m_pLinked->GetSafeHwnd()) m_pLinked->PostMessage(WM_COMMAND, wParam, lParam);
  return CSkinEdit::OnCommand(wParam, lParam);
}

// The edit draws its own background (the parent's copied, the picture) when it has one.
void CImageSkinEdit::RepaintUnder() {
  if (m_pParentDC || m_pCut)
    Invalidate(TRUE);
  else
    CSkinEdit::RepaintUnder();
}

BOOL CImageSkinEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_COMMAND) {
    const WORD code = HIWORD(wParam);
    if (code == EN_UPDATE || code == EN_HSCROLL || code == EN_VSCROLL) Invalidate(TRUE);
  }
  return CSkinEdit::OnChildNotify(msg, wParam, lParam, result);
}
