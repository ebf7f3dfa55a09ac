/*
 * Draws the panel's name inside a frame on the memory DC, on top of what the base class has drawn.
 * ShowContent records whether the panel is expanded and asks for a redraw; DrawForeground reads
 * that state to choose between the full client area and the header band.
 */
#include "ui/CPanelPlaceholder.h"

namespace {

constexpr COLORREF kLabelColour = RGB(0xFF, 0xE2, 0xBF);
constexpr int kHeaderHeight = 25;  // a collapsed panel's height
constexpr int kInset = 3;

// Writes the name in a dashed frame over the client area; collapsed, only the header band.
void DrawLabel(CDC& dc, const RECT& client, const CStringW& name, bool expanded) {
  RECT frame = client;
  // A collapsed panel 200 high is cut to 25, and the inset of 3 on each side leaves a frame 19
  // high.
  if (!expanded && frame.bottom - frame.top > kHeaderHeight) frame.bottom = frame.top + kHeaderHeight;
  ::InflateRect(&frame, -kInset, -kInset);
  if (frame.right <= frame.left || frame.bottom <= frame.top) return;
  // RestoreDC takes the pen and font out of the DC before their destructors run; GDI objects must
  // not be deleted while selected.
  const int saved = dc.SaveDC();
  CPen pen(PS_DOT, 1, kLabelColour);
  dc.SelectObject(&pen);
  dc.SelectStockObject(NULL_BRUSH);
  dc.Rectangle(&frame);
  CFont font;
  font.CreateFont(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS, L"宋体");
  dc.SelectObject(&font);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(kLabelColour);
  dc.DrawText(name, &frame, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  dc.RestoreDC(saved);
}

}  // namespace

void CPanelPlaceholder::ShowContent(BOOL expanded) {
  m_bExpanded = expanded != FALSE;
  // The state is kept even without a window, so the first drawing already uses it.
  if (!m_hWnd) return;
  RedrawSkin();
  Invalidate(TRUE);
}

void CPanelPlaceholder::DrawForeground(BOOL withBackground) {
  CBaseParentWnd::DrawForeground(withBackground);
  CDC* dc = GetMemoryDC();
  if (!dc) return;
  RECT client;
  GetClientRect(&client);
  DrawLabel(*dc, client, m_name, m_bExpanded);
}
