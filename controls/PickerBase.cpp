/*
 * Draws a picker window into an off-screen bitmap and copies that bitmap to the screen in the
 * erase step. CreateCtlDC builds the surface and DeleteCtrlDC takes it down; FillBackground,
 * SetParentBack and DrawLabel draw on it and return quietly while there is none. RepaintSurface
 * sends a WM_SIZE with zero sizes, for which UpdateSurfaceSize keeps an existing surface and
 * builds one only when it is missing.
 */
#include "controls/PickerBase.h"

#include <cwchar>

#include "platform/win/WindowDc.h"

PickerBase::PickerBase() {
  LOGFONTW lf{};
  // A positive height asks for the cell height, internal leading included; a negative one would
  // ask for the character height.
  lf.lfHeight = 14;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcscpy(lf.lfFaceName, L"Arial");
  m_labelFont.CreateFontIndirect(&lf);
}

PickerBase::~PickerBase() { DeleteCtrlDC(); }

BOOL PickerBase::CreatePickerWindow(DWORD style, const CRect& rect, CWnd* parent, UINT id, int height) {
  LPCWSTR cls = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, LoadCursorW(nullptr, IDC_ARROW),
                                    static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // The bottom of rect is ignored: a rect from top 20 to bottom 90 with height 30 gives a window
  // from 20 to 50.
  const CRect placed(rect.left, rect.top, rect.right, rect.top + height);
  return CreateEx(0, cls, L"", style | WS_CLIPSIBLINGS, placed, parent, id);
}

void PickerBase::SetParentDc(CDC* dc) {
  if (dc) m_pParentDC = dc;
}

void PickerBase::SetBackColor(COLORREF color) {
  m_backColor = color;
  if (GetSafeHwnd()) RepaintSurface();
}

void PickerBase::CreateCtlDC(int cx, int cy) {
  if (cx <= 0 || cy <= 0 || !GetSafeHwnd()) return;
  DeleteCtrlDC();
  CClientDC dc(this);
  m_memDC.CreateCompatibleDC(&dc);
  m_memBitmap.CreateCompatibleBitmap(&dc, cx, cy);
  // The bitmap the DC held before is kept so that DeleteCtrlDC can put it back.
  m_oldBitmap = m_memDC.SelectObject(static_cast<HGDIOBJ>(m_memBitmap.GetSafeHandle()));
}

void PickerBase::DeleteCtrlDC() {
  // GDI does not delete a bitmap that is still selected into a DC, so the earlier one goes back in
  // first.
  if (m_memDC.GetSafeHdc() && m_oldBitmap) m_memDC.SelectObject(m_oldBitmap);
  m_oldBitmap = nullptr;
  m_memBitmap.DeleteObject();
  m_memDC.DeleteDC();
}

void PickerBase::UpdateSurfaceSize(int cx, int cy) {
  if (cx > 0 && cy > 0) {
    CreateCtlDC(cx, cy);
  } else if (!m_memDC.GetSafeHdc() && GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    CreateCtlDC(client.Width(), client.Height());
  }
}

void PickerBase::FillBackground() {
  if (!m_memDC.GetSafeHdc()) return;
  CRect client;
  GetClientRect(&client);
  m_memDC.FillSolidRect(&client, m_backColor);
}

void PickerBase::SetParentBack() {
  if (!m_memDC.GetSafeHdc() || !m_pParentDC || !m_pParentDC->GetSafeHdc()) return;
  CRect client, inParent;
  GetClientRect(&client);
  GetWindowRect(&inParent);
  // From screen to parent client coordinates: a control at (30, 40) in its parent copies from (30,
  // 40) of the owner's DC.
  if (CWnd* parent = GetParent()) parent->ScreenToClient(&inParent);
  m_memDC.BitBlt(0, 0, client.Width(), client.Height(), m_pParentDC, inParent.left, inParent.top, SRCCOPY);
}

void PickerBase::DrawLabel(const wchar_t* text, const RECT& rect) {
  if (!m_memDC.GetSafeHdc() || !m_labelFont.GetSafeHandle()) return;
  CFont* old = m_memDC.SelectObject(&m_labelFont);
  m_memDC.SetTextColor(kLabelColor);
  m_memDC.SetBkMode(TRANSPARENT);
  RECT r = rect;
  m_memDC.DrawText(text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  m_memDC.SelectObject(old);
}

void PickerBase::RepaintSurface() {
  SendMessage(WM_SIZE, 0, 0);
  // The children draw their backgrounds from the surface: they repaint with it.
  ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

BOOL PickerBase::OnEraseBkgnd(CDC* dc) {
  if (!m_memDC.GetSafeHdc()) return CWnd::OnEraseBkgnd(dc);
  CRect client;
  GetClientRect(&client);
  dc->BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
  // TRUE tells Windows that the background is done, so the class's white brush is not painted over
  // it.
  return TRUE;
}

// The CPaintDC must be constructed even though nothing is drawn with it: it validates the update
// region, without which WM_PAINT would keep coming.
void PickerBase::OnPaint() {
  // Everything is drawn by the erase from the surface.
  CPaintDC dc(this);
}
