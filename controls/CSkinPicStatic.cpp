/*
 * Paints one of three pictures stretched over the control and hands left presses to windows
 * registered as lying beneath it. AddItem stores the overlapping areas, OnMouseMove notes which of
 * them holds the pointer, and OnWndMsg forwards the next press to that window, so forwarding rests
 * on a move having come first. Hover and leave messages switch the picture, and CEngComPicStatic
 * fills the picture slots from files named by root, style and name.
 */
#include "controls/CSkinPicStatic.h"

#include "controls/EngComPictures.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CSkinPicStatic, CStatic)

CSkinPicStatic::~CSkinPicStatic() {
  for (auto* p : {&m_pNormal, &m_pHover, &m_pThird}) skindraw::Replace(*p, nullptr);
}

BOOL CSkinPicStatic::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= SS_NOTIFY;  // a static takes mouse input only with this style
  return CStatic::PreCreateWindow(cs);
}

void CSkinPicStatic::AddItem(CWnd* window) {
  if (!window || !::IsWindow(window->GetSafeHwnd()) || !GetSafeHwnd()) return;
  RECT mine, theirs, overlap;
  GetWindowRect(&mine);
  window->GetWindowRect(&theirs);
  if (!IntersectRect(&overlap, &mine, &theirs)) return;
  ScreenToClient(&overlap);
  // The area is a snapshot in client coordinates: if either window moves later, it is not updated.
  // The pointer is kept and used on later presses, so the CWnd must outlive its entry.
  m_items.push_back(PassThrough{overlap, window});
}

void CSkinPicStatic::DoInvalidate() { skindraw::InvalidateOver(*this, GetParent()); }

void CSkinPicStatic::OnPaint() {
  { CPaintDC validate(this); }
  // The paint DC above exists only to validate the window. A client DC is not clipped to the
  // update region, so the whole picture is drawn each time.
  CClientDC dc(this);
  CRect client;
  GetClientRect(&client);
  Gdiplus::Graphics g(dc.GetSafeHdc());
  // The third picture takes precedence over hover, and hover over normal.
  Gdiplus::Image* picture = m_bThird ? m_pThird : m_bHover ? m_pHover : m_pNormal;
  skindraw::Stretch(g, picture, 0, 0, client.Width(), client.Height());
}

void CSkinPicStatic::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bTracking) {
    // Hover is reported after the pointer rests for 1 ms. A leave request is used up once
    // delivered, so OnMouseLeave clears the flag and the next move asks again.
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER | TME_LEAVE, m_hWnd, 1};
    m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
  }
  // Worked out afresh on each move; where areas overlap, the one registered first wins.
  m_pItemUnder = nullptr;
  for (const PassThrough& item : m_items)
    if (PtInRect(&item.area, pt)) {
      m_pItemUnder = item.window;
      break;
    }
  CStatic::OnMouseMove(flags, pt);
}

void CSkinPicStatic::OnMouseHover(UINT flags, CPoint pt) {
  m_bHover = true;
  DoInvalidate();
  CStatic::OnMouseHover(flags, pt);
}

void CSkinPicStatic::OnMouseLeave() {
  m_bTracking = false;
  m_bHover = false;
  DoInvalidate();
  CStatic::OnMouseLeave();
}

BOOL CSkinPicStatic::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_LBUTTONDOWN && m_pItemUnder && ::IsWindow(m_pItemUnder->GetSafeHwnd())) {
    m_pItemUnder->SendMessage(WM_LBUTTONDOWN, wParam, lParam);
    m_pItemUnder->SendMessage(WM_PAINT, 0, 0);
    *result = 0;
    return TRUE;
  }
  return CStatic::OnWndMsg(msg, wParam, lParam, result);
}

CEngComPicStatic::CEngComPicStatic() : m_runPath(EngComPictures::RunPath()), m_root(m_runPath + L"/image/") { Reload(); }

Gdiplus::Image* CEngComPicStatic::LoadFile(const CStringW& name) const {
  return Gdiplus::Image::FromFile((m_root + m_style + name).GetString());
}

void CEngComPicStatic::Reload() {
  Gdiplus::Image** slots[] = {&m_pNormal, &m_pHover, &m_pThird};
  for (int i = 0; i < 3; ++i) skindraw::Replace(*slots[i], LoadFile(m_names[i]));
}

void CEngComPicStatic::SetPic(CStringW& normal, CStringW& hover, CStringW& third) {
  CStringW* given[] = {&normal, &hover, &third};
  Gdiplus::Image** slots[] = {&m_pNormal, &m_pHover, &m_pThird};
  for (int i = 0; i < 3; ++i) {
    // An empty name keeps both the old name and its picture.
    if (given[i]->IsEmpty()) continue;
    m_names[i] = *given[i];
    skindraw::Replace(*slots[i], LoadFile(m_names[i]));
  }
  DoInvalidate();
}

void CEngComPicStatic::SetPic(wchar_t* normal, wchar_t* hover, wchar_t* third) {
  const wchar_t* given[] = {normal, hover, third};
  // Only null keeps the old name here, and all three pictures are then reloaded.
  for (int i = 0; i < 3; ++i)
    if (given[i]) m_names[i] = given[i];
  Reload();
  DoInvalidate();
}

void CEngComPicStatic::SetStyle(CStringW& style, DWORD color) {
  // LoadFile builds its path from m_style, so it must be set before Reload.
  m_style = style;
  Reload();
  CSkinPicStatic::SetStyle(style, color);
}
