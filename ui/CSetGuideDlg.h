#pragma once
// The first-run guide: asked for when the user's people list has no host person. It shows the
// emblem with a two-line prompt and the person data form; "完成" stores the person as host and
// makes it the owner (IDOK). Leaving by the close button, after confirming, ends with IDCANCEL
// (the program then ends); Escape and Return do not leave it.
#include "controls/CSkinButton.h"
#include "ui/CBaseDialog.h"
#include "ui/CMZChildInfoDlg.h"

constexpr UINT IDD_SET_GUIDE = 151;

class CSetGuideDlg : public CBaseDialog {
 public:
  explicit CSetGuideDlg(CWnd* parent = nullptr);
  ~CSetGuideDlg() override;

  // Before DoModal: the form starts from this record and saves it as the same person.
  void SetPerson(const PeopleInfo& person) { m_form.SetPeopleInfo(person, CMZChildInfoDlg::kModeEditSaveNew); }
  CMZChildInfoDlg& Form() { return m_form; }

  BOOL OnInitDialog() override;
  void LoadSkin() override;
  void DrawBackground() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;
  void OnCancel() override {}
  void OnSize(UINT type, int cx, int cy) override;

 private:
  void PlaceForm();

  CMZChildInfoDlg m_form;
  CEngComButton m_finish;
  CWnd* m_pForm = nullptr;
  Gdiplus::Image* m_pPicture = nullptr;
  CFont m_promptFont;
};
