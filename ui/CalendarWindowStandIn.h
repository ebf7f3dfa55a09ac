#pragma once
// Stands in for the calendar window until it is built: a skinned window from its template with
// the operations the host dialog calls. It registers itself as "CParvelCalendarWnd", takes the
// process commands that quit and show, and its menu holds "退出".
#include "ui/CFlexBaseDlg.h"
#include "ui/ICalendarHost.h"

class CCalendarWindowStandIn : public CFlexBaseDlg {
 public:
  void SetHost(ICalendarHost* host) { m_pHost = host; }
  ICalendarHost* GetHost() const { return m_pHost; }
  // 418 and the panels with the default settings (luck guide and almanac expanded) and 15.
  int ComputeWindowHeight() { return 418 + 56 + 112 + 25 + 25 + 15; }
  void ShowCover(BOOL uncover) { m_bCoverHidden = uncover; }
  BOOL IsCoverHidden() const { return m_bCoverHidden; }
  void ShowTrayMenu(BOOL fromButton);
  void RefreshAfterLogin() {}
  void UploadOwnerRecord() {}

  BOOL OnInitDialog() override;

 protected:
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;

 private:
  ICalendarHost* m_pHost = nullptr;
  BOOL m_bCoverHidden = TRUE;
};

namespace ui {
void RegisterCalendarWindowTemplates();
}  // namespace ui
