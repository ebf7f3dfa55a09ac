#pragma once
// CTabCtrlEx: the lighter picture tab strip, drawn over a background its parent supplies, without
// the leading tab or a close box. Pages out of sight are hidden. A press on a tab posts
// UM_TAB_CLICK to the parent before the page is activated; the release sends the strips' WM_NOTIFY.
#include "controls/TabStripBase.h"

// Posted to the parent: wParam the pressed tab's position among the shown tabs, lParam 0.
constexpr UINT UM_TAB_CLICK = WM_USER + 891;

class CTabCtrlEx : public TabStripBase {
  DECLARE_DYNAMIC(CTabCtrlEx)

 public:
  using CPageItem = TabStripBase::CPageItem;

  // Loads the pictures (SetImage).
  CTabCtrlEx();

  // The DC holding the parent's background in the parent's client coordinates (not owned); null:
  // the parent window's own DC. Repaints.
  void SetBackDc(CDC* dc);

 protected:
  void HidePage(CWnd* page) override;
  void RepaintStrip() override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  // The parent's background under the strip into the memory surface.
  void CopyBackground(const CRect& client);

  CDC* m_pBackDc = nullptr;
};
