#pragma once
// SkinButtonBase: what the library's owner-drawn buttons (picture buttons, check boxes, radio
// buttons) share: the hover, tracking and disabled state, the caption's colour, font and position,
// the tool tip and the repaint of the parent's area under the button.
#include <memory>

#include "platform/win/StdControls.h"
#include "platform/win/ToolTip.h"

// Caption positions: 0 top centre, 1 left, 2 right, 3 bottom centre, 4 centre, 5 custom offsets.
enum SkinButtonPosition { kTextTop = 0, kTextLeft, kTextRight, kTextBottom, kTextCentre, kTextCustom };

class SkinButtonBase : public CButton {
 public:
  SkinButtonBase();
  ~SkinButtonBase() override;

  // Store and repaint when the window exists. A position of 5 is ignored (custom offsets come
  // only with the x, y form).
  void SetTextColor(const COLORREF& color);
  void SetTextFont(const LOGFONTW& font);
  void SetTextPosition(int position);
  void SetTextPosition(int x, int y);
  // The first call makes the tool tip for the control; later calls replace its text.
  void SetToolTip(const CStringW& text);
  void GetToolTip(CStringW& text) const;
  // The window repainted together with the control (the parent when unset).
  void SetFreshWindow(CWnd* wnd) { m_pFreshWnd = wnd; }
  void DrawParent(bool draw) { m_bDrawParent = draw; }
  // Invalidates the control and, unless switched off, its rectangle in the repaint window.
  void DoInvalidate();

  bool IsHovered() const { return m_bHover; }
  bool IsDisabled() const { return m_bDisabled; }

  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void PreSubclassWindow() override;

 protected:
  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseHover(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnEnable(BOOL enable) override;

  // Draws the window text in rect with the colour, font and position; underline on request.
  // Position 3 raises the bottom by bottomRaise; position 5 moves in by the offsets.
  void DrawCaption(CDC& dc, RECT rect, bool underline, int bottomRaise);

  bool m_bTracking = false;
  bool m_bHover = false;
  bool m_bDisabled = false;
  int m_nOffsetX = 0;
  int m_nOffsetY = 0;
  COLORREF m_textColor = RGB(0, 0, 0);
  LOGFONTW m_textFont{};
  int m_nPosition = kTextCentre;
  std::unique_ptr<CToolTipCtrl> m_toolTip;
  CWnd* m_pFreshWnd = nullptr;
  bool m_bDrawParent = true;
};
