#include "controls/CBaseDrawWnd.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr const wchar_t* kDefaultBackground = L"Image/Normal/ZhuanYe/标题栏-下选项地板.png";

void MakeFont(CFont& font, int weight) {
  LOGFONTW lf{};
  lf.lfHeight = 13;
  lf.lfWeight = weight;
  lf.lfCharSet = GB2312_CHARSET;
  lf.lfPitchAndFamily = FF_SWISS;
  wcscpy(lf.lfFaceName, L"宋体");
  font.CreateFontIndirect(&lf);
}

}  // namespace

CBaseDrawWnd::CBaseDrawWnd() {
  MakeFont(m_fontNormal, 500);
  MakeFont(m_fontBold, 700);
  CBaseDrawWnd::ImageFromIDResource();
}

CBaseDrawWnd::~CBaseDrawWnd() {
  DeleteCtrlDC();
  delete m_pBkImage;
}

void CBaseDrawWnd::ImageFromIDResource() { skindraw::Replace(m_pBkImage, LoadSkinPicture(kDefaultBackground)); }

void CBaseDrawWnd::CreateCtlDC(int cx, int cy, CDC* dc) {
  if (cx == 0 || cy == 0 || !dc || !dc->GetSafeHdc()) return;
  DeleteCtrlDC();
  m_memDC.CreateCompatibleDC(dc);
  m_memBitmap.CreateCompatibleBitmap(dc, cx, cy);
  m_oldBitmap = m_memDC.SelectObject(static_cast<HGDIOBJ>(m_memBitmap.GetSafeHandle()));
}

void CBaseDrawWnd::DeleteCtrlDC() {
  if (m_memDC.GetSafeHdc() && m_oldBitmap) m_memDC.SelectObject(m_oldBitmap);
  m_oldBitmap = nullptr;
  m_memBitmap.DeleteObject();
  m_memDC.DeleteDC();
}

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
  if (m_bTransparent) SetBkPic();
  DrawBk();
  if (HasSurface()) {
    CRect client;
    GetClientRect(&client);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &m_memDC, 0, 0, SRCCOPY);
  }
  return TRUE;
}
