/*
 * Gives a pop-up its skin, title, place and shape. InitSkinInfo fills the skin record that
 * LoadSkin later reads, and titles are drawn on the memory surface, not straight on the screen. A
 * size change redraws that surface and then cuts the window's round corners anew. A press on the
 * client area is turned into a caption press, so the system does the moving.
 */
#include "ui/CPopWnd.h"

#include "ui/CBaseParentWnd.h"
#include "ui/MonitorAt.h"

namespace {
constexpr const wchar_t* kPopupMask = L"Image/Normal/Parvel/弹出框蒙板.png";
constexpr int kCornerEllipse = 4;
}  // namespace

namespace ui {
void DragByAnyPoint(CWnd& window, CPoint pt) {
  SystemParametersInfoW(SPI_SETDRAGFULLWINDOWS, TRUE, nullptr, 0);
  window.PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
}
}  // namespace ui

CPopWnd::CPopWnd(UINT templateId, CWnd* parent) : CJiuGongBaseDlg(templateId, parent) {}

void CPopWnd::InitSkinInfo() {
  WindowSkinInfo& s = *m_pSkinInfo;
  s.bSkinnable = TRUE;
  s.bInheritBackground = FALSE;
  s.sPicture = kPopupMask;
  s.nLeft = 5, s.nRight = 5, s.nTop = 100, s.nBottom = 45;
  s.pWnd = this;
}

BOOL CPopWnd::OnInitDialog() { return ui::InitSkinnedWindow(*this); }

void CPopWnd::LoadSkin() {
  const WindowSkinInfo& s = *m_pSkinInfo;
  SetSkinBackground(CStringW(s.sPicture.c_str()), s.nLeft, s.nRight, s.nTop, s.nBottom);
  DrawBackground();
}

// The bottom is a fixed 30, not an offset, so the title line is 22 pixels high (8 to 30) whatever
// the window's size; its right end follows the client area.
RECT CPopWnd::TitleRect() {
  RECT r;
  GetClientRect(&r);
  r.left += 9, r.top += 8, r.bottom = 30;
  return r;
}

void CPopWnd::DrawForeground(BOOL withBackground) {
  if (withBackground) DrawBackground();
  if (!m_title.IsEmpty()) DrawTitleText(m_title, m_titleColour, m_pTitleFont, TitleRect(), withBackground);
}

void CPopWnd::SetTitle(const CStringW& title) {
  m_title = title;
  if (GetMemoryDC() && !m_title.IsEmpty()) DrawTitleText(m_title, m_titleColour, m_pTitleFont, TitleRect(), FALSE);
}

BOOL CPopWnd::DrawTitleText(const CStringW& text, COLORREF colour, CFont* font, const RECT& rect, BOOL flag) {
  if (text.IsEmpty() || !GetMemoryDC()) return FALSE;
  if (!flag) EraseRect(rect);
  // The surface is shared by later drawing, so its font, colour and background mode are put back
  // afterwards, and the caller's font does not stay selected in it.
  const int saved = m_memDC.SaveDC();
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetTextColor(colour);
  if (font) m_memDC.SelectObject(font);
  RECT r = rect;
  const int drawn = m_memDC.DrawText(text, &r, DT_SINGLELINE | DT_EDITCONTROL);
  m_memDC.RestoreDC(saved);
  if (flag) InvalidateRect(&rect, TRUE);
  return drawn != 0;
}

void CPopWnd::PlaceNear(POINT pt, int gap) {
  const RECT m = ui::MonitorRectAtCursor();
  RECT w;
  GetWindowRect(&w);
  const int width = w.right - w.left, height = w.bottom - w.top;
  int x = pt.x, y = pt.y;
  // The flip tests pt, not the window's far edge. On a monitor from 0 to 1920, a point at 1900
  // with width 200 and gap 10 gives 2100 > 1920, so x becomes 1900 - 210 = 1690.
  if (pt.x < m.left)
    x += width + gap;
  else if (x + width > m.right)
    x -= width + gap;
  if (pt.y < m.top)
    y += height;
  else if (y + height > m.bottom)
    y -= height;
  // Whatever the flips gave, all of the pop-up stays inside the work area (never under a panel).
  POINT cursor{};
  GetCursorPos(&cursor);
  const POINT kept = ui::KeptWithin(POINT{x, y}, SIZE{width, height}, ui::WorkAreaAt(cursor));
  SetWindowPos(nullptr, kept.x, kept.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

int CPopWnd::OnCreate(LPCREATESTRUCT cs) {
  if (CJiuGongBaseDlg::OnCreate(cs) == -1) return -1;
  ModifyStyleEx(WS_EX_APPWINDOW, WS_EX_TOOLWINDOW);
  return 0;
}

void CPopWnd::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
  // CreateRoundRectRgn leaves out its right and bottom edge, hence the + 1. After SetWindowRgn
  // succeeds the system owns the region, so it is not deleted here.
  SetWindowRgn(::CreateRoundRectRgn(0, 0, cx + 1, cy + 1, kCornerEllipse, kCornerEllipse), TRUE);
}

void CPopWnd::OnLButtonDown(UINT flags, CPoint pt) {
  ui::DragByAnyPoint(*this, pt);
  CJiuGongBaseDlg::OnLButtonDown(flags, pt);
}
