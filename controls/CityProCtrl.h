#pragma once
// CityProCtrl: a two-row, 65-pixel-high birthplace picker. Row one: the radio "出生地区" with a
// province and a city combo filled from the owner's place provider; row two: the radio "经度信息"
// with an east/west button and the longitude typed in degrees and minutes. The place comes back
// as a CityInfo record; the control notifies nobody.
#include <string>
#include <vector>

#include "controls/CExComboBox.h"
#include "controls/CityCountyList.h"
#include "controls/CImageSkinEdit.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinRadioButton.h"
#include "controls/PickerBase.h"
#include "core/IDataProvide.h"

class CDataExchange;

class CityProCtrl : public PickerBase {
 public:
  enum : UINT {
    IDC_CITY_BYREGION = 2000,
    IDC_CITY_PROVINCE,
    IDC_CITY_CITY,
    IDC_CITY_BYLONGITUDE,
    IDC_CITY_EASTWEST,
    IDC_CITY_DEGREE,
    IDC_CITY_MINUTE
  };
  static constexpr int kHeight = 65;
  static constexpr int kOneRowHeight = 23;
  static constexpr int kTimeZone = -8;

  CityProCtrl();
  ~CityProCtrl() override;

  // Creates the control 65 pixels high at the left, top and right of rect with its children, in
  // the by-region state. FALSE, with nothing left behind, when the window or a child could not be
  // made.
  BOOL Create(DWORD style, const CRect& rect, CWnd* parent, UINT id);
  // 1: both rows; anything else: the region row only.
  void IsShowJingDu(int rows);
  // The region row only, with the city combo when show is 1.
  void IsShowCity(int show);
  // Keeps the provider (not owned), lists its provinces and switches to the by-region state.
  // Null is refused.
  void SetDataProvide(IDataProvide* provider);
  // Fills out when both longitude edits hold decimal digits (spaces around them allowed);
  // otherwise out is left as it was.
  void GetCityProCtrInfo(CityInfo& out);
  // Shows a stored place: longitude, direction, province and city with the province's cities, and
  // the latitude; the radios stay. Refused without a provider.
  void SetCityProCtrInfo(const CityInfo& info);
  // 0: by region; anything else: by longitude.
  void SetRadio(int byLongitude);
  // 0 by region, 1 by longitude, -1 when neither radio is checked.
  int GetRadio();

  CExComboBox& ProvinceCombo() { return m_province; }
  CExComboBox& CityCombo() { return m_city; }
  CEngComButton& EastWestButton() { return m_eastWest; }
  CImageSkinEdit& DegreeEdit() { return m_degreeEdit; }
  CImageSkinEdit& MinuteEdit() { return m_minuteEdit; }
  CEngComRadioButton& RegionRadio() { return m_byRegion; }
  CEngComRadioButton& LongitudeRadio() { return m_byLongitude; }

 protected:
  void InitData();
  BOOL CreateDateCtrl();
  void MoveCtrl();
  // Fonts, pictures and colours of the children.
  void SetCtrl();
  // Lists the province's cities in the city combo, index for index with the city list, the
  // counties of the first city under it.
  void SetCmbDataCity(const CStringW& province);
  void DrawStaticText();
  // Moves the longitude numbers from (TRUE) or into (FALSE) the edits; FALSE when an edit held
  // no number (the framework has said so).
  BOOL UpdateData(BOOL saveAndValidate);
  virtual void DoDataExchange(CDataExchange* dx);

  void OnSize(UINT type, int cx, int cy) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnRidaoSelChangeCityPro();
  void OnRidaoSelChangeJingDu();
  void OnClickBtnDongOrXi();
  void OnCmbSelChangePro();
  void OnCmbSelChangeCity();

 private:
  struct Layout;
  Layout ComputeLayout() const;
  // The longitude, name and latitude of entry index of the city list, east of Greenwich.
  void TakeCity(size_t index);
  // The city list into the city combo, row for row.
  void FillCityCombo();
  // Lists the counties of the city at row under it (closing the others) and keeps row's place
  // selected.
  void ShowCountiesOf(int row);
  // Selects the city or county of that name, its city's counties listed; nothing when none has it.
  void SelectCityNamed(const std::wstring& name);
  void ShowDirection(bool east);

  CEngComRadioButton m_byRegion;
  CExComboBox m_province;
  CExComboBox m_city;
  CEngComRadioButton m_byLongitude;
  CEngComButton m_eastWest;
  CImageSkinEdit m_degreeEdit;
  CImageSkinEdit m_minuteEdit;

  int m_rows = 2;
  double m_regionScale = 4.0;
  double m_longitudeScale = 5.0;
  BOOL m_bShowCity = TRUE;
  RECT m_labelRects[4] = {};
  int m_timeZone = kTimeZone;
  int m_longitudeDegrees = 0;
  int m_longitudeMinutes = 0;
  int m_latitudeDegrees = 0;
  int m_latitudeMinutes = 0;
  std::wstring m_provinceName;
  std::wstring m_cityName;
  std::wstring m_longitudeDirection = L"E";
  std::wstring m_latitudeDirection;
  std::vector<CityInfo> m_cities;
  CityCountyList m_placeList;
  IDataProvide* m_pProvider = nullptr;
};
