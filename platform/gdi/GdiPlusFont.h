/*
 * Describes text for the drawing code: a family name, a font made from a name, family or Windows
 * font description, and the options for laying a string out. A Font holds a shared face beside the
 * size, style and unit it reports. Drawing and measuring in Graphics take that face through Face()
 * and pass the StringFormat on to the layout. Failed construction shows in GetLastStatus rather
 * than as an exception, so callers test it before use.
 */
#pragma once
// GDI+ fonts and string formats. Sizes are em sizes in the font's unit (pixels for UnitPixel,
// points at 96 dots per inch for UnitPoint).
#include <memory>
#include <string>

#include "platform/gdi/GdiPlusTypes.h"

namespace platform::gdi {
class FontFace;
}

namespace Gdiplus {

class FontCollection;
class Graphics;

class FontFamily {
 public:
  FontFamily() = default;
  explicit FontFamily(const WCHAR* name, const FontCollection* collection = nullptr);
  // The buffer must hold LF_FACESIZE characters; the array size in a parameter is not checked by
  // the compiler.
  Status GetFamilyName(WCHAR name[LF_FACESIZE], WCHAR language = 0) const;
  // Every name is available: unknown faces fall back to the system's default face.
  BOOL IsAvailable() const { return !name_.empty(); }
  Status GetLastStatus() const { return name_.empty() ? InvalidParameter : Ok; }
  // The caller owns the returned object and must delete it.
  FontFamily* Clone() const { return new FontFamily(name_.c_str()); }
  const std::wstring& Name() const { return name_; }

 private:
  std::wstring name_;
};

class Font {
 public:
  // With the default unit an em size of 12 means 12 points, which is 12 * 96 / 72 = 16 pixels.
  Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint,
       const FontCollection* collection = nullptr);
  Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
  Font(HDC dc, HFONT font);
  Font(HDC dc, const LOGFONTW* logFont);
  explicit Font(HDC dc);
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;
  ~Font();

  Font* Clone() const;
  REAL GetSize() const { return size_; }
  INT GetStyle() const { return style_; }
  Unit GetUnit() const { return unit_; }
  // The line spacing in pixels.
  REAL GetHeight(const Graphics* graphics) const;
  REAL GetHeight(REAL dpi) const;
  Status GetFamily(FontFamily* family) const;
  Status GetLogFontW(const Graphics* graphics, LOGFONTW* logFont) const;
  BOOL IsAvailable() const { return face_ != nullptr; }
  Status GetLastStatus() const { return face_ ? Ok : InvalidParameter; }

  // Platform use: the face text is laid out and drawn in.
  const platform::gdi::FontFace* Face() const { return face_.get(); }

 private:
  Font() = default;
  void FromLogFont(const LOGFONTW& lf);
  // Null means the font is unusable: GetLastStatus then gives InvalidParameter, and Graphics
  // refuses to draw or measure with it.
  std::shared_ptr<platform::gdi::FontFace> face_;
  std::wstring family_;
  REAL size_ = 0;
  INT style_ = FontStyleRegular;
  Unit unit_ = UnitPixel;
};

class StringFormat {
 public:
  explicit StringFormat(INT flags = 0, WORD language = 0) : flags_(flags) {}
  // A null pointer is accepted and leaves the member defaults: no flags, near alignment both ways,
  // trimming by character.
  StringFormat(const StringFormat* other) { if (other) *this = *other; }
  // The shared formats are const; take a Clone to change one.
  static const StringFormat* GenericDefault();
  static const StringFormat* GenericTypographic();
  StringFormat* Clone() const { return new StringFormat(*this); }

  // Replaces the whole set of flags. To add one, combine it with GetFormatFlags() first.
  Status SetFormatFlags(INT flags) { flags_ = flags; return Ok; }
  INT GetFormatFlags() const { return flags_; }
  Status SetAlignment(StringAlignment a) { align_ = a; return Ok; }
  StringAlignment GetAlignment() const { return align_; }
  Status SetLineAlignment(StringAlignment a) { lineAlign_ = a; return Ok; }
  StringAlignment GetLineAlignment() const { return lineAlign_; }
  Status SetTrimming(StringTrimming t) { trimming_ = t; return Ok; }
  StringTrimming GetTrimming() const { return trimming_; }
  Status GetLastStatus() const { return Ok; }

 private:
  INT flags_ = 0;
  StringAlignment align_ = StringAlignmentNear;
  StringAlignment lineAlign_ = StringAlignmentNear;
  StringTrimming trimming_ = StringTrimmingCharacter;
};

}  // namespace Gdiplus
