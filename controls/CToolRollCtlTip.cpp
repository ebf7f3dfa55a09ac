/*
 * Paints a one-line text over a tiled picture in the memory surface of the drawing base. The owner
 * sets the text, invalidates the window and shows it; both drawing steps do nothing while there is
 * no surface.
 */
#include "controls/CToolRollCtlTip.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

constexpr COLORREF kTextColour = RGB(207, 161, 105);

}  // namespace

CToolRollCtlTip::CToolRollCtlTip() {
  m_bTransparent = true;
  skindraw::MakeSongFont(m_font, 12, FW_MEDIUM);
  CToolRollCtlTip::ImageFromIDResource();
}

void CToolRollCtlTip::ImageFromIDResource() {
  skindraw::Replace(m_pBkImage, LoadSkinPicture(L"Image/Normal/MainFrm/tip背景.png"));
}

BOOL CToolRollCtlTip::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                             UINT, void*) {
  // CreateEx takes a size, not a right and bottom edge. The id is dropped, since a popup window
  // has none.
  return CreateEx(WS_EX_TOOLWINDOW, className, windowName, style, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, parent ? parent->GetSafeHwnd() : nullptr, nullptr);
}

void CToolRollCtlTip::SetBkPic() {
  if (!HasSurface()) return;
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::Tile(g, m_pBkImage, 0, 0, client.Width(), client.Height());
}

void CToolRollCtlTip::DrawBk() {
  if (!HasSurface()) return;
  CRect client;
  GetClientRect(&client);
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetTextColor(kTextColour);
  CFont* old = m_memDC.SelectObject(&m_font);
  // DT_VCENTER works only together with DT_SINGLELINE, and DT_NOPREFIX shows an ampersand as it
  // is.
  m_memDC.DrawText(m_text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  m_memDC.SelectObject(old);
}
