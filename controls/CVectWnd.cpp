/*
 * Lets a content window taller than its room slide up and down inside the viewport. SetWnd builds
 * the window chain once; after that, resizing, showing and the posted UM_RESH_SIZE all lead to
 * MoveVect, which compares m_rcShow with the client height and settles overflow, step count and
 * bar. Scrolling runs through OnVScroll to MoveCurentState, which turns the kept position into a
 * pixel offset. Both work from m_rcShow or values derived from it, so the content's full size has
 * to be stored there before a layout runs.
 */
#include "controls/CVectWnd.h"

#include <algorithm>

#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"

namespace {

constexpr const wchar_t* kBackground = L"Image/Normal/SolenHelp/母亲节-底板5.png";
constexpr UINT kRepaintNow = RDW_UPDATENOW | RDW_ERASE | RDW_INVALIDATE;

}  // namespace

IMPLEMENT_DYNAMIC(CVectWnd, CBaseDrawWnd)

CVectWnd::CVectWnd() { CVectWnd::ImageFromIDResource(); }

CVectWnd::~CVectWnd() {
  if (m_bar.GetSafeHwnd()) m_bar.DestroyWindow();
  if (GetSafeHwnd()) DestroyWindow();
}

void CVectWnd::ImageFromIDResource() { skindraw::Replace(m_pBkImage, LoadSkinPicture(kBackground)); }

void CVectWnd::SetBkImg(CStringW path) { skindraw::Replace(m_pBkImage, LoadSkinPicture(path)); }

void CVectWnd::SetWnd(CWnd* content) {
  m_pContent = content;
  if (GetSafeHwnd() || !content || !content->GetSafeHwnd()) return;
  // The parent is read here because SetParent below replaces it with the viewport.
  CWnd* parent = content->GetParent();
  if (!CreateEx(0, nullptr, L"VectWnd", WS_CHILD, 0, 0, 0, 0, parent ? parent->GetSafeHwnd() : nullptr,
                reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kViewportId))))
    return;
  content->SetParent(this);
  m_bHasBar = m_bar.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 0, 0, m_hWnd,
                             reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kScrollBarId))) != FALSE;
  // Without a bar m_bHasBar stays false, and MoveVect and OnSize then leave the content where it
  // is.
  if (!m_bHasBar) return;
  m_bar.SetParentDC(&m_memDC);
  m_bar.ShowWindow(SW_HIDE);
  m_bar.LoadResourceImg();
  m_bar.m_pTargetWnd = this;
}

void CVectWnd::ReshSaveSize(CRect rect) {
  m_rcShow = rect;
  if (GetSafeHwnd()) PostMessage(UM_RESH_SIZE, 0, 0);
}

void CVectWnd::GetClientRect(LPRECT rect) const {
  CWnd::GetClientRect(rect);
  if (m_bBarShown) rect->right = std::max(rect->left, rect->right - kStep);
}

void CVectWnd::RepaintContent() {
  if (m_pContent && m_pContent->GetSafeHwnd()) m_pContent->RedrawWindow(nullptr, nullptr, kRepaintNow);
}

void CVectWnd::MoveVect() {
  CRect r;
  // The base version is called on purpose: the class's own GetClientRect leaves out the bar, and
  // the layout needs the full width.
  CWnd::GetClientRect(&r);
  const int h = r.Height();
  // Top and bottom both zero mean that no height has been stored yet; the viewport's own size
  // stands in, so nothing overflows.
  if (m_rcShow.top == 0 && m_rcShow.bottom == 0) {
    m_rcShow = r;
    m_rcShow.right -= kStep;
  }
  if (!m_pContent || !m_pContent->GetSafeHwnd() || r.IsRectEmpty() || !m_bHasBar) return;
  if (h < m_rcShow.Height()) {
    m_nOverflow = m_rcShow.Height() - h;
    // Content 400 high in a viewport of 300 overflows by 100, which gives 100 / 15 = 6 steps. The
    // minimum of 1 covers an overflow below 15 pixels and keeps the later division valid.
    m_nSteps = std::max(m_nOverflow / kStep, 1);
    // The kept position (zero after SetPostScroll(0)) stays within the new steps, and the thumb
    // shows where the content is placed.
    m_nScrollPos = std::clamp(m_nScrollPos, 0, m_nSteps);
    m_bar.SetScrollRange(0, m_nSteps, FALSE);
    m_bar.SetScrollPos(0, FALSE);
    m_bar.VerticleScrollbarAutoSize(m_nSteps, std::max(h / kStep, 1));  // a page: the shown height
    m_bar.SetScrollPos(m_nScrollPos, TRUE);
    m_bar.ShowWindow(SW_SHOW);
    m_bBarShown = TRUE;
    CRect place = m_rcShow;
    // A viewport wider than content plus bar stretches the content up to the bar; otherwise the
    // content keeps its stored width.
    if (r.Width() > m_rcShow.Width() + kStep) place.right = r.right - kStep;
    m_pContent->MoveWindow(&place, FALSE);
    MoveCurentState();
    return;
  }
  m_bar.ShowWindow(SW_HIDE);
  m_bBarShown = FALSE;
  m_nScrollPos = 0;
  m_nOverflow = 0;
  if (m_bMidShow) {
    const int w = m_rcShow.Width(), sh = m_rcShow.Height();
    m_pContent->MoveWindow((r.Width() - w) / 2, (h - sh) / 2, w, sh, TRUE);
    m_pContent->Invalidate();
  } else {
    m_pContent->MoveWindow(&r, FALSE);
  }
}

void CVectWnd::MoveCurentState() {
  if (!m_pContent || !m_pContent->GetSafeHwnd()) return;
  // The overflow is spread over the steps, so the last one lands exactly on the content's bottom:
  // with overflow 100 and 6 steps, position 1 gives 16 pixels and position 6 gives 100.
  const int offset = m_nSteps > 0 ? m_nOverflow * m_nScrollPos / m_nSteps : 0;
  CRect content;
  m_pContent->GetWindowRect(&content);
  CRect room;
  GetClientRect(&room);
  const int x = m_bMidShow ? (room.Width() - content.Width()) / 2 : 0;
  m_pContent->MoveWindow(x, -offset, content.Width(), content.Height(), FALSE);
  // A move that keeps the size makes Windows send no WM_SIZE, so it is sent by hand. It carries
  // zero for width and height, so the content has to read its own rectangle.
  m_pContent->SendMessage(WM_SIZE, 0, 0);
}

void CVectWnd::OnSize(UINT type, int cx, int cy) {
  CBaseDrawWnd::OnSize(type, cx, cy);
  if (!m_bHasBar) return;
  CRect room;
  GetClientRect(&room);
  m_rcShow.right = room.Width() - kStep;
  MoveVect();
  if (m_pContent && m_pContent->GetSafeHwnd()) m_pContent->PostMessage(UM_VECT_SIZED, 0, 0);
  RepaintContent();
}

void CVectWnd::OnVScroll(UINT code, UINT pos, CScrollBar* bar) {
  if (!m_bHasBar) return CBaseDrawWnd::OnVScroll(code, pos, bar);
  // The value is taken as an absolute position whatever the scroll code is. Reading it as a signed
  // 16-bit number turns 0xFFFF into -1, which the clamp makes 0.
  m_nScrollPos = std::clamp(static_cast<int>(static_cast<short>(pos)), 0, m_nSteps);
  MoveCurentState();
  RepaintContent();
}

void CVectWnd::OnShowWindow(BOOL show, UINT status) {
  CBaseDrawWnd::OnShowWindow(show, status);
  if (!m_pContent || !m_pContent->GetSafeHwnd()) return;
  MoveVect();
  m_pContent->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

LRESULT CVectWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case UM_RESH_CON:
      if (m_pContent && m_pContent->GetSafeHwnd()) m_pContent->PostMessage(UM_RESH_CON, wParam, lParam);
      return 0;
    case UM_RESH_SAVE_SIZE:
      if (m_pContent && m_pContent->GetSafeHwnd()) m_pContent->GetClientRect(&m_rcShow);
      PostMessage(UM_RESH_SIZE, 0, 0);
      return 0;
    case UM_RESH_SIZE: {
      CRect room;
      GetClientRect(&room);
      m_rcShow.right = room.Width() - kStep;
      MoveVect();
      RepaintContent();
      return 0;
    }
    default: return CBaseDrawWnd::WindowProc(msg, wParam, lParam);
  }
}

BOOL CVectWnd::PreTranslateMessage(MSG* msg) {
  // The wheel over the content scrolls it through the bar; the bar's own messages have passed
  // its filter already on their way here.
  if (m_bHasBar && m_bBarShown && msg->hwnd != m_bar.GetSafeHwnd() && m_bar.PreTranslateMessage(msg)) return TRUE;
  return CBaseDrawWnd::PreTranslateMessage(msg);  // Esc and Enter stop here
}

CVectWnd* AddVectWnd(CWnd* content) {
  auto* viewport = new CVectWnd;
  if (content && content->GetSafeHwnd()) content->ShowWindow(SW_SHOW);
  viewport->SetWnd(content);
  return viewport;
}

int ReleaseVectWnd(CVectWnd* viewport) {
  if (!viewport) return 1;
  // The window goes while the object is still whole, so messages sent during destruction reach the
  // class's own handlers.
  if (viewport->GetSafeHwnd()) viewport->DestroyWindow();
  delete viewport;
  return 1;
}
