/*
 * Wraps a device context handle so that drawing, state changes and queries become methods that
 * forward to the GDI function on m_hDC. Overloads taking POINT, RECT or CStringW unpack their
 * argument and end in the same GDI calls. Setters hand back what GDI returns, usually the previous
 * value, which the caller can use to restore the state. Failures are reported through return
 * values, not exceptions.
 */
#pragma once
// CDC, the MFC device-context class. A CDC that made its DC (CreateCompatibleDC, CreateDC) or had
// one attached deletes it when destroyed; FromHandle gives a temporary wrapper that owns nothing.
// Window and paint DCs (CClientDC, CPaintDC, CWindowDC) derive from it in the window layer.
#include "platform/base/CString.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/gdi/Gdi.h"

class CDC {
 public:
  CDC() = default;
  virtual ~CDC();
  // Copying is barred because two objects holding one DC would both delete it.
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;

  // Public, so it can be assigned directly, but that skips Attach's checks; the destructor deletes
  // whatever DC is here unless the object is a temporary wrapper.
  HDC m_hDC = nullptr;
  // Attach, Detach and FromHandle keep this equal to m_hDC. The methods of this class draw and
  // query through m_hDC alone.
  HDC m_hAttribDC = nullptr;

  HDC GetSafeHdc() const { return m_hDC; }
  operator HDC() const { return m_hDC; }
  BOOL Attach(HDC dc);
  // Gives the DC up without deleting it; the caller then has to dispose of it.
  HDC Detach();
  // Repeated calls for one handle on the same thread return the same wrapper; a null handle gives
  // null.
  static CDC* FromHandle(HDC dc);

  // A null dc asks for a memory DC compatible with the screen.
  BOOL CreateCompatibleDC(CDC* dc);
  BOOL CreateDC(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* initData);
  // Deletes the DC this object holds.
  virtual BOOL DeleteDC();
  // The returned level is what RestoreDC takes. RestoreDC also accepts a negative number counted
  // back from the present state, so -1 undoes the latest save.
  int SaveDC() { return ::SaveDC(m_hDC); }
  BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
  int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }

  // Selection returns the previous object as a temporary wrapper (null on failure).
  CPen* SelectObject(CPen* pen);
  CBrush* SelectObject(CBrush* brush);
  CFont* SelectObject(CFont* font);
  CBitmap* SelectObject(CBitmap* bitmap);
  CGdiObject* SelectObject(CGdiObject* object);
  // Works on plain handles and creates no wrapper, so the result is the previous handle itself.
  HGDIOBJ SelectObject(HGDIOBJ object) { return ::SelectObject(m_hDC, object); }
  // Selects a copy of the region as clip region; returns the region's complexity or ERROR.
  int SelectObject(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr); }
  CGdiObject* SelectStockObject(int index);
  // The getters for current objects return temporary wrappers, so destroying or emptying one
  // leaves the selected object alive.
  CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
  CBrush* GetCurrentBrush() const { return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
  CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
  CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }

  COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
  COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
  COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
  COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
  int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
  int GetBkMode() const { return ::GetBkMode(m_hDC); }
  int SetROP2(int mode) { return ::SetROP2(m_hDC, mode); }
  // The mode matters to StretchBlt: HALFTONE makes it filter SRCCOPY between colour DCs when all
  // extents are positive and the sizes differ.
  int SetStretchBltMode(int mode) { return ::SetStretchBltMode(m_hDC, mode); }
  int GetStretchBltMode() const { return ::GetStretchBltMode(m_hDC); }
  UINT SetTextAlign(UINT align) { return ::SetTextAlign(m_hDC, align); }
  int SetPolyFillMode(int mode) { return ::SetPolyFillMode(m_hDC, mode); }
  int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(POINT p) { return SetViewportOrg(p.x, p.y); }
  CPoint GetViewportOrg() const;
  CPoint OffsetViewportOrg(int dx, int dy);
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(POINT p) { return SetWindowOrg(p.x, p.y); }
  CPoint GetWindowOrg() const;
  CPoint SetBrushOrg(int x, int y);
  CPoint SetBrushOrg(POINT p) { return SetBrushOrg(p.x, p.y); }
  void LPtoDP(POINT* points, int count = 1) const { ::LPtoDP(m_hDC, points, count); }
  // A RECT is four LONGs laid out as two POINTs, so the top-left and bottom-right corners are
  // converted in place. A mapping that flips an axis can leave left greater than right.
  void LPtoDP(RECT* rect) const { LPtoDP(reinterpret_cast<POINT*>(rect), 2); }
  void DPtoLP(POINT* points, int count = 1) const { ::DPtoLP(m_hDC, points, count); }
  void DPtoLP(RECT* rect) const { DPtoLP(reinterpret_cast<POINT*>(rect), 2); }

  // A null src passes a null handle, which suits raster operations that read no source, such as
  // PATCOPY.
  BOOL BitBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, DWORD rop) {
    return ::BitBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, rop);
  }
  // Without filtering, destination column u reads source column u * sw / w: widening 2 columns to
  // 4 reads 0, 0, 1, 1. Extents of opposite sign mirror the image. A negative extent runs back
  // from its start, so sx 9 with sw -2 covers columns 8 and 9. A zero source extent fails if the
  // operation reads the source.
  BOOL StretchBlt(int x, int y, int w, int h, CDC* src, int sx, int sy, int sw, int sh, DWORD rop) {
    return ::StretchBlt(m_hDC, x, y, w, h, src ? src->m_hDC : nullptr, sx, sy, sw, sh, rop);
  }
  // Combines the selected brush with the destination; an operation that needs a source returns
  // FALSE.
  BOOL PatBlt(int x, int y, int w, int h, DWORD rop) { return ::PatBlt(m_hDC, x, y, w, h, rop); }
  COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
  COLORREF GetPixel(POINT p) const { return ::GetPixel(m_hDC, p.x, p.y); }
  COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
  COLORREF SetPixel(POINT p, COLORREF c) { return ::SetPixel(m_hDC, p.x, p.y, c); }

  // The right and bottom edges are excluded: a rectangle of 0, 0, 10, 5 fills 10 by 5 pixels.
  void FillRect(const RECT* rect, CBrush* brush) { ::FillRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  // Fills with a colour; as in MFC this leaves the colour as the DC's background colour.
  void FillSolidRect(const RECT* rect, COLORREF color);
  void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
  void FrameRect(const RECT* rect, CBrush* brush) { ::FrameRect(m_hDC, rect, brush ? static_cast<HBRUSH>(*brush) : nullptr); }
  // Inverting the same rectangle twice restores the pixels.
  void InvertRect(const RECT* rect) { ::InvertRect(m_hDC, rect); }
  // A one-pixel frame: top and left edges in the first colour, bottom and right in the second.
  void Draw3dRect(const RECT* rect, COLORREF topLeft, COLORREF bottomRight);
  void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
  // Drawn by XOR, so a second call with the same rectangle removes the focus frame.
  void DrawFocusRect(const RECT* rect) { ::DrawFocusRect(m_hDC, rect); }
  // The shared 8 x 8 checker brush (alternate pixels in the text and background colours) that
  // drag frames are inverted with; it lives as long as the process.
  static CBrush* GetHalftoneBrush();
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(POINT p) { return MoveTo(p.x, p.y); }
  // Draws from the current position with the selected pen, leaves out the end point, and moves the
  // position there.
  BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
  BOOL LineTo(POINT p) { return ::LineTo(m_hDC, p.x, p.y); }
  BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
  BOOL Rectangle(const RECT* r) { return ::Rectangle(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
  BOOL Ellipse(const RECT* r) { return ::Ellipse(m_hDC, r->left, r->top, r->right, r->bottom); }
  BOOL RoundRect(int l, int t, int r, int b, int w, int h) { return ::RoundRect(m_hDC, l, t, r, b, w, h); }
  BOOL RoundRect(const RECT* r, POINT corner) { return ::RoundRect(m_hDC, r->left, r->top, r->right, r->bottom, corner.x, corner.y); }
  // Closes the figure and fills it with the selected brush; Polyline does neither.
  BOOL Polygon(const POINT* points, int count) { return ::Polygon(m_hDC, points, count); }
  BOOL Polyline(const POINT* points, int count) { return ::Polyline(m_hDC, points, count); }
  // Region and brush are both dereferenced, so neither may be null, unlike the brush of FillRect.
  BOOL FillRgn(CRgn* rgn, CBrush* brush) { return ::FillRgn(m_hDC, *rgn, *brush); }
  BOOL FrameRgn(CRgn* rgn, CBrush* brush, int w, int h) { return ::FrameRgn(m_hDC, *rgn, *brush, w, h); }
  BOOL PaintRgn(CRgn* rgn) { return ::PaintRgn(m_hDC, *rgn); }
  BOOL InvertRgn(CRgn* rgn) { return ::InvertRgn(m_hDC, *rgn); }

  // A null region removes the clip region, so drawing is no longer limited by it.
  int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr); }
  int SelectClipRgn(CRgn* rgn, int mode) { return ::ExtSelectClipRgn(m_hDC, rgn ? static_cast<HRGN>(*rgn) : nullptr, mode); }
  // This can only shrink the clip area; save the DC first if the wider area is needed again.
  int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
  int IntersectClipRect(const RECT* r) { return ::IntersectClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
  int ExcludeClipRect(const RECT* r) { return ::ExcludeClipRect(m_hDC, r->left, r->top, r->right, r->bottom); }
  int GetClipBox(RECT* box) const { return ::GetClipBox(m_hDC, box); }
  BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
  BOOL RectVisible(const RECT* r) const { return ::RectVisible(m_hDC, r); }

  // The string's stored length is passed, so no terminator is searched for. With DT_CALCRECT the
  // call measures, updating rect instead of drawing.
  int DrawText(const CStringW& text, RECT* rect, UINT format) {
    return ::DrawTextW(m_hDC, text.GetString(), text.GetLength(), rect, format);
  }
  int DrawText(LPCWSTR text, int length, RECT* rect, UINT format) { return ::DrawTextW(m_hDC, text, length, rect, format); }
  BOOL TextOut(int x, int y, const CStringW& text) { return ::TextOutW(m_hDC, x, y, text.GetString(), text.GetLength()); }
  BOOL TextOut(int x, int y, LPCWSTR text, int length) { return ::TextOutW(m_hDC, x, y, text, length); }
  // dx gives the advance for each character; null uses the font's own spacing.
  BOOL ExtTextOut(int x, int y, UINT options, const RECT* rect, const CStringW& text, const INT* dx) {
    return ::ExtTextOutW(m_hDC, x, y, options, rect, text.GetString(), static_cast<UINT>(text.GetLength()), dx);
  }
  CSize GetTextExtent(const CStringW& text) const { return GetTextExtent(text.GetString(), text.GetLength()); }
  CSize GetTextExtent(LPCWSTR text, int length) const;
  CSize GetOutputTextExtent(const CStringW& text) const { return GetTextExtent(text); }
  BOOL GetTextMetrics(TEXTMETRICW* tm) const { return ::GetTextMetricsW(m_hDC, tm); }
  int GetTextFace(int size, LPWSTR face) const { return ::GetTextFaceW(m_hDC, size, face); }

 private:
  // Set by FromHandle alone; it makes the destructor and DeleteDC leave the DC undeleted.
  bool m_bTemporary = false;
};
