#pragma once
// The base of the calendar window's panels: a borderless child that paints over a copy of its
// parent's surface and forwards presses and hit tests to the parent, so that the whole calendar
// window is dragged by any panel.
#include "ui/CJiuGongBaseDlg.h"

class CBaseParentWnd : public CJiuGongBaseDlg {
 public:
  CBaseParentWnd(UINT templateId, CWnd* parent);
  virtual void InitSkinInfo();
  BOOL OnInitDialog() override;

 protected:
  void OnLButtonDown(UINT flags, CPoint pt) override;
  LRESULT OnNcHitTest(CPoint pt) override;
  void OnSize(UINT type, int cx, int cy) override;
};

namespace ui {
// The start shared by panels and pop-ups: the skin record, the dialog's own start, the skin.
template <typename Window>
BOOL InitSkinnedWindow(Window& w) {
  w.InitSkinInfo();
  w.CDialog::OnInitDialog();
  w.LoadSkin();
  return TRUE;
}
}  // namespace ui
