#pragma once
// CExButtonIndexCtrl: the plain index list. A column of entry bars from the top with an icon, a
// text and, for entries 3 to 6, a "new" badge; entry 7 is disabled. A press on an entry selects it
// and sends UM_INDEX_CLICK (wParam the entry, lParam the control's id) to the parent.
#include "controls/IndexListBase.h"

constexpr UINT UM_INDEX_CLICK = WM_USER + 200;

class CExButtonIndexCtrl : public IndexListBase {
  DECLARE_DYNAMIC(CExButtonIndexCtrl)

 public:
  CExButtonIndexCtrl();
  ~CExButtonIndexCtrl() override;

  // 1 normal, 2 with the "new" badge, 0 disabled; fixed per entry.
  static int EntryState(int index);

 protected:
  void DrawFrame(const CRect& client) override;
  void DrawOverEntries(const CRect& client) override;
  void DrawEntry(int index, Role role) override;
  bool Selectable(int index) const override { return EntryState(index) != kDisabled; }
  bool ShowsHover() const override { return m_bTracked; }
  void NotifyClick(int index) override;

  void OnMouseMove(UINT flags, CPoint pt) override;
  void OnMouseLeave() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;
  void OnLButtonUp(UINT flags, CPoint pt) override;

 private:
  static constexpr int kDisabled = 0;
  static constexpr int kNew = 2;

  CRect IconRect(int index) const;
  CRect TextRect(int index) const;
  // The entry's rectangle as the hover and selected looks cover it.
  CRect RaisedRect(int index) const;

  Gdiplus::Image* m_pBadge = nullptr;
  Gdiplus::Image* m_pRule = nullptr;
  bool m_bTracked = false;
};
