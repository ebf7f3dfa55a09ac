#include "ui/CWeatherCitySetDlg.h"

#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IAtRdApiManage.h"
#include "core/IUserProfileMgr.h"
#include "online/IPlayer.h"
#include "platform/base/CodePage.h"
#include "platform/win/ListStyles.h"
#include "platform/win/MessageBox.h"
#include "ui/UiFonts.h"
#include "util/IniFileHelper.h"

namespace {

constexpr const wchar_t* kTitle = L"天气城市设置";
constexpr const wchar_t* kSaveText = L"保存";
constexpr const wchar_t* kCloseText = L"关闭";
constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonActive = L"/Parvel/按钮-2.png";
constexpr COLORREF kLabelColour = RGB(0x71, 0x2D, 0x08);
constexpr COLORREF kButtonTextColour = RGB(0x55, 0x2A, 0x00);
constexpr int kItemHeight = 15;

constexpr const wchar_t* kCaption = L"提示";
constexpr const wchar_t* kAskProvince = L"请选择省份";
constexpr const wchar_t* kAskCounty = L"请选择县";
constexpr const wchar_t* kAskArea = L"请选择城市";
constexpr const wchar_t* kServerSaveFailed = L"保存到服务端失败";
constexpr const wchar_t* kSettingsSaveFailed = L"保存到配置文件失败";
constexpr const wchar_t* kNotWritten = L"天气城市没有保存：无法写入设置文件。请检查磁盘空间和文件夹权限后再点“保存”。";

constexpr const wchar_t* kSection = L"AtRdUserInfoData";
constexpr const wchar_t* kProvinceKey = L"Province";
constexpr const wchar_t* kAreaKey = L"sArea";
constexpr const wchar_t* kCountyKey = L"sCity";

CStringW Wide(const std::string& gbk) { return CStringW(platform::GbkToWide(gbk).c_str()); }

}  // namespace

CWeatherCitySetDlg::CWeatherCitySetDlg(CWnd* parent) : CBaseDialog(IDD_WEATHER_CITY, parent) {}

// --- create -------------------------------------------------------------------------------------

BOOL CWeatherCitySetDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  StyleControls();
  FillWeatherPlaces();
  if (m_pHelp) m_pHelp->ShowWindow(SW_HIDE);
  if (m_pMinimize) m_pMinimize->ShowWindow(SW_HIDE);
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  return TRUE;
}

void CWeatherCitySetDlg::StyleControls() {
  m_provinceList.SubclassDlgItem(IDC_WEATHER_PROVINCE, this);
  m_areaList.SubclassDlgItem(IDC_WEATHER_AREA, this);
  m_countyList.SubclassDlgItem(IDC_WEATHER_COUNTY, this);
  const LOGFONTW labelFont = ui::SongFont(-12, FW_NORMAL);
  for (auto [label, id] : {std::pair{&m_provinceLabel, IDC_WEATHER_PROVINCE_LABEL},
                           std::pair{&m_areaLabel, IDC_WEATHER_AREA_LABEL},
                           std::pair{&m_countyLabel, IDC_WEATHER_COUNTY_LABEL}}) {
    label->SubclassDlgItem(id, this);
    label->SetTextColor(kLabelColour);
    label->SetTextFont(labelFont);
  }
  const LOGFONTW buttonFont = ui::SongFont(-13, FW_NORMAL);
  for (auto [button, id, text] : {std::tuple{&m_saveButton, static_cast<UINT>(IDOK), kSaveText},
                                  std::tuple{&m_closeButton, static_cast<UINT>(IDCANCEL), kCloseText}}) {
    button->SubclassDlgItem(id, this);
    button->SetPic(kButtonNormal, kButtonActive, kButtonActive, kButtonActive);
    button->SetWindowText(text);
    button->SetTextColor(kButtonTextColour);
    button->SetTextFont(buttonFont);
    button->QuiteTransparent(true);
    button->SetAutoSize(1);
  }
  SetTitle(kTitle);
}

void CWeatherCitySetDlg::FillWeatherPlaces() {
  IAstroContext* context = GetAppContext();
  if (!context || context->GetAtRdApiManage(&m_pApi) != 1 || !m_pApi) {
    m_pApi = nullptr;
    return;
  }
  m_pApi->GetWeatherProvinces(m_provinces);
  for (WeatherPlaceInfo& place : m_provinces) {
    const int index = m_provinceList.AddString(Wide(place.name));
    m_provinceList.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&place));
  }
  for (CExComboBox* list : {&m_provinceList, &m_areaList, &m_countyList}) {
    list->SetItmHight(kItemHeight);
    list->SetParentDc(GetMemoryDC());
  }
  if (IAtRdUserInfo* user = m_pApi->GetUserInfo()) user->GetUserInfo(m_profile);
  m_provinceList.SelectString(0, Wide(m_profile.m_sProvince));
  OnProvinceChanged();
  // A place found by the network address, or the owner's birthplace, names its county without the
  // city it belongs to: the lists open on that county all the same, as the weather strip shows it.
  const std::string area = m_profile.sArea.empty() ? AreaOfCounty(m_profile.m_sTqCity) : m_profile.sArea;
  if (!area.empty()) {
    m_areaList.SelectString(0, Wide(area));
    OnAreaChanged();
    m_countyList.SelectString(0, Wide(m_profile.m_sTqCity));
  }
}

std::string CWeatherCitySetDlg::AreaOfCounty(const std::string& county) {
  if (county.empty() || !m_pApi) return {};
  for (const WeatherPlaceInfo& area : m_areas) {
    std::vector<WeatherPlaceInfo> counties;
    if (!m_pApi->GetWeatherCities(area.code, counties)) continue;
    for (const WeatherPlaceInfo& place : counties)
      if (place.name == county) return area.name;
  }
  return {};
}

// --- the handlers -------------------------------------------------------------------------------

const WeatherPlaceInfo* CWeatherCitySetDlg::SelectedPlace(CExComboBox& list) {
  const int index = list.GetCurSel();
  if (index < 0) return nullptr;
  CStringW text;
  list.GetLBText(index, text);
  if (text.IsEmpty()) return nullptr;
  return reinterpret_cast<const WeatherPlaceInfo*>(list.SendMessage(CB_GETITEMDATA, static_cast<WPARAM>(index)));
}

void CWeatherCitySetDlg::FillList(CExComboBox& list, std::vector<WeatherPlaceInfo>& records) {
  list.ResetContent();
  for (WeatherPlaceInfo& place : records) {
    const int index = list.AddString(Wide(place.name));
    list.SendMessage(CB_SETITEMDATA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&place));
  }
  list.SetCurSel(0);
}

void CWeatherCitySetDlg::OnProvinceChanged() {
  const WeatherPlaceInfo* province = SelectedPlace(m_provinceList);
  if (!province || !m_pApi) return;
  // The list's entries point into the vector: it is replaced only together with the list.
  std::vector<WeatherPlaceInfo> areas;
  if (m_pApi->GetWeatherAreas(province->code, areas)) {
    m_areas = std::move(areas);
    FillList(m_areaList, m_areas);
  }
  OnAreaChanged();
}

void CWeatherCitySetDlg::OnAreaChanged() {
  const WeatherPlaceInfo* area = SelectedPlace(m_areaList);
  if (!area || !m_pApi) return;
  std::vector<WeatherPlaceInfo> counties;
  if (m_pApi->GetWeatherCities(area->code, counties)) {
    m_counties = std::move(counties);
    FillList(m_countyList, m_counties);
  }
}

bool CWeatherCitySetDlg::SelectedText(CExComboBox& list, std::string& out) {
  const int index = list.GetCurSel();
  if (index < 0) return false;
  CStringW text;
  list.GetLBText(index, text);
  out = platform::WideToGbk(text.GetString());
  return true;
}

void CWeatherCitySetDlg::Tell(const wchar_t* text) {
  const ExMessageBoxStyle& style = FindExMessageBoxStyle(6);
  LOGFONTW font = style.font;
  ExMessageBox(text, const_cast<wchar_t*>(kCaption), MB_OK, &font, style.textColor, style.titleColor, nullptr);
}

bool CWeatherCitySetDlg::WritePlaceToSettings() const {
  IUserProfileMgr* settings = GetUserProfileMgrHelper();
  CIniFileHelper* ini = settings ? settings->GetIniFile() : nullptr;
  if (!ini) return false;
  bool written = true;
  for (auto [key, value] : {std::pair{kProvinceKey, &m_profile.m_sProvince}, std::pair{kAreaKey, &m_profile.sArea},
                            std::pair{kCountyKey, &m_profile.m_sTqCity}})
    written = ini->SetKeyValue(key, kSection, Wide(*value)) != 0 && written;
  return written;
}

void CWeatherCitySetDlg::SaveWeatherCity() {
  if (!SelectedText(m_provinceList, m_profile.m_sProvince)) return Tell(kAskProvince);
  if (!SelectedText(m_countyList, m_profile.m_sTqCity)) return Tell(kAskCounty);
  if (!SelectedText(m_areaList, m_profile.sArea)) return Tell(kAskArea);
  if (!m_pApi || !m_pApi->GetUserInfo()) return Tell(kSettingsSaveFailed);

  IAtRdUserInfo* user = m_pApi->GetUserInfo();
  // A profile that was set before no longer takes a first setting: the choice is then an update,
  // never dropped.
  if (m_pApi->IsUserInfoChanged()) {
    if (!user->SetFirstUserInfo(m_profile)) user->UpdateUserInfo(m_profile);
    m_pApi->ClearUserInfoChanged();
  } else {
    user->UpdateUserInfo(m_profile);
  }

  IPlayer* player = GetPlayerHelper();
  if (!player || player->GetLoginType() != 0) {
    if (WritePlaceToSettings()) return EndDialog(IDOK);
    // The dialog stays with the person's choice, to save again once the file can be written.
    return Tell(kNotWritten);
  }
  if (m_pApi->SaveUserInfo(1)) return EndDialog(IDOK);
  Tell(kServerSaveFailed);
  EndDialog(IDCANCEL);
}

BOOL CWeatherCitySetDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == CBN_SELCHANGE && (LOWORD(wParam) == IDC_WEATHER_PROVINCE || LOWORD(wParam) == IDC_WEATHER_AREA)) {
    // The list hears of its own change first, so its field shows the new choice: handled here,
    // the notification does not reach the reflection of the base handler.
    LRESULT reflected = 0;
    if (lParam) ReflectLastMsg(reinterpret_cast<HWND>(lParam), WM_COMMAND, wParam, lParam, &reflected);
    if (LOWORD(wParam) == IDC_WEATHER_PROVINCE) {
      OnProvinceChanged();
      return TRUE;
    }
    if (LOWORD(wParam) == IDC_WEATHER_AREA) {
      OnAreaChanged();
      return TRUE;
    }
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}
