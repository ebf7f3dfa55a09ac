#pragma once
// The modal settings dialog: the settings page centred in a skinned dialog, "应用" saves the page
// and confirms (or says that switching the start with the desktop session failed), "取消" closes.
#include "controls/CSkinButton.h"
#include "ui/CBaseDialog.h"
#include "ui/CUserSetDlg.h"

constexpr UINT IDD_SET_CONFIG = 33057;
constexpr UINT IDC_SET_APPLY = 2063;

class CSetConfigDlg : public CBaseDialog {
 public:
  explicit CSetConfigDlg(CWnd* parent = nullptr) : CBaseDialog(IDD_SET_CONFIG, parent), m_page(this) {}

  BOOL OnInitDialog() override;
  CUserSetDlg& Page() { return m_page; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void CentrePage();
  void Apply();

  CUserSetDlg m_page;
  CEngComButton m_apply;
  CEngComButton m_cancel;
};
