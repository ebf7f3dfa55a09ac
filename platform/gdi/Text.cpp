// Fonts and text of the GDI API: creation, measuring, TextOut, ExtTextOut and DrawText.
#include <algorithm>
#include <cstring>
#include <cwchar>
#include <mutex>

#include "platform/gdi/Canvas.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/TextLayout.h"

using namespace platform::gdi;

namespace {

// Fonts find their face on first use; a font may be in use on several threads.
const FontFace& FaceOf(FontObject* font) {
  // One mutex serves all fonts and guards only the test and the creation of face. The returned
  // reference is used after the lock is released, so it depends on the font keeping the face it
  // was given.
  static std::mutex mutex;
  if (!font) font = DefaultFont();
  std::lock_guard lock(mutex);
  if (!font->face) font->face = FontFace::ForLogFont(font->logFont);
  return *font->face;
}

// A negative length means that the text runs to its first null; otherwise the length is taken as
// it stands. A null text gives an empty view whatever the length.
std::wstring_view TextOf(LPCWSTR text, int length) {
  if (!text) return {};
  return std::wstring_view(text, length < 0 ? std::wcslen(text) : static_cast<std::size_t>(length));
}

// Leaves the canvas set to the fill colour, so a caller that draws afterwards has to set its own
// colour again.
void FillBackground(Canvas& c, const RECT& area, COLORREF color) {
  const RECT r = BoundedRect(area);
  c.SetColor(color);
  cairo_rectangle(c.cr(), r.left, r.top, r.right - r.left, r.bottom - r.top);
  cairo_fill(c.cr());
}

// top is the upper edge of the line, while the face is given the baseline, top plus ascent. With a
// height of 16 and an ascent of 13, a line at top 100 fills 100 to 116 and stands on baseline 113.
// The background must come first, or it would cover the glyphs.
void DrawLine(Canvas& c, const FontFace& face, const TextLine& line, int x, int top, bool opaque) {
  DcObject* dc = c.dc();
  if (opaque) FillBackground(c, RECT{x, top, x + line.width, top + face.Metrics().height}, dc->state.bkColor);
  c.SetColor(dc->state.textColor);
  face.Draw(c.cr(), line.text, x, top + face.Metrics().ascent, line.underlineAt, !dc->Monochrome());
}

// Draws one line at a reference point interpreted by the DC's text alignment.
BOOL DrawAtReference(DcObject* dc, int x, int y, std::wstring_view text, const RECT* opaqueRect, const RECT* clip) {
  const FontFace& face = FaceOf(dc->state.font);
  const UINT align = dc->state.textAlign;
  // Under TA_UPDATECP the caller's x and y are ignored and the DC's current position is the
  // reference point.
  if (align & TA_UPDATECP) x = dc->state.position.x, y = dc->state.position.y;
  TextLine line;
  line.text.assign(text);
  line.width = face.Width(line.text);
  int left = x;
  // TA_CENTER contains the TA_RIGHT bit, and TA_BASELINE contains the TA_BOTTOM bit, so the wider
  // value is compared as a whole and tested first. For a reference x of 200 and a width of 50,
  // centred text starts at 175 and right-aligned text at 150.
  if ((align & TA_CENTER) == TA_CENTER) left = x - line.width / 2;
  else if (align & TA_RIGHT) left = x - line.width;
  int top = y;
  if ((align & TA_BASELINE) == TA_BASELINE) top = y - face.Metrics().ascent;
  else if (align & TA_BOTTOM) top = y - face.Metrics().height;
  // The position moves before the canvas is made, so it advances even when nothing can be drawn.
  // Left-aligned text of width 50 at 200 leaves it at 250, where the next call continues.
  if (align & TA_UPDATECP) dc->state.position.x = (align & TA_RIGHT) ? left : left + line.width;
  Canvas c(dc);
  if (!c.Ok()) return TRUE;
  if (opaqueRect) FillBackground(c, *opaqueRect, dc->state.bkColor);
  // The clip is set after the opaque fill and before the text, so that it limits the glyphs.
  if (clip) {
    const RECT r = BoundedRect(*clip);
    cairo_rectangle(c.cr(), r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_clip(c.cr());
  }
  if (!line.text.empty()) DrawLine(c, face, line, left, top, dc->state.bkMode == OPAQUE && !opaqueRect);
  return TRUE;
}

}  // namespace

// Stores a copy of the description and ends its face name in a null, so a caller's name that fills
// the whole array can still be read as a string. No face is looked up here; FaceOf does that on
// first use.
HFONT CreateFontIndirectW(const LOGFONTW* lf) {
  if (!lf) return nullptr;
  auto f = std::make_unique<FontObject>();
  f->logFont = *lf;
  f->logFont.lfFaceName[LF_FACESIZE - 1] = L'\0';
  return reinterpret_cast<HFONT>(Register(std::move(f)));
}

HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCWSTR face) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWidth = width;
  lf.lfEscapement = escapement;
  lf.lfOrientation = orientation;
  lf.lfWeight = weight;
  lf.lfItalic = static_cast<BYTE>(italic);
  lf.lfUnderline = static_cast<BYTE>(underline);
  lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
  lf.lfCharSet = static_cast<BYTE>(charSet);
  lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
  lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
  lf.lfQuality = static_cast<BYTE>(quality);
  lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
  // The structure starts zeroed and at most LF_FACESIZE - 1 characters are copied, so the name
  // keeps its terminating null. Longer names are cut.
  if (face) {
    const std::size_t n = std::min<std::size_t>(std::wcslen(face), LF_FACESIZE - 1);
    std::copy(face, face + n, lf.lfFaceName);
  }
  return CreateFontIndirectW(&lf);
}

// A negative length is raised to 0 and draws nothing; it does not mean a null-terminated text as
// it does in DrawTextW.
BOOL TextOutW(HDC h, int x, int y, LPCWSTR text, int length) {
  DcObject* dc = FindDc(h);
  if (!dc || (!text && length > 0)) return FALSE;
  return DrawAtReference(dc, x, y, TextOf(text, std::max(length, 0)), nullptr, nullptr);
}

BOOL ExtTextOutW(HDC h, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT*) {
  DcObject* dc = FindDc(h);
  if (!dc) return FALSE;
  // The rectangle counts only for the options that ask for it. With ETO_OPAQUE and a null text the
  // call is a plain fill of the rectangle in the background colour.
  const RECT* opaque = (options & ETO_OPAQUE) ? rect : nullptr;
  const RECT* clip = (options & ETO_CLIPPED) ? rect : nullptr;
  return DrawAtReference(dc, x, y, TextOf(text, text ? static_cast<int>(length) : 0), opaque, clip);
}

// Lays the text out with LayoutText, then either measures it (DT_CALCRECT) or draws the lines one
// below the other. The work is done on a bounded copy of the caller's rectangle.
int DrawTextW(HDC h, LPCWSTR text, int length, RECT* area, UINT format) {
  DcObject* dc = FindDc(h);
  if (!dc || !text || !area) return 0;
  RECT bounded = BoundedRect(*area);
  RECT* rect = &bounded;
  // Measuring writes the rectangle back; drawing leaves it as it was.
  struct WriteBack {
    RECT* from;
    RECT* to;
    bool on;
    ~WriteBack() {
      if (on) *to = *from;
    }
  } writeBack{rect, area, (format & DT_CALCRECT) != 0};
  const std::wstring_view s = TextOf(text, length);
  const FontFace& face = FaceOf(dc->state.font);
  const int lineHeight = face.Metrics().height;
  // An empty text has no height. When measuring, the rectangle collapses onto its top left corner,
  // and writeBack hands that to the caller on return.
  if (s.empty()) {
    if (format & DT_CALCRECT) rect->right = rect->left, rect->bottom = rect->top;
    return 0;
  }
  const bool single = (format & DT_SINGLELINE) != 0;
  const int width = rect->right - rect->left;
  // An edit control shows no partially visible last line.
  const int maxLines = (format & DT_EDITCONTROL) && !single && !(format & DT_CALCRECT)
                           ? std::max(0, (rect->bottom - rect->top) / std::max(1, lineHeight))
                           : -1;
  // For an edit control, a rectangle 50 high with lines of 16 gives a maxLines of 50 / 16 = 3. A
  // value of -1 means no limit.
  const std::vector<TextLine> lines = LayoutText(s, format, width, face, maxLines);
  int widest = 0;
  for (const TextLine& l : lines) widest = std::max(widest, l.width);
  const int total = static_cast<int>(lines.size()) * lineHeight;
  // Measuring returns before a canvas is made. The right edge follows the widest line, so the
  // rectangle may grow or shrink.
  if (format & DT_CALCRECT) {
    rect->right = rect->left + widest;
    rect->bottom = rect->top + (single ? lineHeight : total);
    return single ? lineHeight : total;
  }
  int top = rect->top;
  // Vertical alignment works only for DT_SINGLELINE, and DT_VCENTER wins over DT_BOTTOM. In a
  // rectangle from 10 to 50 with a line height of 16, the centred top is 10 + 24 / 2 = 22 and the
  // bottom-aligned top is 34.
  const bool vertical = single && (format & (DT_VCENTER | DT_BOTTOM));
  if (single && (format & DT_VCENTER)) top = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
  else if (single && (format & DT_BOTTOM)) top = rect->bottom - lineHeight;
  Canvas c(dc);
  if (c.Ok()) {
    if (!(format & DT_NOCLIP)) {
      cairo_rectangle(c.cr(), rect->left, rect->top, width, rect->bottom - rect->top);
      cairo_clip(c.cr());
    }
    const bool opaque = dc->state.bkMode == OPAQUE;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const TextLine& line = lines[i];
      int x = rect->left;
      // Each line is aligned by its own width: a line of 60 in a rectangle 100 wide starts 20 in
      // when centred and 40 in when right-aligned.
      if (format & DT_CENTER) x = rect->left + (width - line.width) / 2;
      else if (format & DT_RIGHT) x = rect->right - line.width;
      DrawLine(c, face, line, x, top + static_cast<int>(i) * lineHeight, opaque);
    }
  }
  // For vertically aligned text the result runs from the rectangle's top to the line's bottom: 22
  // + 16 - 10 = 28 in the centred case above.
  return vertical ? top + lineHeight - rect->top : total;
}

BOOL GetTextExtentPoint32W(HDC h, LPCWSTR text, int length, SIZE* size) {
  DcObject* dc = FindDc(h);
  if (!dc || !size || length < 0 || (!text && length > 0)) return FALSE;
  const FontFace& face = FaceOf(dc->state.font);
  size->cx = face.Width(std::wstring(TextOf(text, length)));
  // The height is that of the font, so an empty text still reports a full line height.
  size->cy = face.Metrics().height;
  return TRUE;
}

BOOL GetTextExtentExPointW(HDC h, LPCWSTR text, int length, int maxExtent, int* fit, int* dx, SIZE* size) {
  DcObject* dc = FindDc(h);
  if (!dc || length < 0 || (!text && length > 0)) return FALSE;
  const FontFace& face = FaceOf(dc->state.font);
  // The offsets have one entry more than the text: x[i] is where character i starts, and the last
  // entry is the whole width. With offsets 0, 7, 14, 21 and a maxExtent of 15, fit becomes 2.
  const std::vector<int> x = face.Offsets(std::wstring(TextOf(text, length)));
  if (fit) {
    int n = 0;
    while (n < length && x[static_cast<std::size_t>(n) + 1] <= maxExtent) ++n;
    *fit = n;
  }
  // dx receives the running widths of the whole text, also past the characters that fit, so it
  // needs room for length entries.
  if (dx)
    for (int i = 0; i < length; ++i) dx[i] = x[static_cast<std::size_t>(i) + 1];
  if (size) *size = SIZE{x.back(), face.Metrics().height};
  return TRUE;
}

BOOL GetTextMetricsW(HDC h, TEXTMETRICW* tm) {
  DcObject* dc = FindDc(h);
  if (!dc || !tm) return FALSE;
  // The default font is chosen here as well as in FaceOf, because the description in logFont is
  // needed too and FaceOf returns only the face.
  FontObject* font = dc->state.font ? dc->state.font : DefaultFont();
  const FaceMetrics& m = FaceOf(font).Metrics();
  const LOGFONTW& lf = font->logFont;
  *tm = TEXTMETRICW{};
  tm->tmHeight = m.height;
  tm->tmAscent = m.ascent;
  tm->tmDescent = m.descent;
  tm->tmInternalLeading = m.internalLeading;
  tm->tmAveCharWidth = m.aveCharWidth;
  tm->tmMaxCharWidth = m.maxCharWidth;
  // A weight of 0 in the description means no preference and is reported as normal.
  tm->tmWeight = lf.lfWeight ? lf.lfWeight : FW_NORMAL;
  tm->tmDigitizedAspectX = tm->tmDigitizedAspectY = 96;
  tm->tmFirstChar = 0x20;
  tm->tmLastChar = 0xFFFF;
  tm->tmDefaultChar = 0x1F;
  tm->tmBreakChar = 0x20;
  tm->tmItalic = lf.lfItalic;
  tm->tmUnderlined = lf.lfUnderline;
  tm->tmStruckOut = lf.lfStrikeOut;
  tm->tmPitchAndFamily = static_cast<BYTE>((lf.lfPitchAndFamily & 0xF0) | 0x06);  // vector, TrueType
  tm->tmCharSet = lf.lfCharSet;
  return TRUE;
}

int GetTextFaceW(HDC h, int size, LPWSTR face) {
  DcObject* dc = FindDc(h);
  if (!dc) return 0;
  FontObject* font = dc->state.font ? dc->state.font : DefaultFont();
  const std::wstring name = FaceOf(font).Family();
  // Without a buffer the result is the size needed, the terminating null included. With one, the
  // name is cut to fit and the result counts what was written: a name of 6 characters needs 7, and
  // a buffer of 4 receives 3 and a null and returns 4.
  if (!face) return static_cast<int>(name.size()) + 1;
  if (size <= 0) return 0;
  const std::size_t n = std::min<std::size_t>(name.size(), static_cast<std::size_t>(size - 1));
  std::copy(name.begin(), name.begin() + static_cast<std::ptrdiff_t>(n), face);
  face[n] = L'\0';
  return static_cast<int>(n) + 1;
}
