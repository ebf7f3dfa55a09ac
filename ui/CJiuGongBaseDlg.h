#pragma once
// The base of nearly every window of the desktop interface: a dialog painted double-buffered from a
// memory surface of its client size, whose background is a nine-piece frame over a tiled centre (or a
// tiled picture, or three stacked strips), optionally over a copy of the parent's surface, with a
// shape cut by the colour key magenta, two standard fonts, a key filter that swallows Escape (and
// Return by default), and the skin record through which the context re-skins registered windows.
#include <string>

#include "controls/SkinDraw.h"
#include "core/WindowSkinInfo.h"
#include "platform/gdi/AfxDc.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CDialog.h"

class CJiuGongBaseDlg : public CDialog, public ISkinWindow {
 public:
  CJiuGongBaseDlg(UINT templateId, CWnd* parent);
  ~CJiuGongBaseDlg() override;
  CJiuGongBaseDlg(const CJiuGongBaseDlg&) = delete;
  CJiuGongBaseDlg& operator=(const CJiuGongBaseDlg&) = delete;

  // The context's user background under the frame picture cut by its margins.
  virtual void SetSkinBackground(CStringW framePicture, int left, int right, int top, int bottom);
  // Rebuilds the memory surface at the client size and paints it; cuts the shape when asked.
  void RedrawSkin() override;
  virtual void DrawBackground();
  // The window's own texts and pictures; the base paints only the background, when asked.
  virtual void DrawForeground(BOOL withBackground);
  // Painting done on every erase before the surface is copied out.
  virtual void DrawContent() {}
  virtual void SetCustomBackground(CStringW background, CStringW framePicture, int left, int right, int top,
                                   int bottom);
  virtual void SetFrameImage(CStringW picture, int left, int right, int top, int bottom);
  virtual void SetThreePartImage(CStringW picture, int topHeight, int bottomHeight);
  virtual void SetCenterImage(CStringW picture);
  virtual void LoadSkin();

  // ISkinWindow, for the context's skin refresh.
  HWND GetSkinHwnd() const override { return m_hWnd; }
  void SetSkinBackground(const std::wstring& picture, int left, int top, int right, int bottom) override {
    SetSkinBackground(CStringW(picture.c_str()), left, right, top, bottom);
  }
  void InvalidateSkin() override {
    if (m_hWnd) Invalidate(TRUE);
  }

  WindowSkinInfo* GetSkinInfo() const { return m_pSkinInfo; }
  CDC* GetMemoryDC() { return m_memDC.GetSafeHdc() ? &m_memDC : nullptr; }
  // Set by a parent that creates the window as a panel: the surface its background is copied from.
  void SetParentMemoryDC(CDC* dc) { m_pParentMemDC = dc; }
  // The window whose client coordinates that surface uses, for a panel that lives in a window of
  // its own (a viewport) inside it; the parent when unset.
  void SetBackgroundWindow(CWnd* wnd) { m_pParent = wnd; }

  void CreateMemoryDC(int cx, int cy, CDC* reference);
  void ReleaseMemoryDC();
  void CopyParentBackground();
  void BuildCornerRegion();
  // Repaints the background of one rectangle of the surface.
  void EraseRect(const RECT& rect);

  BOOL PreTranslateMessage(MSG* msg) override;
  BOOL OnInitDialog() override;

  // Flags, set by subclass constructors and the setters.
  BOOL m_bFrameMode = FALSE;
  BOOL m_bCustomBackground = FALSE;
  BOOL m_bThreePart = FALSE;
  BOOL m_bTileMiddle = FALSE;
  BOOL m_bInheritParentBk = FALSE;
  BOOL m_bEatReturn = TRUE;
  BOOL m_bCornerRegion = FALSE;

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;

  // Copies the client area of the surface to a DC.
  void CopyOut(CDC* dc);

  CWnd* m_pParent = nullptr;
  CDC m_memDC;
  CBitmap m_backBitmap;
  SIZE m_backSize{0, 0};  // of m_backBitmap
  CGdiObject* m_pOldBitmap = nullptr;
  CDC* m_pParentMemDC = nullptr;
  skindraw::NinePieces m_frame;
  Gdiplus::Image* m_pCenter = nullptr;
  Gdiplus::Image* m_pStripTop = nullptr;
  Gdiplus::Image* m_pStripBottom = nullptr;
  Gdiplus::Image* m_pStripMiddle = nullptr;
  CFont m_normalFont;
  CFont m_boldFont;
  WindowSkinInfo* m_pSkinInfo = nullptr;
};

namespace ui {

// A picture through the context's image pack (the program folder's files without a context); owned
// by the caller, in an error state (0 x 0) when missing.
Gdiplus::Image* LoadPicture(const CStringW& name, bool relativeToProgram = true);
// A copy of a rectangle of a picture in the pixel format; null when the area is empty or outside.
Gdiplus::Bitmap* CloneImageArea(Gdiplus::Image* picture, Gdiplus::PixelFormat format, int x, int y, int width,
                                int height);

}  // namespace ui
