/*
 * Supplies the plain value types that the GDI+ classes exchange: status codes, drawing options,
 * points, sizes, rectangles, colours and the affine matrix. The geometry types carry no
 * validation, so negative sizes are stored as given and count as empty areas. Color packs four
 * bytes into one integer with straight alpha, while image surfaces hold premultiplied pixels and
 * convert on access. Matrix keeps six floats, and its translate, scale and rotate calls all end in
 * Multiply.
 */
#pragma once
// Types, enumerations and constants of the GDI+ API subset the system draws with (namespace
// Gdiplus). Values are those of the original platform.
#include "platform/gdi/GdiTypes.h"

// Pixel formats are global names, as on the original platform, and also reachable as Gdiplus::.
using PixelFormat = INT;
constexpr PixelFormat PixelFormatDontCare = 0;
// The second lowest byte of a format holds its bits per pixel: 0x18 is 24 here and 0x20 is 32 in
// the formats below.
constexpr PixelFormat PixelFormat24bppRGB = 0x00021808;
constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

namespace Gdiplus {

using REAL = float;
using ARGB = DWORD;
using ::PixelFormat;
using ::PixelFormat24bppRGB;
using ::PixelFormat32bppARGB;
using ::PixelFormat32bppPARGB;
using ::PixelFormat32bppRGB;
using ::PixelFormatDontCare;

// Ok must stay 0 and distinct from the failures: Image::SetStatus stores only other values, so a
// later success does not erase an earlier error.
enum Status {
  Ok = 0,
  GenericError = 1,
  InvalidParameter = 2,
  OutOfMemory = 3,
  ObjectBusy = 4,
  InsufficientBuffer = 5,
  NotImplemented = 6,
  Win32Error = 7,
  WrongState = 8,
  Aborted = 9,
  FileNotFound = 10,
  ValueOverflow = 11,
  AccessDenied = 12,
  UnknownImageFormat = 13,
  FontFamilyNotFound = 14,
  FontStyleNotFound = 15,
  NotTrueTypeFont = 16,
  UnsupportedGdiplusVersion = 17,
  GdiplusNotInitialized = 18,
  PropertyNotFound = 19,
  PropertyNotSupported = 20,
};

enum Unit { UnitWorld = 0, UnitDisplay = 1, UnitPixel = 2, UnitPoint = 3, UnitInch = 4, UnitDocument = 5, UnitMillimeter = 6 };
enum SmoothingMode {
  SmoothingModeInvalid = -1,
  SmoothingModeDefault = 0,
  SmoothingModeHighSpeed = 1,
  SmoothingModeHighQuality = 2,
  SmoothingModeNone = 3,
  SmoothingModeAntiAlias = 4,
  // This shares the value 4 with SmoothingModeAntiAlias, so a switch cannot list both as cases.
  SmoothingModeAntiAlias8x4 = SmoothingModeAntiAlias,
  SmoothingModeAntiAlias8x8 = 5,
};
enum InterpolationMode {
  InterpolationModeInvalid = -1,
  InterpolationModeDefault = 0,
  InterpolationModeLowQuality = 1,
  InterpolationModeHighQuality = 2,
  InterpolationModeBilinear = 3,
  InterpolationModeBicubic = 4,
  InterpolationModeNearestNeighbor = 5,
  InterpolationModeHighQualityBilinear = 6,
  InterpolationModeHighQualityBicubic = 7,
};
enum PixelOffsetMode {
  PixelOffsetModeInvalid = -1,
  PixelOffsetModeDefault = 0,
  PixelOffsetModeHighSpeed = 1,
  PixelOffsetModeHighQuality = 2,
  PixelOffsetModeNone = 3,
  PixelOffsetModeHalf = 4,
};
enum TextRenderingHint {
  TextRenderingHintSystemDefault = 0,
  TextRenderingHintSingleBitPerPixelGridFit = 1,
  TextRenderingHintSingleBitPerPixel = 2,
  TextRenderingHintAntiAliasGridFit = 3,
  TextRenderingHintAntiAlias = 4,
  TextRenderingHintClearTypeGridFit = 5,
};
enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };
enum CompositingQuality {
  CompositingQualityInvalid = -1,
  CompositingQualityDefault = 0,
  CompositingQualityHighSpeed = 1,
  CompositingQualityHighQuality = 2,
  CompositingQualityGammaCorrected = 3,
  CompositingQualityAssumeLinear = 4,
};
enum WrapMode { WrapModeTile = 0, WrapModeTileFlipX = 1, WrapModeTileFlipY = 2, WrapModeTileFlipXY = 3, WrapModeClamp = 4 };
// Prepend applies the new transform before the existing one, and append applies it after.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
// These are bits to combine: BoldItalic is 1 | 2 = 3. Test a style with a mask, as
// GraphicsPath::AddString does, and not by equality.
enum FontStyle {
  FontStyleRegular = 0,
  FontStyleBold = 1,
  FontStyleItalic = 2,
  FontStyleBoldItalic = 3,
  FontStyleUnderline = 4,
  FontStyleStrikeout = 8,
};
enum StringAlignment { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };
enum StringTrimming {
  StringTrimmingNone = 0,
  StringTrimmingCharacter = 1,
  StringTrimmingWord = 2,
  StringTrimmingEllipsisCharacter = 3,
  StringTrimmingEllipsisWord = 4,
  StringTrimmingEllipsisPath = 5,
};
// Each flag is a separate bit, so several can be set in one value.
enum StringFormatFlags {
  StringFormatFlagsDirectionRightToLeft = 0x0001,
  StringFormatFlagsDirectionVertical = 0x0002,
  StringFormatFlagsNoFitBlackBox = 0x0004,
  StringFormatFlagsDisplayFormatControl = 0x0020,
  StringFormatFlagsNoFontFallback = 0x0400,
  StringFormatFlagsMeasureTrailingSpaces = 0x0800,
  StringFormatFlagsNoWrap = 0x1000,
  StringFormatFlagsLineLimit = 0x2000,
  StringFormatFlagsNoClip = 0x4000,
};
enum CombineMode {
  CombineModeReplace = 0,
  CombineModeIntersect = 1,
  CombineModeUnion = 2,
  CombineModeXor = 3,
  CombineModeExclude = 4,
  CombineModeComplement = 5,
};
// Alternate fills by the even-odd rule and winding by the non-zero rule. The numbers are one lower
// than ALTERNATE and WINDING of GDI, so the two sets cannot be cast into each other.
enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };
enum DashStyle { DashStyleSolid = 0, DashStyleDash = 1, DashStyleDot = 2, DashStyleDashDot = 3, DashStyleDashDotDot = 4 };
enum LineCap { LineCapFlat = 0, LineCapSquare = 1, LineCapRound = 2, LineCapTriangle = 3 };
enum LineJoin { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2 };
enum PenAlignment { PenAlignmentCenter = 0, PenAlignmentInset = 1 };

struct Point {
  Point() : X(0), Y(0) {}
  Point(INT x, INT y) : X(x), Y(y) {}
  INT X, Y;
};
struct PointF {
  PointF() : X(0), Y(0) {}
  PointF(REAL x, REAL y) : X(x), Y(y) {}
  REAL X, Y;
};
struct Size {
  Size() : Width(0), Height(0) {}
  Size(INT w, INT h) : Width(w), Height(h) {}
  INT Width, Height;
};
struct SizeF {
  SizeF() : Width(0), Height(0) {}
  SizeF(REAL w, REAL h) : Width(w), Height(h) {}
  REAL Width, Height;
};
// Stored as position and size, with the right and bottom edges outside the area: Rect(10, 0, 5, 1)
// has GetRight() 15 and contains x from 10 to 14.
struct Rect {
  Rect() : X(0), Y(0), Width(0), Height(0) {}
  Rect(INT x, INT y, INT w, INT h) : X(x), Y(y), Width(w), Height(h) {}
  INT GetLeft() const { return X; }
  INT GetTop() const { return Y; }
  INT GetRight() const { return X + Width; }
  INT GetBottom() const { return Y + Height; }
  // A negative size counts as empty, and Contains is then false for every point.
  BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  BOOL Contains(INT x, INT y) const { return x >= X && x < X + Width && y >= Y && y < Y + Height; }
  void Offset(INT dx, INT dy) { X += dx, Y += dy; }
  // The size grows by twice the amount because both sides move: Rect(10, 10, 20, 20) inflated by
  // (2, 3) becomes (8, 7, 24, 26). Negative amounts shrink it.
  void Inflate(INT dx, INT dy) { X -= dx, Y -= dy, Width += 2 * dx, Height += 2 * dy; }
  INT X, Y, Width, Height;
};
struct RectF {
  RectF() : X(0), Y(0), Width(0), Height(0) {}
  RectF(REAL x, REAL y, REAL w, REAL h) : X(x), Y(y), Width(w), Height(h) {}
  RectF(const PointF& p, const SizeF& s) : X(p.X), Y(p.Y), Width(s.Width), Height(s.Height) {}
  REAL GetLeft() const { return X; }
  REAL GetTop() const { return Y; }
  REAL GetRight() const { return X + Width; }
  REAL GetBottom() const { return Y + Height; }
  // Uses the same test as Rect, so a zero or negative width or height is empty.
  BOOL IsEmptyArea() const { return Width <= 0 || Height <= 0; }
  void Offset(REAL dx, REAL dy) { X += dx, Y += dy; }
  REAL X, Y, Width, Height;
};

// Holds 0xAARRGGBB with channels not multiplied by alpha. Code that writes to a surface must
// premultiply first, as Bitmap::SetPixel does.
class Color {
 public:
  enum : ARGB {
    Black = 0xFF000000,
    White = 0xFFFFFFFF,
    // White with alpha 0. Premultiplied, it becomes 0, so the white is lost once it is stored in a
    // bitmap.
    Transparent = 0x00FFFFFF,
    Red = 0xFFFF0000,
    Green = 0xFF008000,
    Blue = 0xFF0000FF,
    Gray = 0xFF808080,
  };
  // A default colour is opaque black, not transparent.
  Color() : argb_(Black) {}
  Color(BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(255, r, g, b)) {}
  Color(BYTE a, BYTE r, BYTE g, BYTE b) : argb_(MakeARGB(a, r, g, b)) {}
  // Not explicit, so an ARGB number or a constant such as Color::Red can be passed where a Color
  // is expected.
  Color(ARGB argb) : argb_(argb) {}
  BYTE GetA() const { return static_cast<BYTE>(argb_ >> 24); }
  // The cast keeps the low eight bits after the shift, so no mask is needed.
  BYTE GetR() const { return static_cast<BYTE>(argb_ >> 16); }
  BYTE GetG() const { return static_cast<BYTE>(argb_ >> 8); }
  BYTE GetB() const { return static_cast<BYTE>(argb_); }
  BYTE GetAlpha() const { return GetA(); }
  BYTE GetRed() const { return GetR(); }
  BYTE GetGreen() const { return GetG(); }
  BYTE GetBlue() const { return GetB(); }
  ARGB GetValue() const { return argb_; }
  void SetValue(ARGB argb) { argb_ = argb; }
  // COLORREF keeps red in its lowest byte, the reverse of ARGB, so the channels are moved one by
  // one. It has no alpha, and the result is opaque.
  void SetFromCOLORREF(COLORREF c) { argb_ = MakeARGB(255, GetRValue(c), GetGValue(c), GetBValue(c)); }
  // Alpha is dropped, so a translucent colour does not survive a trip through COLORREF and back.
  COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }
  static ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b) {
    // The bytes are widened before shifting; a plain BYTE would be promoted to int, and a shift by
    // 24 could reach its sign bit.
    return (static_cast<ARGB>(a) << 24) | (static_cast<ARGB>(r) << 16) | (static_cast<ARGB>(g) << 8) | b;
  }

 private:
  ARGB argb_;
};

// A 2-D affine transform: x' = m11 x + m21 y + dx, y' = m12 x + m22 y + dy.
class Matrix {
 public:
  // The initializers of m_ make a default matrix the identity, which Reset relies on.
  Matrix() = default;
  Matrix(REAL m11, REAL m12, REAL m21, REAL m22, REAL dx, REAL dy) : m_{m11, m12, m21, m22, dx, dy} {}
  // With the default order, the call made last acts on points first.
  Status Translate(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
  Status Scale(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
  // Degrees, clockwise on screen (y grows downwards).
  Status Rotate(REAL angle, MatrixOrder order = MatrixOrderPrepend);
  Status Multiply(const Matrix* other, MatrixOrder order = MatrixOrderPrepend);
  Status Reset();
  // The caller must provide room for six values, in the order of m_.
  Status GetElements(REAL* out) const;
  BOOL IsIdentity() const;
  // Points are overwritten in place.
  Status TransformPoints(PointF* points, INT count = 1) const;
  // The caller owns the new matrix and must delete it.
  Matrix* Clone() const { return new Matrix(*this); }

 private:
  // The order is m11, m12, m21, m22, dx, dy, so the last two are the translation. Product and
  // TransformPoints depend on it.
  REAL m_[6] = {1, 0, 0, 1, 0, 0};
};

class ImageAttributes;

struct GdiplusStartupInput {
  // GdiplusStartup checks only that the structure is present and reads none of these fields.
  UINT GdiplusVersion = 1;
  void* DebugEventCallback = nullptr;
  BOOL SuppressBackgroundThread = FALSE;
  BOOL SuppressExternalCodecs = FALSE;
};
// Nothing needs starting: these succeed and exist so start-up code reads as written.
Status GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
void GdiplusShutdown(ULONG_PTR token);

}  // namespace Gdiplus
