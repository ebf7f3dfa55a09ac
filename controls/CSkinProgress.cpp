/*
 * Draws a progress bar from its own range, position and pictures. Setters check their input, store
 * it and ask for a repaint; OnPaint then turns the position into a width and composes background,
 * bar and frame on a memory surface.
 */
#include "controls/CSkinProgress.h"

#include "controls/CMemDC.h"
#include "controls/SkinDraw.h"
#include "platform/win/WindowDc.h"

IMPLEMENT_DYNAMIC(CSkinProgress, CProgressCtrl)

namespace {

constexpr COLORREF kFrame = RGB(172, 97, 8);
// The memory surface is this much taller than the window.
constexpr int kExtraRows = 2;

}  // namespace

CSkinProgress::~CSkinProgress() {
  skindraw::Replace(m_pItemImage, nullptr);
  skindraw::Replace(m_pBkImage, nullptr);
}

void CSkinProgress::Repaint() {
  // Lets the setters be called before the window exists.
  if (GetSafeHwnd()) Invalidate();
}

void CSkinProgress::SetStyle(CStringW, DWORD) { Repaint(); }
void CSkinProgress::SetItemPic(const wchar_t*) { Repaint(); }
void CSkinProgress::SetItemPic(const CStringW&) { Repaint(); }
void CSkinProgress::SetBKPic(const wchar_t*) { Repaint(); }
void CSkinProgress::SetBKPic(const CStringW&) { Repaint(); }

void CSkinProgress::SetRange(int lower, int upper) {
  if (lower >= upper) return;
  m_nLower = lower;
  m_nUpper = upper;
  Repaint();
}

void CSkinProgress::SetStep(int step) {
  // The test uses the current range, so set the range first: 0 to 10 takes steps 1 to 9, while the
  // initial 0 to 1 takes none.
  if (step <= 0 || step >= m_nUpper - m_nLower) return;
  m_nStep = step;
  Repaint();
}

void CSkinProgress::SetPos(int pos) {
  if (pos < m_nLower || pos > m_nUpper) return;
  m_nPos = pos;
  Repaint();
}

bool CSkinProgress::StepIt(bool forward) {
  const int next = m_nPos + (forward ? 1 : -1);
  if (next > m_nUpper || next < m_nLower) {
    m_nPos = forward ? m_nUpper : m_nLower;
    return false;
  }
  m_nPos = next;
  Repaint();
  return true;
}

void CSkinProgress::SetFrameWidth(int width) {
  m_nFrameWidth = width;
  Repaint();
}

void CSkinProgress::SetFrameHeight(int height) {
  m_nFrameHeight = height;
  Repaint();
}

void CSkinProgress::SetFrameBorder(int border) {
  m_nFrameBorder = border;
  Repaint();
}

void CSkinProgress::SetBorderColor(DWORD colour) {
  m_clrBorder = static_cast<COLORREF>(colour);
  Repaint();
}

void CSkinProgress::OnPaint() {
  // Constructed ahead of the size test so that an empty window is validated too.
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) return;
  CMemDC mem(&dc, w, h + kExtraRows);
  {
    Gdiplus::Graphics g(mem.GetSafeHdc());
    skindraw::Tile(g, m_pBkImage, 0, 0, w, h, Gdiplus::WrapModeTileFlipY);
    // The range always has lower < upper, so the span is never zero.
    const double filled = static_cast<double>(w) * (m_nPos - m_nLower) / (m_nUpper - m_nLower);
    // At width 200, range 0 to 50 and position 20, the bar is 200 * 20 / 50 = 80 pixels wide;
    // fractions are cut off.
    skindraw::Stretch(g, m_pItemImage, 0, 0, static_cast<int>(filled), h);
  }
  // Drawn last so that the frame lies over the bar, and after the block above has ended the GDI+
  // object using the same DC.
  mem.Draw3dRect(0, 0, w - 1, h - 1, kFrame, kFrame);
}
