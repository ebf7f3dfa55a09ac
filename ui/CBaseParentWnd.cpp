#include "ui/CBaseParentWnd.h"

CBaseParentWnd::CBaseParentWnd(UINT templateId, CWnd* parent) : CJiuGongBaseDlg(templateId, parent) {
  m_bInheritParentBk = TRUE;
}

void CBaseParentWnd::InitSkinInfo() {
  m_pSkinInfo->bSkinnable = TRUE;
  m_pSkinInfo->bInheritBackground = TRUE;
  m_pSkinInfo->pWnd = this;
}

BOOL CBaseParentWnd::OnInitDialog() { return ui::InitSkinnedWindow(*this); }

void CBaseParentWnd::OnLButtonDown(UINT flags, CPoint pt) {
  // The panel's own client coordinates go to the parent as they are.
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(pt.x, pt.y));
  CJiuGongBaseDlg::OnLButtonDown(flags, pt);
}

LRESULT CBaseParentWnd::OnNcHitTest(CPoint pt) {
  if (CWnd* parent = GetParent()) parent->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
  return CJiuGongBaseDlg::OnNcHitTest(pt);
}

void CBaseParentWnd::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
  DrawForeground(FALSE);
}
