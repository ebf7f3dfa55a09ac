#pragma once
// The person data form: a child dialog in which the user enters a person's surname, given name,
// honorific, sex, birth date and time (Gregorian or lunar) and birthplace or longitude, and chooses
// whether the birth time is corrected to true solar time. Its hosts (the owner dialog, the
// first-run guide) hand it a record and a mode before creating it and call CheckAndSave on OK:
//   "Edit"         the record is built on the given one; an unchanged record is refused; the host
//                  stores it and makes it the owner.
//   "EditSaveNew"  the fields start from the given record; saving stores the person as host (the
//                  same person when the list has it) and makes it the owner.
//   empty          as "EditSaveNew", with empty fields.
#include <string>

#include "controls/CExComboBox.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinCheckButton.h"
#include "controls/CSkinEdit.h"
#include "controls/CSkinStatic.h"
#include "controls/CalendarCtrl.h"
#include "controls/CityProCtrl.h"
#include "core/commands/PeopleInfo.h"
#include "ui/CJiuGongBaseDlg.h"

class IDbAccess;

constexpr UINT IDD_PERSON_FORM = 152;
constexpr UINT IDC_PERSON_SURNAME = 2047;
constexpr UINT IDC_PERSON_GIVEN_NAME = 2048;
constexpr UINT IDC_PERSON_HONORIFIC = 2049;
constexpr UINT IDC_PERSON_SEX = 2050;
constexpr UINT IDC_PERSON_SOLAR_TIME = 2051;
constexpr UINT IDC_PERSON_OK = 2052;
constexpr UINT IDC_PERSON_SEX_LABEL = 2053;
constexpr UINT IDC_PERSON_GIVEN_NAME_LABEL = 2054;
constexpr UINT IDC_PERSON_HONORIFIC_LABEL = 2055;
constexpr UINT IDC_PERSON_SURNAME_LABEL = 2056;
constexpr UINT IDC_PERSON_BIRTH_LABEL = 2057;
constexpr UINT IDC_PERSON_BULLET_NAME = 2058;
constexpr UINT IDC_PERSON_BULLET_BIRTH = 2059;
constexpr UINT IDC_PERSON_PLACE_LABEL = 2060;
constexpr UINT IDC_PERSON_BULLET_PLACE = 2061;
constexpr UINT IDC_PERSON_DATE = 1250;
constexpr UINT IDC_PERSON_PLACE = 1252;

class CMZChildInfoDlg : public CJiuGongBaseDlg {
 public:
  static constexpr const char* kModeEdit = "Edit";
  static constexpr const char* kModeEditSaveNew = "EditSaveNew";

  CMZChildInfoDlg(const std::string& mode, CWnd* parent);
  ~CMZChildInfoDlg() override;

  // The record the form starts from and the mode; before Create.
  void SetPeopleInfo(const PeopleInfo& person, const std::string& mode);
  // Checks the input (telling the first fault in a box) and saves it as the mode says; true when
  // the person was saved. The record saved is GetSavedPerson().
  bool CheckAndSave();
  const PeopleInfo& GetSavedPerson() const { return m_out; }
  // The true-solar-time correction last computed or loaded, seconds.
  int TimeOffset() const { return m_timeOffset; }

  CalendarCtrl& DatePicker() { return m_datePicker; }
  CityProCtrl& PlacePicker() { return m_placePicker; }
  CEngComCheckButton& SolarTimeBox() { return m_solarTime; }

  BOOL OnInitDialog() override;
  void LoadSkin() override;
  void DrawBackground() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT type, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void CreatePickers();
  void FillCombos();
  void StyleControls();
  // The fields from the input record; false when its typed moment cannot be read (the place then
  // stays the default).
  bool FillFromRecord();
  void OnHonorificChanged();
  void OnSolarTimeClicked();
  // The true-solar-time correction of the picked moment at the picked longitude.
  int ComputeTimeOffset(const DateInfo& picked, const CityInfo& place);
  // Builds the output record from the controls; false (the reason told) when the corrected moment
  // is not a valid date.
  bool BuildRecord(const DateInfo& picked, const DateInfo& pickedLunar, const CityInfo& place, bool byLongitude);
  // Stores the output record as the mode says; false when nothing was stored.
  bool SaveRecord();
  std::string EditText(UINT id) const;
  std::wstring ComboText(CExComboBox& combo) const;

  PeopleInfo m_in;
  PeopleInfo m_out;
  std::wstring m_honorific;
  std::wstring m_sex;
  std::string m_mode;
  std::string m_lunarHourName;
  IDbAccess* m_pSolarDb = nullptr;
  int m_timeOffset = 0;

  CEngComEdit m_surname;
  CEngComEdit m_givenName;
  CExComboBox m_honorificCombo;
  CExComboBox m_sexCombo;
  CEngComCheckButton m_solarTime;
  CEngComButton m_ok;
  CEngComStatic m_labels[6];
  CEngComButton m_bullets[3];
  CalendarCtrl m_datePicker;
  CityProCtrl m_placePicker;
};
