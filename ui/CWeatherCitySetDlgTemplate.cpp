#include "ui/CWeatherCitySetDlgTemplate.h"

#include "platform/win/DialogTemplate.h"
#include "platform/win/ListStyles.h"
#include "ui/CWeatherCitySetDlg.h"

namespace {
namespace pw = platform::win;
// Owner-drawn drop-down lists with strings, unsorted; each followed by its label.
constexpr DWORD kPlaceList = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS;
constexpr pw::DialogItem kWeatherCityItems[] = {
    {L"ComboBox", IDC_WEATHER_PROVINCE, 14, 25, 52, 120, kPlaceList, L""},
    {L"Static", IDC_WEATHER_PROVINCE_LABEL, 69, 27, 10, 9, WS_VISIBLE, L"省"},
    {L"ComboBox", IDC_WEATHER_AREA, 88, 25, 52, 120, kPlaceList, L""},
    {L"Static", IDC_WEATHER_AREA_LABEL, 143, 27, 10, 9, WS_VISIBLE, L"市"},
    {L"ComboBox", IDC_WEATHER_COUNTY, 162, 25, 52, 120, kPlaceList, L""},
    {L"Static", IDC_WEATHER_COUNTY_LABEL, 217, 27, 10, 9, WS_VISIBLE, L"县"},
    {L"Button", IDOK, 66, 48, 50, 18, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, L"保存"},
    {L"Button", IDCANCEL, 130, 48, 50, 18, WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, L"关闭"},
};
constexpr pw::DialogTemplate kWeatherCity{static_cast<int>(IDD_WEATHER_CITY),
                                          WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_MODALFRAME | DS_SETFONT,
                                          0, 0, 0, 246, 74, L"天气城市设置", L"宋体", 9, kWeatherCityItems,
                                          std::size(kWeatherCityItems)};
}  // namespace

namespace ui {
void RegisterWeatherCityTemplates() { pw::RegisterDialogTemplate(&kWeatherCity); }
}  // namespace ui
