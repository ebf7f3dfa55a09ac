#pragma once
// The pop-up base: a tool window with round corners and a title line, placed next to a point and
// kept inside the monitor under the cursor, dragged by any point.
#include "ui/CJiuGongBaseDlg.h"

class CPopWnd : public CJiuGongBaseDlg {
 public:
  CPopWnd(UINT templateId, CWnd* parent);
  virtual void InitSkinInfo();
  BOOL OnInitDialog() override;
  void LoadSkin() override;
  void DrawForeground(BOOL withBackground) override;

  void SetTitle(const CStringW& title);
  // Draws text single-line into a rectangle of the surface; without flag the rectangle's
  // background is repainted first, with it the rectangle is invalidated afterwards.
  BOOL DrawTitleText(const CStringW& text, COLORREF colour, CFont* font, const RECT& rect, BOOL flag);
  // Moves the window to pt, then to the other side of pt (by its size, and the gap horizontally)
  // where it would leave the monitor under the cursor.
  void PlaceNear(POINT pt, int gap);

  CStringW m_title;
  COLORREF m_titleColour = RGB(0, 0, 0);
  CFont* m_pTitleFont = nullptr;  // not owned; null: the surface's font

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  RECT TitleRect();
};

namespace ui {
// Switches full-window dragging on for this session (not stored) and starts dragging the window
// by the point, as a press on a caption would.
void DragByAnyPoint(CWnd& window, CPoint pt);
}  // namespace ui
