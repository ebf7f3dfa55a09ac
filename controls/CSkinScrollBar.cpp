#include "controls/CSkinScrollBar.h"

#include <algorithm>

#include "controls/CMemDC.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr const wchar_t* kUpPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-上-1.png";
constexpr const wchar_t* kDownPicture = L"Image/Normal/Controls/SkinScrollbar/滚动条-下-1.png";
constexpr const wchar_t* kThumbPicture = L"Image/Normal/Dialog/huakuai-1.png";
// The thumb picture's bands (y, height), 17 pixels wide; rows 47 to 102 are not used.
constexpr int kBandWidth = 17;
constexpr int kBands[5][2] = {{0, 2}, {2, 19}, {21, 7}, {28, 19}, {103, 2}};
constexpr int kCap = 2, kGrip = 7;
// Below this room between the arrows there is no thumb; a thumb is never shorter than this.
constexpr int kNoThumbTravel = 5;
constexpr int kShortestThumb = 6;

}  // namespace

CSkinScrollBar::CSkinScrollBar() : m_nThickness(GetSystemMetrics(SM_CXVSCROLL)) { InitData(); }

CSkinScrollBar::~CSkinScrollBar() { FreeInitData(); }

void CSkinScrollBar::InitData() {
  FreeInitData();
  m_pUp = LoadSkinPicture(kUpPicture);
  m_pDown = LoadSkinPicture(kDownPicture);
  m_pTrack = LoadSkinPicture(kTrackPicture);
  m_pThumb = LoadSkinPicture(kThumbPicture);
  for (int i = 0; i < 5; ++i)
    m_bands[i] = skindraw::CopyArea(m_pThumb, 0, kBands[i][0], kBandWidth, kBands[i][1], PixelFormat32bppPARGB);
}

void CSkinScrollBar::FreeInitData() {
  for (auto* p : {&m_pUp, &m_pDown, &m_pTrack, &m_pThumb}) skindraw::Replace(*p, nullptr);
  for (auto*& band : m_bands) {
    delete band;
    band = nullptr;
  }
}

void CSkinScrollBar::SetBitmap(HBITMAP bitmap) {
  m_hBitmap = bitmap;
  m_nThickness = GetSystemMetrics(SM_CXVSCROLL);
  if (!GetSafeHwnd()) return;
  CRect r;
  GetWindowRect(&r);
  const int cx = IsVertical() ? m_nThickness : r.Width();
  const int cy = IsVertical() ? r.Height() : m_nThickness;
  SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int CSkinScrollBar::Limit() const {
  if (m_info.nPage == 0) return m_info.nMax;
  return std::max(m_info.nMin, m_info.nMax - static_cast<int>(m_info.nPage) + 1);
}

void CSkinScrollBar::VScroll(UINT code, UINT pos) {
  int next = m_info.nPos;
  switch (code) {
    case SB_LINEUP: --next; break;
    case SB_LINEDOWN: ++next; break;
    case SB_PAGEUP: next -= static_cast<int>(m_info.nPage); break;
    case SB_PAGEDOWN: next += static_cast<int>(m_info.nPage); break;
    case SB_THUMBTRACK: next = static_cast<int>(pos); break;
    default: break;
  }
  m_info.nPos = std::clamp(next, m_info.nMin, std::max(m_info.nMin, Limit()));
  Redraw();
}

CSkinScrollBar::Geometry CSkinScrollBar::Measure() const {
  Geometry g;
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  g.arrow = m_nThickness;
  g.length = IsVertical() ? client.Height() : client.Width();
  g.travel = std::max(0, g.length - 2 * g.arrow);
  // An empty range (max below min) has nothing to show a thumb for.
  const long long range = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
  if (range > 0 && g.travel > kNoThumbTravel) {
    const long long byPage = static_cast<long long>(m_info.nPage) * g.travel / range;
    g.thumb = static_cast<int>(std::clamp<long long>(byPage, kShortestThumb, g.travel));
  }
  const long long span = static_cast<long long>(Limit()) - m_info.nMin;
  const long long at = std::clamp<long long>(static_cast<long long>(m_info.nPos) - m_info.nMin, 0, std::max(0LL, span));
  g.thumbStart = g.arrow + (span > 0 ? static_cast<int>(at * (g.travel - g.thumb) / span) : 0);
  return g;
}

CRect CSkinScrollBar::PartInClient(int from, int to) const {
  return IsVertical() ? CRect(0, from, m_nThickness, to) : CRect(from, 0, to, m_nThickness);
}

void CSkinScrollBar::LayoutParts(const Geometry& g) {
  const int thumbEnd = g.thumbStart + g.thumb;
  m_rcParts[kUpArrow] = PartInClient(0, g.arrow);
  m_rcParts[kAbove] = PartInClient(g.arrow, g.thumbStart);
  m_rcParts[kThumb] = PartInClient(g.thumbStart, thumbEnd);
  m_rcParts[kBelow] = PartInClient(thumbEnd, g.length - g.arrow);
  m_rcParts[kDownArrow] = PartInClient(g.length - g.arrow, g.length);
}

void CSkinScrollBar::DrawThumb(Gdiplus::Graphics& g, int start, int length) {
  const int across = m_nThickness;
  if (length < 2 * kCap + kGrip) {
    skindraw::Stretch(g, m_bands[2], 0, start, across, length);  // too short for caps: the grip alone
    return;
  }
  const int body = static_cast<int>((length - 2 * kCap - kGrip + 1) / 2);  // rounded to nearest
  const int end = start + length;
  skindraw::Stretch(g, m_bands[0], 0, start, across, kCap);
  skindraw::Stretch(g, m_bands[1], 0, start + kCap, across, body);
  skindraw::Stretch(g, m_bands[2], 0, start + kCap + body, across, kGrip);
  const int lowerStart = start + kCap + body + kGrip;
  skindraw::Stretch(g, m_bands[3], 0, lowerStart, across, end - kCap - lowerStart);
  skindraw::Stretch(g, m_bands[4], 0, end - kCap, across, kCap);
}

void CSkinScrollBar::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const Geometry geo = Measure();
  LayoutParts(geo);
  if (client.IsRectEmpty()) return;
  CMemDC mem(&dc, client.Width(), client.Height());
  Gdiplus::Graphics g(mem.GetSafeHdc());
  // Drawn along the vertical axis; a horizontal bar swaps the axes, which turns the up arrow
  // into a left arrow.
  if (!IsVertical()) {
    const Gdiplus::Matrix swap(0, 1, 1, 0, 0, 0);
    g.SetTransform(&swap);
  }
  const int across = m_nThickness;
  skindraw::Tile(g, m_pTrack, 0, 0, across, geo.length);
  skindraw::Stretch(g, m_pUp, 0, 0, across, geo.arrow);
  skindraw::Stretch(g, m_pTrack, 0, geo.arrow, across, geo.thumbStart - geo.arrow);
  const int thumbEnd = geo.thumbStart + geo.thumb;
  if (geo.thumb > 0) DrawThumb(g, geo.thumbStart, geo.thumb);
  skindraw::Stretch(g, m_pTrack, 0, thumbEnd, across, geo.length - geo.arrow - thumbEnd);
  skindraw::Stretch(g, m_pDown, 0, geo.length - geo.arrow, across, geo.arrow);
}

void CSkinScrollBar::Redraw() {
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  UpdateWindow();
}

LRESULT CSkinScrollBar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == SBM_SETSCROLLINFO || msg == SBM_GETSCROLLINFO) {
    auto* si = reinterpret_cast<SCROLLINFO*>(lParam);
    if (!si) return 0;
    if (msg == SBM_SETSCROLLINFO) {
      if (si->fMask & SIF_PAGE) m_info.nPage = si->nPage;
      if (si->fMask & SIF_POS) m_info.nPos = si->nPos;
      if (si->fMask & SIF_RANGE) {
        m_info.nMin = si->nMin;
        m_info.nMax = si->nMax;
      }
      if (wParam) Redraw();
      return 1;
    }
    if (si->fMask & SIF_PAGE) si->nPage = m_info.nPage;
    if (si->fMask & SIF_POS) si->nPos = m_info.nPos;
    if (si->fMask & SIF_TRACKPOS) si->nTrackPos = m_info.nTrackPos;
    if (si->fMask & SIF_RANGE) {
      si->nMin = m_info.nMin;
      si->nMax = m_info.nMax;
    }
    return 1;
  }
  return CScrollBar::WindowProc(msg, wParam, lParam);
}

void CSkinScrollBar::OnLButtonDown(UINT, CPoint pt) {
  SetCapture();
  LayoutParts(Measure());
  // The first part holding the point; none counts as the up arrow.
  static constexpr struct {
    Part part;
    UINT code;
  } kHits[] = {{kUpArrow, SB_LINEUP}, {kAbove, SB_PAGEUP}, {kThumb, SB_THUMBTRACK}, {kBelow, SB_PAGEDOWN}, {kDownArrow, SB_LINEDOWN}};
  UINT code = SB_LINEUP;
  for (const auto& hit : kHits)
    if (m_rcParts[hit.part].PtInRect(pt)) {
      code = hit.code;
      break;
    }
  if (code == SB_THUMBTRACK) {
    m_bDragging = true;
    m_dragStart = pt;
    m_nDragStartPos = m_info.nPos;
    m_info.nTrackPos = m_info.nPos;
    return;
  }
  m_nLastCode = static_cast<int>(code);
  if (CWnd* parent = GetParent())
    parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, static_cast<WORD>(m_info.nPos)),
                        reinterpret_cast<LPARAM>(m_hWnd));
  Redraw();
}

void CSkinScrollBar::OnMouseMove(UINT flags, CPoint pt) {
  if (!m_bLeaveRequested) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE, m_hWnd, 0};
    m_bLeaveRequested = TrackMouseEvent(&tme) != FALSE;
  }
  if (!m_bDragging) return CScrollBar::OnMouseMove(flags, pt);
  const Geometry g = Measure();
  const int free = g.travel - g.thumb;
  const long long span = static_cast<long long>(Limit()) - m_info.nMin;
  const long long moved = Along(pt) - Along(m_dragStart);
  long long next = m_nDragStartPos;
  if (free > 0) next += moved * span / free;
  next = std::clamp<long long>(next, m_info.nMin, std::max(m_info.nMin, Limit()));
  if (next != m_info.nTrackPos) {
    m_info.nTrackPos = static_cast<int>(next);
    if (CWnd* parent = GetParent())
      parent->SendMessage(IsVertical() ? WM_VSCROLL : WM_HSCROLL,
                          MAKEWPARAM(SB_THUMBTRACK, static_cast<WORD>(m_info.nTrackPos)), reinterpret_cast<LPARAM>(m_hWnd));
  }
  Redraw();
}

void CSkinScrollBar::OnLButtonUp(UINT, CPoint) {
  if (GetCapture() == this) ReleaseCapture();
  m_bDragging = false;
}
