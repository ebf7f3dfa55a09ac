#pragma once
// The modal dialog base of the program: a nine-piece skin with a drawn title and three picture
// title buttons (help, minimise, close), dragged by its top band, shaped with cut corners.
#include "controls/CSkinButton.h"
#include "ui/CJiuGongBaseDlg.h"

class CBaseDialog : public CJiuGongBaseDlg {
 public:
  CBaseDialog(UINT templateId, CWnd* parent);
  ~CBaseDialog() override;

  void SetTitle(const CStringW& title) { m_title = title; }
  void LoadSkin() override;
  void DrawBackground() override;
  virtual void CreateTitleButtons();
  virtual void LayoutTitleButtons();
  BOOL OnInitDialog() override;

  CEngComButton* CloseButton() const { return m_pClose; }
  CEngComButton* HelpButton() const { return m_pHelp; }
  CEngComButton* MinimizeButton() const { return m_pMinimize; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The window manager's close (Alt+F4, its close button) acts as the title bar's close button.
  void OnClose() override;

  CEngComButton* m_pMinimize = nullptr;
  CEngComButton* m_pHelp = nullptr;
  CEngComButton* m_pClose = nullptr;
  CStringW m_title;
  CFont m_titleFont;
};
