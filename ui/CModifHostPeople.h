#pragma once
// The owner dialog "修改主人信息": the person data form on the owner record; OK stores the changed
// record in the people list and only then makes it the owner, Cancel stores nothing.
#include "controls/CSkinButton.h"
#include "ui/CBaseDialog.h"
#include "ui/CMZChildInfoDlg.h"

constexpr UINT IDD_OWNER_DIALOG = 154;

class CModifHostPeople : public CBaseDialog {
 public:
  explicit CModifHostPeople(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  CMZChildInfoDlg& Form() { return m_form; }

 protected:
  void OnOK() override;
  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void CentreForm();

  CMZChildInfoDlg m_form;
  CEngComButton m_okButton;
  CEngComButton m_cancelButton;
};
