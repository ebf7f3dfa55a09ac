#pragma once
// The modal dialog "自动提醒信息窗口" in which the user writes one reminder: a birthday, an
// anniversary or a memo, each on a page of its own with its own date picker. It never talks to
// the server: OK checks the input, builds the result record and closes with IDOK; the caller
// stores it. In edit mode only the page of the edited reminder can be reached.
#include "controls/CExComboBox.h"
#include "controls/CImageSkinEdit.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinEdit.h"
#include "controls/CSkinStatic.h"
#include "calendar/DateInfo.h"
#include "online/AtRdDateInfo.h"
#include "ui/CBaseDialog.h"

class CalendarCtrl;

class CAtRdDateInfoDlg : public CBaseDialog {
 public:
  enum Page { kBirthday = 0, kAnniversary = 1, kMemo = 2 };

  explicit CAtRdDateInfoDlg(CWnd* parent);
  ~CAtRdDateInfoDlg() override;

  BOOL OnInitDialog() override;
  void DrawBackground() override;

  // The caller sets the mode, the page and (in edit mode) the input before DoModal, and copies
  // the result after IDOK.
  AtRdDateInfo m_result;
  AtRdDateInfo m_input;
  bool m_bEditMode = false;
  int m_nPage = kBirthday;

  CalendarCtrl& Picker(int page) { return *m_pickers[page]; }
  int Page() const { return m_nPage; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override;

 private:
  void CreatePickers();
  void StyleControls();
  void FillEditPage();
  void ShowPage(int page);
  CExComboBox& CategoryOrRelation(int page) { return page == kBirthday ? m_relation : m_category; }

  CFont m_dayCountFont;
  CEngComButton m_birthdayTab;
  CEngComButton m_anniversaryTab;
  CEngComButton m_memoTab;
  CEngComStatic m_labels[9];
  CImageSkinEdit m_name;
  CImageSkinEdit m_titleEdit;
  CEngComEdit m_dayCount;
  CExComboBox m_relation;
  CExComboBox m_category;
  CExComboBox m_timing;
  CExComboBox m_sex;
  CEngComButton m_ok;
  CEngComButton m_cancel;
  CalendarCtrl* m_pickers[3] = {};
  DateInfo m_dates[3];
  CEdit m_detail;
};
