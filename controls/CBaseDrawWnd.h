#pragma once
// CBaseDrawWnd: a window that draws everything into a memory surface of its client size and copies
// it to the screen in one blit on WM_ERASEBKGND. Transparent windows start each drawing from the
// part of their parent's background DC that lies under them; others from a tiled background
// picture. Esc and Enter pressed in it never reach a dialog parent.
#include "platform/gdi/GdiPlus.h"
#include "platform/win/CWnd.h"

class CBaseDrawWnd : public CWnd {
 public:
  // Makes the two fonts and loads the default background picture.
  CBaseDrawWnd();
  ~CBaseDrawWnd() override;

  CDC* m_pParentDC = nullptr;    // the parent's background, not owned
  CWnd* m_pParentWnd = nullptr;  // whose client coordinates m_pParentDC uses; GetParent when unset
  bool m_bTransparent = false;

  // Drops the memory surface and makes one of the current client size.
  virtual void ResetCtlDC();
  // Paints the background into the memory surface (the parent's, or the tiled picture).
  virtual void SetBkPic();
  // Draws the window's content into the memory surface; nothing in the base.
  virtual void DrawBk() {}
  // Loads the default pictures (the background).
  virtual void ImageFromIDResource();

  // A memory surface of cx x cy compatible with dc; nothing for a zero size or a missing DC.
  void CreateCtlDC(int cx, int cy, CDC* dc);
  void DeleteCtrlDC();
  bool HasSurface() const { return m_memDC.GetSafeHdc() != nullptr; }
  CDC& Surface() { return m_memDC; }

  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;

  CDC m_memDC;
  CBitmap m_memBitmap;
  HGDIOBJ m_oldBitmap = nullptr;
  CFont m_fontNormal;
  CFont m_fontBold;
  Gdiplus::Image* m_pBkImage = nullptr;
};
