/*
 * Keeps a window's picture in a memory surface and copies it to the screen when the background is
 * erased. OnSize asks for a surface of the new size and paints the background into it;
 * OnEraseBkgnd lets the virtual DrawBk add the content and then blits. A transparent window takes
 * its background afresh on every erase, while a tiled one is painted only on a size change or when
 * SetBkPic is called from elsewhere.
 */
#include "controls/CBaseDrawWnd.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr const wchar_t* kDefaultBackground = L"Image/Normal/ZhuanYe/标题栏-下选项地板.png";

}  // namespace

IMPLEMENT_DYNAMIC(CBaseDrawWnd, CWnd)

CBaseDrawWnd::CBaseDrawWnd() {
  skindraw::MakeSongFont(m_fontNormal, 13, 500);
  skindraw::MakeSongFont(m_fontBold, 13, 700);
  // Virtual dispatch does not reach derived classes during construction, so the base version runs
  // here whatever the final type is.
  CBaseDrawWnd::ImageFromIDResource();
}

CBaseDrawWnd::~CBaseDrawWnd() {
  DeleteCtrlDC();
  delete m_pBkImage;
}

void CBaseDrawWnd::ImageFromIDResource() { skindraw::Replace(m_pBkImage, LoadSkinPicture(kDefaultBackground)); }

void CBaseDrawWnd::CreateCtlDC(int cx, int cy, CDC* dc) {
  skindraw::MakeMemorySurface(m_memDC, m_memBitmap, m_oldBitmap, cx, cy, dc);
}

void CBaseDrawWnd::DeleteCtrlDC() { skindraw::DropMemorySurface(m_memDC, m_memBitmap, m_oldBitmap); }

void CBaseDrawWnd::ResetCtlDC() {
  DeleteCtrlDC();
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  CClientDC dc(this);
  CreateCtlDC(client.Width(), client.Height(), &dc);
}

void CBaseDrawWnd::SetBkPic() {
  if (!HasSurface()) return;
  CRect client;
  GetClientRect(&client);
  if (m_bTransparent) {
    if (!m_pParentDC) return;
    if (!m_pParentWnd) m_pParentWnd = GetParent();
    CRect r;
    GetWindowRect(&r);
    if (m_pParentWnd) m_pParentWnd->ScreenToClient(&r);
    // The source is addressed in the parent's client coordinates: a window whose top left corner
    // lies at (30, 40) there copies from (30, 40) of m_pParentDC to (0, 0).
    m_memDC.BitBlt(0, 0, client.Width(), client.Height(), m_pParentDC, r.left, r.top, SRCCOPY);
    return;
  }
  if (!m_pBkImage) return;
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::Tile(g, m_pBkImage, 0, 0, client.Width(), client.Height());
  m_memDC.SetBkMode(TRANSPARENT);
  m_memDC.SetStretchBltMode(COLORONCOLOR);
}

BOOL CBaseDrawWnd::PreTranslateMessage(MSG* msg) {
  // TRUE marks the key as handled, so it is neither translated nor dispatched.
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return TRUE;
  return CWnd::PreTranslateMessage(msg);
}

void CBaseDrawWnd::OnSize(UINT type, int cx, int cy) {
  CClientDC dc(this);
  CreateCtlDC(cx, cy, &dc);
  SetBkPic();
  CWnd::OnSize(type, cx, cy);
}

BOOL CBaseDrawWnd::OnEraseBkgnd(CDC* dc) {
  // Starting again from the parent's background keeps successive DrawBk drawings from piling up on
  // each other.
  if (m_bTransparent) SetBkPic();
  DrawBk();
  if (HasSurface()) {
    CRect client;
    GetClientRect(&client);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
  }
  return TRUE;
}
