#include "controls/CSkinEdit.h"

#include "platform/win/Imm.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CSkinEdit, CEdit)

CSkinEdit::~CSkinEdit() = default;

void CSkinEdit::InvalidateIfMade(BOOL erase) {
  if (GetSafeHwnd()) Invalidate(erase);
}

void CSkinEdit::SetStyle(const CStringW&, DWORD) { InvalidateIfMade(); }

void CSkinEdit::SetBKColor(const COLORREF& color) {
  m_bkColor = color;
  InvalidateIfMade();
}

void CSkinEdit::SetBorderColor(const COLORREF& color) {
  m_borderColor = color;
  m_bDrawBorder = true;
  InvalidateIfMade();
}

void CSkinEdit::SetLineColor(const COLORREF& color) {
  m_lineColor = color;
  m_bDrawLine = true;
  InvalidateIfMade();
}

void CSkinEdit::SetTextColor(const COLORREF& color) {
  m_textColor = color;
  InvalidateIfMade();
}

void CSkinEdit::SetTextFont(const LOGFONTW& font) {
  CFont fresh;
  if (!fresh.CreateFontIndirect(&font)) return;  // the previous font stays
  if (GetSafeHwnd()) SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(fresh.GetSafeHandle()), TRUE);
  m_font.DeleteObject();
  m_font.Attach(fresh.Detach());
}

void CSkinEdit::PreSubclassWindow() {
  ModifyStyle(WS_BORDER, 0);
  CEdit::PreSubclassWindow();
}

HBRUSH CSkinEdit::CtlColor(HDC dc) {
  m_brush.DeleteObject();
  HBRUSH brush;
  if (m_bTransparent) {
    ::SetBkMode(dc, TRANSPARENT);
    brush = static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  } else {
    m_brush.CreateSolidBrush(m_bkColor);
    ::SetBkColor(dc, m_bkColor);
    brush = static_cast<HBRUSH>(m_brush.GetSafeHandle());
  }
  ::SetTextColor(dc, m_textColor);
  return brush;
}

BOOL CSkinEdit::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (IsCtlColorMessage(msg)) {
    *result = reinterpret_cast<LRESULT>(CtlColor(reinterpret_cast<HDC>(wParam)));
    return TRUE;
  }
  if (msg == WM_COMMAND && HIWORD(wParam) == EN_UPDATE) UpdateEdit();
  return CEdit::OnChildNotify(msg, wParam, lParam, result);
}

void CSkinEdit::UpdateEdit() {
  CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
  if (!parent) return;
  CRect r;
  GetWindowRect(&r);
  parent->ScreenToClient(&r);
  parent->InvalidateRect(&r, FALSE);
}

void CSkinEdit::OnLButtonDown(UINT flags, CPoint pt) {
  UpdateEdit();
  CEdit::OnLButtonDown(flags, pt);
}

void CSkinEdit::DrawFrame() {
  if (!m_bDrawBorder && !m_bDrawLine) return;
  // The edit has no frame of its own, so the border lies on its outermost pixels.
  CWindowDC dc(this);
  CRect r;
  GetWindowRect(&r);
  r.MoveToXY(0, 0);
  if (m_bDrawBorder) dc.Draw3dRect(&r, m_borderColor, m_borderColor);
  if (m_bDrawLine) {
    CPen pen;
    pen.CreatePen(PS_INSIDEFRAME, 1, m_lineColor);
    HGDIOBJ old = dc.SelectObject(static_cast<HGDIOBJ>(pen.GetSafeHandle()));
    dc.MoveTo(r.left, r.bottom - 1);
    dc.LineTo(r.right, r.bottom - 1);
    dc.SelectObject(old);
  }
}

void CSkinEdit::OnNcPaint() { DrawFrame(); }

namespace {

// Messages after which an edit may show its text elsewhere (slid along), another selection, or
// another composition, without a change of its text.
bool MayMoveWhatShows(UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_KEYDOWN: case WM_CHAR: case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_MBUTTONDOWN:
    case WM_SETFOCUS: case WM_KILLFOCUS: case WM_VSCROLL: case WM_MOUSEWHEEL: case WM_SIZE:
    case EM_SETSEL: case EM_SCROLLCARET: case EM_UNDO: case WM_UNDO:
    case WM_IME_COMPOSITION: case WM_IME_ENDCOMPOSITION:
      return true;
    case WM_MOUSEMOVE: return (wParam & MK_LBUTTON) != 0;  // a selection dragged out
    default: return false;
  }
}

}  // namespace

void CSkinEdit::RepaintUnder() { UpdateEdit(); }

LRESULT CSkinEdit::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const LRESULT r = CEdit::WindowProc(msg, wParam, lParam);
  if (msg == WM_PAINT) DrawFrame();  // the edit's paint covers its whole client area
  if (m_bTransparent && MayMoveWhatShows(msg, wParam) && GetSafeHwnd()) RepaintUnder();
  return r;
}

CEngComEdit::CEngComEdit() {
  SetBKColor(RGB(79, 79, 79));
  SetTextColor(RGB(255, 255, 255));
}
