/*
 * Keeps a position inside a range and a thumb inside a track, and converts between the two.
 * LoadResourceImg comes before VerticleScrollbarAutoSize, which measures the pictures and sets the
 * rectangles and movable length that hit tests and conversions rest on. Line, page and wheel moves
 * go through MoveTo, from position to thumb; a drag goes the other way, from thumb to position.
 * Both report through Notify, whereas SetScrollPos moves the thumb without telling the target. The
 * bar is drawn while its background is erased, not in OnPaint.
 */
#include "controls/CSkinVerticleScrollbar.h"

#include <algorithm>

#include "controls/CMemDC.h"
#include "controls/ImagePack.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

namespace {

constexpr int kMinThumbLength = 25;
constexpr int kPageLines = 10;
constexpr int kWheelLines = 3;
// Serves both as the delay before the first repeat and as the interval between repeats.
constexpr UINT kArrowRepeatMs = 200;
constexpr UINT_PTR kUpTimer = 100;
constexpr UINT_PTR kDownTimer = 101;
// The thumb pictures are cut into three bands of this width: top, middle (tiled) and bottom.
constexpr int kBandWidth = 15;
constexpr int kTopBand = 2, kMiddleBand = 5, kBottomBand = 2;

// The name lists are indexed by State, so their order must stay normal, hover, pressed.
constexpr const wchar_t* kUpNames[] = {L"Image/Normal/Dialog/滚动条-上-1.png", L"Image/Normal/Dialog/滚动条-上-2.png",
                                       L"Image/Normal/Dialog/滚动条-上-3.png"};
constexpr const wchar_t* kThumbNames[] = {L"Image/Normal/Dialog/滚动条-中-1.png", L"Image/Normal/Dialog/滚动条-中-2.png",
                                          L"Image/Normal/Dialog/滚动条-中-3.png"};
constexpr const wchar_t* kDownNames[] = {L"Image/Normal/Dialog/滚动条-下-1.png", L"Image/Normal/Dialog/滚动条-下-2.png",
                                         L"Image/Normal/Dialog/滚动条-下-3.png"};
constexpr const wchar_t* kTrackName = L"Image/Normal/Dialog/bk.png";

}  // namespace

CSkinVerticleScrollbar::~CSkinVerticleScrollbar() { FreePictures(); }

void CSkinVerticleScrollbar::FreePictures() {
  for (int s = 0; s < kStates; ++s) {
    skindraw::Replace(m_up[s], nullptr);
    skindraw::Replace(m_thumb[s], nullptr);
    skindraw::Replace(m_down[s], nullptr);
    delete m_bands[s].top;
    delete m_bands[s].middle;
    delete m_bands[s].bottom;
    // Clearing the pointers lets LoadResourceImg run again, and the destructor after it, without
    // deleting a band twice.
    m_bands[s] = {};
  }
  skindraw::Replace(m_track, nullptr);
  delete m_trackRows;
  m_trackRows = nullptr;
}

void CSkinVerticleScrollbar::LoadResourceImg() {
  FreePictures();
  for (int s = 0; s < kStates; ++s) {
    m_up[s] = LoadSkinPicture(kUpNames[s]);
    m_thumb[s] = LoadSkinPicture(kThumbNames[s]);
    m_down[s] = LoadSkinPicture(kDownNames[s]);
    // Cuts rows 0-1, 2-6 and 7-8 out of the thumb picture, so that Draw can lengthen the thumb by
    // repeating the middle while both ends keep their height.
    m_bands[s].top = skindraw::CopyArea(m_thumb[s], 0, 0, kBandWidth, kTopBand, PixelFormat32bppPARGB);
    m_bands[s].middle = skindraw::CopyArea(m_thumb[s], 0, kTopBand, kBandWidth, kMiddleBand, PixelFormat32bppPARGB);
    m_bands[s].bottom =
        skindraw::CopyArea(m_thumb[s], 0, kTopBand + kMiddleBand, kBandWidth, kBottomBand, PixelFormat32bppPARGB);
  }
  m_track = LoadSkinPicture(kTrackName);
  m_trackRows = skindraw::CopyArea(m_track, 0, 0, skindraw::Width(m_track), skindraw::Height(m_track) - 1);
}

void CSkinVerticleScrollbar::SetParentDC(CDC* dc) {
  // Only the pointer is kept, so the DC must stay alive as long as the bar draws. Null leaves the
  // earlier DC in place.
  if (dc) m_pParentDC = dc;
}

void CSkinVerticleScrollbar::VerticleScrollbarAutoSize(int n, int page) {
  if (!m_pTargetWnd || !m_pTargetWnd->GetSafeHwnd()) return;
  CRect target;
  m_pTargetWnd->GetClientRect(&target);
  const int w = target.Width(), h = target.Height();
  const int t = skindraw::Width(m_track);
  if (GetSafeHwnd()) MoveWindow(w - t, 0, t, h, TRUE);
  const int a = skindraw::Height(m_up[kNormal]);
  const int downHeight = skindraw::Height(m_down[kNormal]);
  const int track = std::max(h - a - downHeight, 0);
  // The range starts out as 100, so n counts only after SetScrollRange has set an empty or
  // reversed range.
  const long long positions = std::max(m_nRange > 0 ? m_nRange : n, 0);
  page = std::max(page, 1);
  // With a target 300 high, arrows of 20, 100 positions and a page of 30, the track is 260 and the
  // thumb 260 * 30 / 130 = 60. That leaves 200 pixels of travel, so a position 50 above the
  // minimum puts the thumb top at 20 + 100 = 120. Page is at least 1, which keeps the divisor
  // above zero.
  const int byPage = static_cast<int>(static_cast<long long>(track) * page / (positions + page));
  // A target too low for the arrows and the shortest thumb: the thumb fills the track.
  const int f = std::clamp(byPage, std::min(kMinThumbLength, track), track);
  const int travel = track - f;
  const int top = a + (positions > 0 ? static_cast<int>(travel * std::clamp<long long>(m_nPos - m_nMin, 0, positions) / positions) : 0);
  m_rcThumb.SetRect(0, top, t, top + f);
  m_rcUp.SetRect(0, 0, skindraw::Width(m_thumb[kNormal]), a);
  m_rcDown.SetRect(0, h - downHeight, skindraw::Width(m_down[kNormal]), h);
  m_nMovable = travel;
  UpdatePageAreas();
  if (GetSafeHwnd()) Invalidate();
}

BOOL CSkinVerticleScrollbar::SetScrollRange(int min, int max, BOOL redraw) {
  // Position and thumb stay as they are; VerticleScrollbarAutoSize has to follow for the thumb to
  // get its length for the new range.
  m_nMin = min;
  m_nMax = max;
  m_nRange = max - min;
  if (redraw && GetSafeHwnd()) Invalidate();
  return TRUE;
}

BOOL CSkinVerticleScrollbar::SetScrollPos(int pos, BOOL redraw) {
  if (pos < m_nMin || pos > m_nMax) return FALSE;
  m_nPos = pos;
  UpdateThumbPosition();
  if (redraw && GetSafeHwnd()) Invalidate();
  return TRUE;
}

void CSkinVerticleScrollbar::UpdatePageAreas() {
  // The page areas are the parts of the track the thumb leaves free, so each thumb move must be
  // followed by this, or clicks would be tested against the old gaps.
  m_rcPageUp.SetRect(0, m_rcUp.bottom, m_rcThumb.Width(), m_rcThumb.top);
  m_rcPageDown.SetRect(0, m_rcThumb.bottom, m_rcThumb.Width(), m_rcDown.top);
}

void CSkinVerticleScrollbar::UpdateThumbPosition() {
  // An empty range (min == max) has nowhere to go: the thumb stays at the top.
  const long long step = m_nRange > 0 ? static_cast<long long>(m_nMovable) * (m_nPos - m_nMin) / m_nRange : 0;
  const int top = m_rcUp.bottom + static_cast<int>(step);
  // Moving by the difference keeps the length that the layout gave the thumb.
  m_rcThumb.OffsetRect(0, top - m_rcThumb.top);
  ClampThumbToTrack();
  UpdatePageAreas();
}

void CSkinVerticleScrollbar::ClampThumbToTrack() {
  if (m_rcThumb.top < m_rcUp.bottom) {
    m_rcThumb.OffsetRect(0, m_rcUp.bottom - m_rcThumb.top);
    m_nPos = m_nMin;
  }
  if (m_rcThumb.bottom > m_rcDown.top) {
    m_rcThumb.OffsetRect(0, m_rcDown.top - m_rcThumb.bottom);
    m_nPos = m_nMax;
  }
}

int CSkinVerticleScrollbar::PositionOfThumb() const {
  if (m_nMovable <= 0) return m_nMin;
  // The division drops fractions: with a range of 100 and 200 movable pixels, a thumb 51 pixels
  // below the up arrow means 25 steps. At the full 200 the result is exactly the maximum.
  return m_nMin + (m_rcThumb.top - m_rcUp.bottom) * m_nRange / m_nMovable;
}

void CSkinVerticleScrollbar::LimitThumbPosition(int drag) {
  int offset = m_nPendingOffset;
  if (drag) {
    // Each drag step covers only the movement since the previous one. The thumb is not placed
    // again from the rounded position, so it follows the mouse smoothly even when one position
    // spans many pixels.
    offset = m_nMouseY - m_nLastY;
    m_nLastY = m_nMouseY;
  }
  m_rcThumb.OffsetRect(0, offset);
  ClampThumbToTrack();
  if (drag) {
    m_nPos = PositionOfThumb();
    Notify(SB_PAGEDOWN);  // a drag is reported with the page-down code
  }
  UpdatePageAreas();
}

void CSkinVerticleScrollbar::Notify(UINT code) {
  // SendMessage returns only after the target has handled the move, so m_nPos must be final before
  // this call. The message carries the low 16 bits of the position; GetScrollPos returns it whole.
  if (m_pTargetWnd && m_pTargetWnd->GetSafeHwnd())
    m_pTargetWnd->SendMessage(WM_VSCROLL, MAKEWPARAM(code, static_cast<WORD>(m_nPos)), 0);
}

void CSkinVerticleScrollbar::Redraw() {
  if (GetSafeHwnd()) Invalidate();
}

// Line and page moves place the thumb from the new position, a step of the movable length per
// position, so that the thumb shows where the target is.
void CSkinVerticleScrollbar::MoveTo(int pos, UINT code) {
  // A step past an end stops there: PageUp from position 4 with minimum 0 asks for -6 and gets 0.
  // The target is told even when the position did not change. The inner max gives std::clamp valid
  // bounds for a reversed range.
  m_nPos = std::clamp(pos, m_nMin, std::max(m_nMin, m_nMax));
  UpdateThumbPosition();
  Redraw();
  Notify(code);
}

void CSkinVerticleScrollbar::ScrollUp(int lines) { MoveTo(m_nPos - lines, SB_LINEUP); }

void CSkinVerticleScrollbar::ScrollDown(int lines) { MoveTo(m_nPos + lines, SB_LINEDOWN); }

void CSkinVerticleScrollbar::PageUp() { MoveTo(m_nPos - kPageLines, SB_PAGEUP); }

void CSkinVerticleScrollbar::PageDown() { MoveTo(m_nPos + kPageLines, SB_PAGEDOWN); }

void CSkinVerticleScrollbar::Draw(CDC& dc, const CRect& client) {
  // The parent's pixels from behind the bar go down first, so that transparent parts of the
  // pictures show them.
  if (m_pParentDC && m_pParentDC->GetSafeHdc()) {
    CRect r;
    GetWindowRect(&r);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&r);
    dc.BitBlt(0, 0, client.Width(), client.Height(), m_pParentDC, r.left, r.top, SRCCOPY);
  }
  Gdiplus::Graphics g(dc.GetSafeHdc());
  skindraw::Tile(g, m_trackRows, 0, 0, client.Width(), client.Height());
  // Pressed outranks hover, because the hover flags keep their last value while the button is
  // down.
  const State up = m_bUpPressed ? kPressed : m_bUpHover ? kHover : kNormal;
  skindraw::Stretch(g, m_up[up], m_rcUp.left, m_rcUp.top, m_rcUp.Width(), m_rcUp.Height());
  const State down = m_bDownPressed ? kPressed : m_bDownHover ? kHover : kNormal;
  skindraw::Stretch(g, m_down[down], m_rcDown.left, m_rcDown.top, m_rcDown.Width(), m_rcDown.Height());
  const Bands& b = m_bands[m_bDragging ? kPressed : m_bThumbHover ? kHover : kNormal];
  const int w = m_rcThumb.Width();
  skindraw::Stretch(g, b.top, m_rcThumb.left, m_rcThumb.top, w, kTopBand);
  // For a thumb 60 high the middle has 56 rows to fill: eleven full bands of 5, then one cut to a
  // single row so that it does not run into the bottom band.
  if (b.middle) {
    // The middle band repeated downwards at the thumb's width.
    for (int y = m_rcThumb.top + kTopBand; y < m_rcThumb.bottom - kBottomBand; y += kMiddleBand)
      skindraw::Stretch(g, b.middle, m_rcThumb.left, y, w, std::min(kMiddleBand, m_rcThumb.bottom - kBottomBand - y));
  }
  skindraw::Stretch(g, b.bottom, m_rcThumb.left, m_rcThumb.bottom - kBottomBand, w, kBottomBand);
}

BOOL CSkinVerticleScrollbar::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return TRUE;
  CMemDC mem(dc, client.Width(), client.Height());
  Draw(mem, client);
  return TRUE;
}

// Constructing the CPaintDC validates the window and sends WM_ERASEBKGND if an erase is pending,
// which is where the bar gets drawn. An invalidation without erase would therefore change nothing
// on screen.
void CSkinVerticleScrollbar::OnPaint() { CPaintDC dc(this); }

void CSkinVerticleScrollbar::OnLButtonDown(UINT flags, CPoint pt) {
  SetCapture();
  m_bButtonDown = true;
  // Both values start at the press point, so the first drag step is measured from there.
  m_nLastY = m_nMouseY = pt.y;
  if (m_rcUp.PtInRect(pt)) {
    m_bUpPressed = true;
    Invalidate();
    UpdateWindow();
    // The press itself does not scroll. Held for 500 ms, an arrow scrolls at 200 and 400 ms and
    // once more when released over it; a quick click scrolls only on release.
    SetTimer(kUpTimer, kArrowRepeatMs, nullptr);
  } else if (m_rcDown.PtInRect(pt)) {
    m_bDownPressed = true;
    Invalidate();
    UpdateWindow();
    SetTimer(kDownTimer, kArrowRepeatMs, nullptr);
  } else if (m_rcThumb.PtInRect(pt)) {
    m_bDragging = true;
  } else if (m_rcPageUp.PtInRect(pt)) {
    m_bPageUp = true;
  } else if (m_rcPageDown.PtInRect(pt)) {
    m_bPageDown = true;
  }
  Redraw();
  SetFocus();
  CWnd::OnLButtonDown(flags, pt);
}

void CSkinVerticleScrollbar::OnMouseMove(UINT flags, CPoint pt) {
  // Windows cancels leave tracking once it has reported a leave, so OnMouseLeave clears the flag
  // and the next move asks again.
  if (!m_bLeaveTracked) {
    TRACKMOUSEEVENT tme{sizeof tme, TME_LEAVE | TME_HOVER, m_hWnd, HOVER_DEFAULT};
    TrackMouseEvent(&tme);
    m_bLeaveTracked = true;
  }
  if (!m_bButtonDown) {
    const bool up = m_rcUp.PtInRect(pt), down = m_rcDown.PtInRect(pt), thumb = m_rcThumb.PtInRect(pt);
    if (up != m_bUpHover || down != m_bDownHover || thumb != m_bThumbHover) {
      m_bUpHover = up;
      m_bDownHover = down;
      m_bThumbHover = thumb;
      Redraw();
    }
  } else if (m_bDragging) {
    m_nMouseY = pt.y;
    LimitThumbPosition(1);
    Redraw();
  }
  CWnd::OnMouseMove(flags, pt);
}

void CSkinVerticleScrollbar::OnLButtonUp(UINT flags, CPoint pt) {
  KillTimer(kUpTimer);
  KillTimer(kDownTimer);
  if (GetCapture() == this) ReleaseCapture();
  m_bButtonDown = false;
  // Cleared before the parent is told, so that GetIsPress already returns FALSE inside its
  // handler.
  m_bDragging = false;
  if (CWnd* parent = GetParent()) parent->SendMessage(UM_THUMB_RELEASED, 0, 0);
  m_bUpPressed = m_bDownPressed = false;
  // Arrows go by the point of release, paging by where the press began.
  if (m_rcUp.PtInRect(pt)) {
    ScrollUp(1);
  } else if (m_rcDown.PtInRect(pt)) {
    ScrollDown(1);
  } else if (m_bPageUp) {
    PageUp();
  } else if (m_bPageDown) {
    PageDown();
  }
  m_bPageUp = m_bPageDown = false;
  Redraw();
  CWnd::OnLButtonUp(flags, pt);
}

void CSkinVerticleScrollbar::OnMouseLeave() {
  m_bLeaveTracked = false;
  m_bUpHover = m_bDownHover = m_bThumbHover = false;
  Redraw();
  CWnd::OnMouseLeave();
}

void CSkinVerticleScrollbar::OnTimer(UINT_PTR id) {
  if (id == kUpTimer) {
    ScrollUp(1);
  } else if (id == kDownTimer) {
    ScrollDown(1);
  } else {
    CWnd::OnTimer(id);
  }
}

BOOL CSkinVerticleScrollbar::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_MOUSEWHEEL) {
    // The high word is unsigned, so the cast restores the sign: 65416 becomes -120, a turn towards
    // the user. Only the sign is used, not the size of the turn.
    const short delta = static_cast<short>(HIWORD(msg->wParam));
    if (delta <= 0) {
      ScrollDown(kWheelLines);
    } else {
      ScrollUp(kWheelLines);
    }
    return FALSE;  // passed on
  }
  // Keys count only when addressed to the bar itself, which is why a click on it takes the focus.
  // The wheel is handled for whichever window the message names.
  if (msg->message == WM_KEYDOWN && msg->hwnd == m_hWnd) {
    switch (msg->wParam) {
      case VK_UP: ScrollUp(1); return TRUE;
      case VK_DOWN: ScrollDown(1); return TRUE;
      case VK_HOME:
      case VK_END:
        // Home and End go to the ends of the real range, whatever its minimum.
        m_nPos = msg->wParam == VK_HOME ? m_nMin : m_nMax;
        UpdateThumbPosition();
        Redraw();
        Notify(SB_PAGEDOWN);
        return TRUE;
      default: break;
    }
  }
  return CWnd::PreTranslateMessage(msg);
}
