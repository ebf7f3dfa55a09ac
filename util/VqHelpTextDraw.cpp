// Drawing helpers of VqHelp: multi-line text, painted and shadowed strings, cut-corner regions.
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"
#include "platform/win/WinUser.h"
#include "util/VqHelp.h"

// Returns the heights reported by DrawText plus the spacing between lines: three lines of 16 with
// spacing 4 give 48 + 8 = 56. Blank lines take no room, because SegmentChnStrByFlag drops empty
// pieces.
int VqHelp::DrawMultiLineText(CDC* dc, CRect rect, CStringW text, int spacing, int format, Gdiplus::Font* font,
                              DWORD argb) {
  if (!dc || !dc->GetSafeHdc()) return 0;
  std::vector<CStringW> lines;
  SegmentChnStrByFlag(rect, text, lines, dc, L"\n");
  TEXTMETRICW tm{};
  dc->GetTextMetrics(&tm);
  CRect lineRect = rect;
  // Each line gets a band one text height tall; rect.bottom is not consulted, so long text runs on
  // below the rectangle.
  lineRect.bottom = rect.top + tm.tmHeight;
  int total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    total += dc->DrawText(lines[i], &lineRect, static_cast<UINT>(format));
    // This second pass paints over the DrawText output from the band's top left, whatever format
    // asks for; an argb of 0 turns it off.
    if (font && argb != 0) {
      // Scoped to one line, so GDI+ has let go of the device context before the next DrawText uses
      // it.
      Gdiplus::Graphics graphics(dc->GetSafeHdc());
      Gdiplus::SolidBrush brush{Gdiplus::Color(argb)};
      graphics.DrawString(lines[i].GetString(), lines[i].GetLength(), font,
                          Gdiplus::PointF(static_cast<Gdiplus::REAL>(lineRect.left), static_cast<Gdiplus::REAL>(lineRect.top)),
                          &brush);
    }
    lineRect.OffsetRect(0, tm.tmHeight + spacing);
    if (i + 1 < lines.size()) total += spacing;
  }
  return total;
}

bool VqHelp::DrawString(CDC* dc, CStringW text, CRect rect, int size, Gdiplus::Color color, CStringW family) {
  if (!dc || !dc->GetSafeHdc()) return true;
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  Gdiplus::FontFamily fontFamily(family.GetString());
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentNear);
  format.SetFormatFlags(Gdiplus::StringFormatFlagsNoFitBlackBox);
  // The glyphs are filled as outlines, so the smoothing mode set below governs their edges, not a
  // text rendering hint.
  Gdiplus::GraphicsPath path;
  // The layout box reaches to the rectangle's right and bottom coordinates, as callers expect.
  path.AddString(text.GetString(), text.GetLength(), &fontFamily, Gdiplus::FontStyleRegular, static_cast<Gdiplus::REAL>(size),
                 Gdiplus::RectF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top),
                                static_cast<Gdiplus::REAL>(rect.right), static_cast<Gdiplus::REAL>(rect.bottom)),
                 &format);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
  Gdiplus::SolidBrush brush(color);
  graphics.FillPath(&brush, &path);
  return true;
}

bool VqHelp::DrawString(CDC* dc, Gdiplus::Font* font, CRect rect, Gdiplus::Color color, CStringW text) {
  if (!dc || !dc->GetSafeHdc() || !font) return true;
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  // An empty rectangle has no room for the shadow bitmap; the text is drawn all the same.
  if (rect.Width() > 0 && rect.Height() > 0) {
    // The bitmap starts transparent and has the rectangle's size, so the shadow is cut off at its
    // edges while the text drawn later is not.
    Gdiplus::Bitmap shadow(rect.Width(), rect.Height(), &graphics);
    {
      // The inner block ends this Graphics before the bitmap is used as a source, so its drawing
      // is complete by then.
      Gdiplus::Graphics onShadow(&shadow);
      onShadow.SetTextRenderingHint(Gdiplus::TextRenderingHintAntiAlias);
      // Black with alpha 0x50, which is 80 of 255 or about 31 percent opaque.
      Gdiplus::SolidBrush grey(Gdiplus::Color(0x50000000));
      // The shadow is drawn in the bitmap's own coordinates, half a pixel left and down of the
      // text, and the whole bitmap then covers the rectangle.
      onShadow.DrawString(text.GetString(), text.GetLength(), font, Gdiplus::PointF(-0.5f, 0.5f), &grey);
    }
    graphics.DrawImage(&shadow, Gdiplus::Rect(rect.left, rect.top, rect.Width(), rect.Height()), 0, 0, rect.Width(),
                       rect.Height(), Gdiplus::UnitPixel);
  }
  Gdiplus::SolidBrush brush(color);
  graphics.DrawString(text.GetString(), text.GetLength(), font,
                      Gdiplus::PointF(static_cast<Gdiplus::REAL>(rect.left), static_cast<Gdiplus::REAL>(rect.top)), &brush);
  return true;
}

// Cuts the top corners by a across and b down, the bottom ones by c and d. A 100 x 50 window with
// 10, 5, 20, 8 runs from (0,5) and (10,0) round to (20,50) and (0,42). Points are relative to the
// window's own corner, as SetWindowRgn expects. The caller owns the region and must handle null.
HRGN VqHelp::GetPolygonRGN(HWND wnd, int a, int b, int c, int d) {
  RECT r{};
  if (!::GetWindowRect(wnd, &r)) return nullptr;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const POINT points[8] = {{0, b}, {a, 0}, {w - a, 0}, {w, b}, {w, h - d}, {w - c, h}, {c, h}, {0, h - d}};
  return ::CreatePolygonRgn(points, 8, ALTERNATE);
}

HRGN VqHelp::GetPolygonRGN(CWnd* wnd, int a, int b, int c, int d) {
  return wnd ? GetPolygonRGN(wnd->GetSafeHwnd(), a, b, c, d) : nullptr;
}
