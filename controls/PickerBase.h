#pragma once
// PickerBase: what the one-line date picker and the birthplace picker share: a window of a fixed
// height drawn double-buffered (a memory surface of the client size, rebuilt when the size changes,
// copied to the screen on WM_ERASEBKGND), its background either a plain colour or the part of the
// owner's background picture under it, and the brown labels drawn between the children.
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/AfxGdiObjects.h"
#include "platform/win/CWnd.h"

class PickerBase : public CWnd {
 public:
  static constexpr COLORREF kDefaultBackColor = RGB(240, 220, 179);
  static constexpr COLORREF kLabelColor = RGB(127, 70, 17);

  ~PickerBase() override;
  PickerBase(const PickerBase&) = delete;
  PickerBase& operator=(const PickerBase&) = delete;

  // Keeps the owner's background DC (the owner's client coordinates); null is ignored. Not owned.
  void SetParentDc(CDC* dc);
  // The fill used where no owner background is set; an existing window repaints its surface.
  void SetBackColor(COLORREF color);

  COLORREF BackColor() const { return m_backColor; }
  CDC& Surface() { return m_memDC; }

 protected:
  // Makes the label font ("Arial", 14, normal weight).
  PickerBase();

  // Creates the window at the left, top and right of rect with the given height, in a class with
  // double clicks, redraw on resize, the arrow cursor and a white brush, with the caller's style
  // plus WS_CLIPSIBLINGS. FALSE when the window could not be made.
  BOOL CreatePickerWindow(DWORD style, const CRect& rect, CWnd* parent, UINT id, int height);

  // A memory surface of cx x cy compatible with the window's DC (the old one dropped); nothing for
  // an empty size or without a window.
  void CreateCtlDC(int cx, int cy);
  void DeleteCtrlDC();
  // The surface for a WM_SIZE: rebuilt for a real size, made at the client size when missing.
  void UpdateSurfaceSize(int cx, int cy);
  // Fills the surface with the background colour.
  void FillBackground();
  // Copies the part of the owner's background under the control onto the surface; nothing
  // without an owner background.
  void SetParentBack();
  // One label centred on one line in its rectangle, in the label font and colour, transparent.
  void DrawLabel(const wchar_t* text, const RECT& rect);
  // Asks the window to repaint its surface (WM_SIZE without a size) and its children.
  void RepaintSurface();

  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;

  CDC* m_pParentDC = nullptr;
  COLORREF m_backColor = kDefaultBackColor;
  CFont m_labelFont;

 private:
  CDC m_memDC;
  CBitmap m_memBitmap;
  HGDIOBJ m_oldBitmap = nullptr;
};
