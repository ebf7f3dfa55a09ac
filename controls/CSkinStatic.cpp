/*
 * Leaves the text drawing to the static control and only prepares its device context when the
 * colour message comes back to the label. The null brush erases nothing, so a change of text,
 * colour or font goes through DoInvalidate to have the window behind repainted as well.
 */
#include "controls/CSkinStatic.h"

#include <cwchar>

#include "controls/SkinDraw.h"

IMPLEMENT_DYNAMIC(CSkinStatic, CStatic)

namespace {
constexpr int kEngComFontHeight = 12;
}

CSkinStatic::~CSkinStatic() { delete m_pFont; }

void CSkinStatic::DoInvalidate() { skindraw::InvalidateOver(*this, m_pFreshWnd ? m_pFreshWnd : GetParent()); }

void CSkinStatic::SetTextColor(COLORREF color) {
  m_textColor = color;
  DoInvalidate();
}

void CSkinStatic::SetTextFont(LOGFONTW font) {
  delete m_pFont;
  m_pFont = new CFont;
  m_pFont->CreateFontIndirect(&font);
  // Without a window the font is only kept; OnChildNotify selects it at the first paint.
  if (!GetSafeHwnd()) return;
  SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(static_cast<HFONT>(*m_pFont)), TRUE);
  DoInvalidate();
}

void CSkinStatic::SetStyle(CStringW, DWORD) { DoInvalidate(); }

BOOL CSkinStatic::OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (!IsCtlColorMessage(msg)) return CStatic::OnChildNotify(msg, wParam, lParam, result);
  HDC dc = reinterpret_cast<HDC>(wParam);
  // The label's own font is selected at every paint, so a font set before the window existed is
  // used from the first paint on and stays.
  if (m_pFont) ::SelectObject(dc, static_cast<HGDIOBJ>(m_pFont->GetSafeHandle()));
  m_bFontSelected = m_pFont != nullptr;
  ::SetTextColor(dc, m_textColor);
  ::SetBkMode(dc, TRANSPARENT);
  *result = reinterpret_cast<LRESULT>(::GetStockObject(NULL_BRUSH));
  // TRUE marks the message as answered, so the brush in result is used.
  return TRUE;
}

BOOL CSkinStatic::OnSetText(LPCWSTR text) {
  const BOOL taken = CStatic::OnSetText(text);
  DoInvalidate();
  return taken;
}

CEngComStatic::CEngComStatic() {
  LOGFONTW lf{};
  // A positive height is the cell height; a negative one would mean the character height.
  lf.lfHeight = kEngComFontHeight;
  wcscpy(lf.lfFaceName, L"宋体");
  SetTextFont(lf);
  m_textColor = RGB(255, 255, 255);
}

void CEngComStatic::SetStyle(CStringW style, DWORD color) {
  if (color != 0xFFFFFFFF) m_textColor = color;
  CSkinStatic::SetStyle(style, color);
}
