/*
 * Builds fonts from a family name and size, a LOGFONTW, a font handle or a DC, and converts them
 * back to LOGFONTW. Each route ends in a shared FontFace, which supplies the metrics, while the
 * family, size, style and unit are kept beside it. A font whose construction fails has no face:
 * its height is 0 and GetLogFontW refuses it.
 */
#include "platform/gdi/GdiPlusFont.h"

#include <algorithm>
#include <cmath>
#include <cwchar>

#include "platform/gdi/Font.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace Gdiplus {
namespace {

// Assumes 96 pixels per inch: 12 points become 16 pixels, and 300 document units become 96.
double ToPixels(REAL size, Unit unit) {
  switch (unit) {
    case UnitPoint: return size * 96.0 / 72.0;
    case UnitInch: return size * 96.0;
    case UnitDocument: return size * 96.0 / 300.0;
    case UnitMillimeter: return size * 96.0 / 25.4;
    default: return size;  // world, display and pixel units are pixels here
  }
}

}  // namespace

FontFamily::FontFamily(const WCHAR* name, const FontCollection*) : name_(name ? name : L"") {}

Status FontFamily::GetFamilyName(WCHAR name[LF_FACESIZE], WCHAR) const {
  if (!name) return InvalidParameter;
  // Longer names are cut to leave room for the terminator, so the caller's buffer must hold
  // LF_FACESIZE characters.
  const std::size_t n = std::min<std::size_t>(name_.size(), LF_FACESIZE - 1);
  std::copy_n(name_.begin(), n, name);
  name[n] = L'\0';
  return Ok;
}

Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const FontCollection*)
    : family_(familyName ? familyName : L""), size_(emSize), style_(style), unit_(unit) {
  // A zero or negative size leaves the font without a face.
  if (emSize <= 0) return;
  face_ = platform::gdi::FontFace::ForEmSize(family_, ToPixels(emSize, unit), (style & FontStyleBold) ? FW_BOLD : FW_NORMAL,
                                             (style & FontStyleItalic) != 0, (style & FontStyleUnderline) != 0,
                                             (style & FontStyleStrikeout) != 0);
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit)
    : Font(family ? family->Name().c_str() : nullptr, emSize, style, unit) {}

void Font::FromLogFont(const LOGFONTW& lf) {
  face_ = platform::gdi::FontFace::ForLogFont(lf);
  // The search stops at the end of the array, so a name that fills it without a terminator is
  // still read within bounds.
  family_.assign(lf.lfFaceName, std::find(lf.lfFaceName, lf.lfFaceName + LF_FACESIZE, L'\0'));
  // The size comes from the face just made, in pixels, so the unit must be UnitPixel whatever
  // lfHeight meant.
  size_ = static_cast<REAL>(face_->EmPixels());
  unit_ = UnitPixel;
  // Only weights from FW_BOLD up count as bold here: 600 gives no bold style, although the face
  // was requested with the full LOGFONTW.
  style_ = (lf.lfWeight >= FW_BOLD ? FontStyleBold : 0) | (lf.lfItalic ? FontStyleItalic : 0) |
           (lf.lfUnderline ? FontStyleUnderline : 0) | (lf.lfStrikeOut ? FontStyleStrikeout : 0);
}

Font::Font(HDC, HFONT font) {
  LOGFONTW lf{};
  // Any result other than the full structure size leaves the font without a face.
  if (::GetObjectW(font, sizeof(lf), &lf) == static_cast<int>(sizeof(lf))) FromLogFont(lf);
}

Font::Font(HDC, const LOGFONTW* logFont) {
  if (logFont) FromLogFont(*logFont);
}

Font::Font(HDC dc) : Font(dc, static_cast<HFONT>(::GetCurrentObject(dc, OBJ_FONT))) {}

Font::~Font() = default;

Font* Font::Clone() const {
  auto* copy = new Font();
  // Both fonts share one face; the caller owns the new Font.
  copy->face_ = face_;
  copy->family_ = family_;
  copy->size_ = size_;
  copy->style_ = style_;
  copy->unit_ = unit_;
  return copy;
}

REAL Font::GetHeight(const Graphics*) const { return face_ ? static_cast<REAL>(face_->Metrics().height) : 0; }

// The resolution is ignored. The cast selects the pointer overload, so this does not call itself.
REAL Font::GetHeight(REAL) const { return GetHeight(static_cast<const Graphics*>(nullptr)); }

Status Font::GetFamily(FontFamily* family) const {
  if (!family) return InvalidParameter;
  *family = FontFamily(family_.c_str());
  return Ok;
}

Status Font::GetLogFontW(const Graphics*, LOGFONTW* lf) const {
  if (!lf || !face_) return InvalidParameter;
  *lf = LOGFONTW{};
  // A negative height means em height rather than cell height; an em of 13.33 pixels is stored as
  // -13.
  lf->lfHeight = -static_cast<LONG>(std::lround(face_->EmPixels()));
  lf->lfWeight = (style_ & FontStyleBold) ? FW_BOLD : FW_NORMAL;
  lf->lfItalic = (style_ & FontStyleItalic) ? 1 : 0;
  lf->lfUnderline = (style_ & FontStyleUnderline) ? 1 : 0;
  lf->lfStrikeOut = (style_ & FontStyleStrikeout) ? 1 : 0;
  lf->lfCharSet = DEFAULT_CHARSET;
  const std::size_t n = std::min<std::size_t>(family_.size(), LF_FACESIZE - 1);
  // The structure was zeroed above and at most LF_FACESIZE - 1 characters are copied, so the name
  // stays terminated.
  std::copy_n(family_.begin(), n, lf->lfFaceName);
  return Ok;
}

const StringFormat* StringFormat::GenericDefault() {
  // Made on the first call and shared by every caller, who must not delete it.
  static const StringFormat format;
  return &format;
}

const StringFormat* StringFormat::GenericTypographic() {
  // The lambda allows trimming to be set before the shared object becomes const.
  static const StringFormat format = [] {
    StringFormat f(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    f.SetTrimming(StringTrimmingNone);
    return f;
  }();
  return &format;
}

}  // namespace Gdiplus
