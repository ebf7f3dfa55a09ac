#pragma once
// The weather city dialog "天气城市设置": the place whose weather the weather strip shows, chosen in
// three linked drop-down lists (province, city, county) from the weather tables. The choice goes
// into the tool host's profile, then into the settings file (without an account) or to the server.
#include <vector>

#include "controls/CExComboBox.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinStatic.h"
#include "core/AtRdUserRecord.h"
#include "online/WeatherRecords.h"
#include "ui/CBaseDialog.h"

class IAtRdApiManage;

constexpr UINT IDD_WEATHER_CITY = 140;  // 246 x 74 dialog units
constexpr UINT IDC_WEATHER_PROVINCE = 1017;
constexpr UINT IDC_WEATHER_AREA = 1035;
constexpr UINT IDC_WEATHER_COUNTY = 1019;
constexpr UINT IDC_WEATHER_PROVINCE_LABEL = 1020;
constexpr UINT IDC_WEATHER_AREA_LABEL = 1021;
constexpr UINT IDC_WEATHER_COUNTY_LABEL = 1036;

class CWeatherCitySetDlg : public CBaseDialog {
 public:
  explicit CWeatherCitySetDlg(CWnd* parent = nullptr);

  BOOL OnInitDialog() override;
  // Provinces from the tool host, then the profile's place selected: its city, or when the
  // profile names none, the city whose list holds its county; else the province's first city.
  void FillWeatherPlaces();
  // The dependent list refilled for the selected entry, its first entry selected; a failed
  // query keeps the dependent list as it was.
  void OnProvinceChanged();
  void OnAreaChanged();
  // "保存": the chosen place into the profile and saved; the dialog ends with IDOK only when the
  // place was saved, and says why when it was not.
  void SaveWeatherCity();

  CExComboBox& Provinces() { return m_provinceList; }
  CExComboBox& Areas() { return m_areaList; }
  CExComboBox& Counties() { return m_countyList; }
  CEngComButton& SaveButton() { return m_saveButton; }
  CEngComButton& CloseDialogButton() { return m_closeButton; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnOK() override { SaveWeatherCity(); }

 private:
  void StyleControls();
  // Refills list with the records (item data: the record), selecting the first entry.
  static void FillList(CExComboBox& list, std::vector<WeatherPlaceInfo>& records);
  // The record of the list's selected entry; null without a selection, text or record.
  static const WeatherPlaceInfo* SelectedPlace(CExComboBox& list);
  // The selected entry's text as GBK; false without a selection.
  static bool SelectedText(CExComboBox& list, std::string& out);
  static void Tell(const wchar_t* text);
  // The name of the city of the selected province whose counties include county (GBK); "" when
  // none does.
  std::string AreaOfCounty(const std::string& county);
  // Writes the place to the settings file; false when it could not be written.
  bool WritePlaceToSettings() const;

  IAtRdApiManage* m_pApi = nullptr;
  AtRdUserRecord m_profile;
  std::vector<WeatherPlaceInfo> m_provinces;
  std::vector<WeatherPlaceInfo> m_areas;
  std::vector<WeatherPlaceInfo> m_counties;
  CExComboBox m_provinceList;
  CExComboBox m_areaList;
  CExComboBox m_countyList;
  CSkinStatic m_provinceLabel;
  CSkinStatic m_areaLabel;
  CSkinStatic m_countyLabel;
  CEngComButton m_saveButton;
  CEngComButton m_closeButton;
};
