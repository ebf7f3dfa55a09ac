/*
 * Shows the selected person's picture and name on a button whose arrow opens a list of people
 * below it. The selection itself lives in m_list: DrawBk asks it on each drawing, and m_person is
 * a copy taken when the head picture is loaded. A changed selection goes through InvalidateAll,
 * which loads that picture before repainting. OnSize works out from the picture sizes where arrow,
 * head and name stand, and the mouse handlers set the flags that choose the pictures in DrawBk.
 */
#include "controls/CExButtonCheckCtrl.h"

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/base/CodePage.h"
#include "platform/win/WindowDc.h"

namespace {

// The order must match the indexes kBack, kHead and the rest, since the constructor loads entry i
// into m_pictures[i].
constexpr const wchar_t* kPictureNames[] = {
    L"Image/Normal/ZeRurid/主人窗底图.png", L"Image/Normal/ZeRurid/主人窗底图2.png",
    L"Image/Normal/ZeRurid/下拉箭-1.png",  L"Image/Normal/ZeRurid/下拉箭-2.png",
    L"Image/Normal/ZeRurid/下拉箭-3.png",  L"Image/Normal/ZeRurid/头像.png"};
constexpr const wchar_t* kHeadFolder = L"Image/Normal/HeadImg/";
constexpr const wchar_t* kStandInHead = L"001-1.png";
constexpr const wchar_t* kOwnerSuffix = L"(主人)";

constexpr COLORREF kFill = RGB(212, 165, 107);
constexpr int kHeadInset = 8;
constexpr int kNameGap = 5;
constexpr int kSuffixGap = 3;
constexpr UINT kTextFormat = DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS;

}  // namespace

CExButtonCheckCtrl::CExButtonCheckCtrl() {
  skindraw::MakeSongFont(m_fontText, 14, 500);
  skindraw::MakeSongFont(m_fontName, 16, 700);
  skindraw::MakeSongFont(m_fontMark, 12, 700);
  for (int i = 0; i < kPictures; ++i) skindraw::Replace(m_pictures[i], LoadSkinPicture(kPictureNames[i]));
}

CExButtonCheckCtrl::~CExButtonCheckCtrl() {
  if (m_list.GetSafeHwnd()) m_list.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
  for (auto*& p : m_pictures) skindraw::Replace(p, nullptr);
}

BOOL CExButtonCheckCtrl::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  return CBaseDrawWnd::PreCreateWindow(cs);
}

BOOL CExButtonCheckCtrl::Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent,
                                UINT id, void* context) {
  if (!CBaseDrawWnd::Create(className, windowName, style, rect, parent, id, context)) return FALSE;
  if (!m_list.GetSafeHwnd() && !m_list.Create(WS_POPUP, CRect(0, 0, 0, 0), this)) return FALSE;
  CRect client;
  CWnd::GetClientRect(&client);
  // Sent by hand so that the arrow and name rectangles are set for the final client size when
  // Create returns.
  SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.Width(), client.Height()));
  return TRUE;
}

void CExButtonCheckCtrl::SetHearImg(CStringW file) {
  if (file.IsEmpty()) file = kStandInHead;
  skindraw::Replace(m_pictures[kHead], LoadSkinPicture(CStringW(kHeadFolder) + file));
}

void CExButtonCheckCtrl::LoadHeadOfSelection() {
  PeopleInfo shown;
  if (!m_list.GetSelectItem(&shown)) shown = PeopleInfo();
  m_person = shown;
  SetHearImg(CStringW(platform::GbkToWide(shown.sHeadImg).c_str()));
}

void CExButtonCheckCtrl::Repaint() {
  // The erase flag is needed because OnPaint draws nothing; RDW_UPDATENOW has the window painted
  // before the call returns.
  if (GetSafeHwnd()) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

BOOL CExButtonCheckCtrl::SetSelectItem(int index) {
  if (!m_list.SetSelectItem(index)) return FALSE;
  InvalidateAll();
  return TRUE;
}

BOOL CExButtonCheckCtrl::SetHostItem() {
  const BOOL done = m_list.SetHostItem();
  InvalidateAll();
  return done;
}

void CExButtonCheckCtrl::InvalidateAll() {
  LoadHeadOfSelection();
  Repaint();
}

void CExButtonCheckCtrl::InvalidateText() {
  if (GetSafeHwnd()) InvalidateRect(&m_rcName, TRUE);
}

void CExButtonCheckCtrl::SetAutoSize() {
  if (!GetSafeHwnd()) return;
  // Also moves the button to the parent's top left corner, so any other position has to be set
  // afterwards.
  MoveWindow(0, 0, skindraw::Width(m_pictures[kBack]) + skindraw::Width(m_pictures[kArrow]),
             skindraw::Height(m_pictures[kBack]), TRUE);
}

void CExButtonCheckCtrl::ShowChildList(int cmdShow) {
  if (!m_list.GetSafeHwnd()) return;
  m_list.MoveRect();
  if (cmdShow != SW_HIDE) {
    if (CWnd* parent = GetParent()) parent->SendMessage(UM_ITEM_DELETE, 1, static_cast<LPARAM>(GetDlgCtrlID()));
  }
  m_list.ShowWindow(cmdShow);
}

void CExButtonCheckCtrl::OnSize(UINT type, int cx, int cy) {
  CBaseDrawWnd::OnSize(type, cx, cy);
  const int aw = skindraw::Width(m_pictures[kArrow]), ah = skindraw::Height(m_pictures[kArrow]);
  // In a 200 by 60 client area with a 20 by 20 arrow and a head 40 wide, the arrow gets x 180 to
  // 200 and y 20 to 40, the name x 53 to 180 and y 8 to 52.
  m_rcArrow = CRect(cx - aw, (cy - ah) / 2, cx, (cy - ah) / 2 + ah);
  m_headAt = CPoint(kHeadInset, kHeadInset);
  m_rcName = CRect(kHeadInset + skindraw::Width(m_pictures[kHead]) + kNameGap, kHeadInset, m_rcArrow.left,
                   cy - kHeadInset);
}

void CExButtonCheckCtrl::OnPaint() {
  CPaintDC dc(this);  // everything is drawn on erasing
}

void CExButtonCheckCtrl::DrawBk() {
  if (!HasSurface()) return;
  CRect client;
  CWnd::GetClientRect(&client);
  m_memDC.FillSolidRect(&client, kFill);
  {
    // Kept in its own block so that GDI+ has let go of the DC before GDI draws text on it.
    Gdiplus::Graphics g(m_memDC.GetSafeHdc());
    const int aw = skindraw::Width(m_pictures[kArrow]);
    if (m_bHover) {
      skindraw::Stretch(g, m_pictures[kBackHover], 0, 0, client.Width() - aw, client.Height());
      skindraw::AtOwnSize(g, m_pictures[kArrowHover], m_rcArrow.left, m_rcArrow.top);
    } else {
      skindraw::Stretch(g, m_pictures[kBack], 0, 0, client.Width() - aw, client.Height());
    }
    if (m_bPressed)
      skindraw::AtOwnSize(g, m_pictures[kArrowPressed], m_rcArrow.left, m_rcArrow.top);
    else if (!m_bHover)
      skindraw::AtOwnSize(g, m_pictures[kArrow], m_rcArrow.left, m_rcArrow.top);
  }
  PeopleInfo chosen;
  if (m_list.GetSelectItem(&chosen) && !chosen.sPersonName.empty()) {
    m_memDC.SetBkMode(TRANSPARENT);
    const CStringW name(CExCheckChildCtrl::GetNewNameString(platform::GbkToWide(chosen.sPersonName)).c_str());
    CFont* old = m_memDC.SelectObject(&m_fontName);
    CRect r = m_rcName;
    m_memDC.DrawText(name, &r, kTextFormat);
    if (chosen.bIsHost) {
      // Measured while the name's font is still selected. With the name at x 53 and 48 wide, the
      // suffix starts at 53 + 48 + 3 = 104.
      const int width = m_memDC.GetTextExtent(name).cx;
      m_memDC.SelectObject(&m_fontMark);
      CRect mark(m_rcName.left + width + kSuffixGap, m_rcName.top, m_rcName.right, m_rcName.bottom);
      m_memDC.DrawText(CStringW(kOwnerSuffix), &mark, kTextFormat);
    }
    m_memDC.SelectObject(old);
  }
  Gdiplus::Graphics g(m_memDC.GetSafeHdc());
  skindraw::AtOwnSize(g, m_pictures[kHead], m_headAt.x, m_headAt.y);
}

void CExButtonCheckCtrl::OnMouseMove(UINT flags, CPoint pt) {
  // Tracking ends when the pointer leaves, so it is requested once per visit and OnMouseLeave
  // clears the flag for the next one. A failed request is tried again on the next move.
  if (!m_bTracking) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_HOVER | TME_LEAVE, m_hWnd, 1};
    m_bTracking = ::TrackMouseEvent(&tme) != FALSE;
    m_bHover = true;
    Repaint();
  }
  if (m_rcArrow.PtInRect(pt) && !m_list.GetActivate()) Repaint();
  CBaseDrawWnd::OnMouseMove(flags, pt);
}

void CExButtonCheckCtrl::OnMouseLeave() {
  m_bTracking = false;
  m_bHover = false;
  Repaint();
  CBaseDrawWnd::OnMouseLeave();
}

void CExButtonCheckCtrl::OnLButtonDown(UINT flags, CPoint pt) {
  if (!m_rcArrow.PtInRect(pt)) {
    m_bListOpen = false;
    m_list.MoveRect();
    m_list.ShowWindow(SW_HIDE);
    return CBaseDrawWnd::OnLButtonDown(flags, pt);
  }
  m_bPressed = true;
  m_bListOpen = true;
  CRect window, client, list;
  GetWindowRect(&window);
  CWnd::GetClientRect(&client);
  m_list.GetWindowRect(&list);
  // The list is a pop-up, so it is placed in screen coordinates: under the button, as wide as its
  // client area, with its height unchanged.
  m_list.MoveWindow(window.left, window.bottom, client.Width(), list.Height(), FALSE);
  ShowChildList(SW_SHOWNORMAL);
  Repaint();
}

void CExButtonCheckCtrl::OnLButtonUp(UINT flags, CPoint pt) {
  // m_bPressed counts too, so a press on the arrow ends even if the button is released elsewhere
  // over the control.
  if (m_rcArrow.PtInRect(pt) || m_bPressed) {
    m_bPressed = false;
    Repaint();
  }
  CBaseDrawWnd::OnLButtonUp(flags, pt);
}

LRESULT CExButtonCheckCtrl::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == UM_PERSON_CHOSEN) {
    // Taken from the list window itself, which may or may not still be open after the choice.
    m_bListOpen = m_list.IsWindowVisible() != FALSE;
    InvalidateAll();
    return 0;
  }
  return CBaseDrawWnd::WindowProc(msg, wParam, lParam);
}
