#pragma once
// The GDI API over Cairo and Pango: device contexts, bitmaps, brushes, pens, fonts, regions,
// drawing, blits and text. Handles are validated: a stale or foreign handle makes a call fail as
// the original platform reports it (FALSE, 0, null or CLR_INVALID) instead of touching memory.
// A DC belongs to one thread at a time; creating and deleting objects is safe from any thread.
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/Geometry.h"

// Device contexts.
// A memory DC compatible with dc (dc may be null); it starts with a 1 x 1 monochrome bitmap.
HDC CreateCompatibleDC(HDC dc);
// An information DC for "DISPLAY": measures text, holds a 1 x 1 colour surface.
HDC CreateDCW(LPCWSTR driver, LPCWSTR device, LPCWSTR output, const void* initData);
// Deletes a DC made by this layer; the objects selected into it are deselected, not deleted.
BOOL DeleteDC(HDC dc);
// Pushes the DC's state; returns the new depth, 0 on failure. RestoreDC(dc, -1) pops one level,
// RestoreDC(dc, n) returns to the state saved as depth n.
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);
int GetDeviceCaps(HDC dc, int index);

// Objects. SelectObject returns the previously selected object of that kind (for a region: the
// clip-region result), or null / HGDI_ERROR on failure. A bitmap can be selected into one DC only.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Deleting an object that is selected into a DC defers the deletion until it is deselected.
// Stock objects are never deleted. Returns FALSE for an unknown handle.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);
DWORD GetObjectType(HGDIOBJ object);
// Fills a BITMAP, LOGFONTW, LOGBRUSH or LOGPEN; returns bytes written (the size needed when out is null).
int GetObjectW(HGDIOBJ object, int size, void* out);
#define GetObject GetObjectW

// DC attributes; each setter returns the previous value (CLR_INVALID or 0 on failure).
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetViewportOrgEx(HDC dc, POINT* out);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, POINT* old);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetWindowOrgEx(HDC dc, POINT* out);
BOOL SetBrushOrgEx(HDC dc, int x, int y, POINT* old);
BOOL GetBrushOrgEx(HDC dc, POINT* out);
BOOL LPtoDP(HDC dc, POINT* points, int count);
BOOL DPtoLP(HDC dc, POINT* points, int count);
BOOL GdiFlush();

// Bitmaps. A compatible bitmap has the colour format of the DC's surface (monochrome when the DC
// holds its default 1 x 1 monochrome bitmap); its pixels start black.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// bitsPerPixel 1 (monochrome, rows of bits padded to 16 bits, 1 = white) or 32 (0x00RRGGBB);
// bits may be null (all black).
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
// Copies up to size bytes of a bitmap's pixels, in CreateBitmap's layout, top row first; returns
// the bytes copied (0 for an unknown handle).
LONG GetBitmapBits(HBITMAP bitmap, LONG size, void* bits);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Brushes and pens. A pattern brush copies the bitmap; a monochrome pattern paints with the DC's
// text colour (0 bits) and background colour (1 bits).
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateHatchBrush(int hatch, COLORREF color);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
// System colours are those of the classic desktop scheme; the brushes are stock objects.
DWORD GetSysColor(int index);
HBRUSH GetSysColorBrush(int index);

// Fonts. lfHeight < 0 is the character (em) height in pixels, > 0 the cell height, 0 a default.
HFONT CreateFontIndirectW(const LOGFONTW* font);
HFONT CreateFontW(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCWSTR face);
#define CreateFontIndirect CreateFontIndirectW
#define CreateFont CreateFontW

// Lines and shapes, in logical coordinates with the selected pen and brush.
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL LineTo(HDC dc, int x, int y);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Fills with the given brush (or, for values 1..31, the system colour index − 1), ignoring the pen.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// A dotted one-pixel frame drawn with XOR, so drawing it twice removes it.
BOOL DrawFocusRect(HDC dc, const RECT* rect);

// Blits with raster operations; source and destination may be the same DC.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop);

// Regions (device coordinates). CreateRoundRectRgn and CreateEllipticRgn cover right − 1 and
// bottom − 1 as their outer edge, as the original platform does.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int width, int height);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
HRGN CreateEllipticRgnIndirect(const RECT* rect);
// dst := a op b; returns NULLREGION, SIMPLEREGION, COMPLEXREGION or ERROR.
int CombineRgn(HRGN dst, HRGN a, HRGN b, int mode);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int OffsetRgn(HRGN rgn, int dx, int dy);
int GetRgnBox(HRGN rgn, RECT* box);
BOOL PtInRegion(HRGN rgn, int x, int y);
BOOL RectInRegion(HRGN rgn, const RECT* rect);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL FillRgn(HDC dc, HRGN rgn, HBRUSH brush);
BOOL PaintRgn(HDC dc, HRGN rgn);
BOOL FrameRgn(HDC dc, HRGN rgn, HBRUSH brush, int width, int height);
BOOL InvertRgn(HDC dc, HRGN rgn);

// Clipping. The clip region is kept in device coordinates; a null region removes it.
int SelectClipRgn(HDC dc, HRGN rgn);
int ExtSelectClipRgn(HDC dc, HRGN rgn, int mode);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
// The smallest rectangle around what can be drawn, in logical coordinates.
int GetClipBox(HDC dc, RECT* box);
// Copies the clip region into rgn; returns 1 when there is one, 0 when none, -1 on error.
int GetClipRgn(HDC dc, HRGN rgn);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// Text. Measures and draws in the font selected into the DC.
BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int length);
BOOL ExtTextOutW(HDC dc, int x, int y, UINT options, const RECT* rect, LPCWSTR text, UINT length, const INT* dx);
// Returns the height of the text drawn (the offset to its bottom with DT_VCENTER or DT_BOTTOM);
// length −1 means up to the terminator. DT_CALCRECT measures into rect and draws nothing.
int DrawTextW(HDC dc, LPCWSTR text, int length, RECT* rect, UINT format);
BOOL GetTextExtentPoint32W(HDC dc, LPCWSTR text, int length, SIZE* size);
// fit (optional) receives how many characters fit into maxExtent; dx (optional) each prefix width.
BOOL GetTextExtentExPointW(HDC dc, LPCWSTR text, int length, int maxExtent, int* fit, int* dx, SIZE* size);
BOOL GetTextMetricsW(HDC dc, TEXTMETRICW* metrics);
int GetTextFaceW(HDC dc, int size, LPWSTR face);
#define TextOut TextOutW
#define ExtTextOut ExtTextOutW
#define DrawText DrawTextW
#define GetTextExtentPoint32 GetTextExtentPoint32W
#define GetTextExtentExPoint GetTextExtentExPointW
#define GetTextMetrics GetTextMetricsW
#define GetTextFace GetTextFaceW

int MulDiv(int number, int numerator, int denominator);
