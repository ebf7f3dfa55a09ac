#include "ui/CWeatherAndDayInfoWndTemplate.h"

#include "platform/win/DialogTemplate.h"
#include "ui/CWeatherAndDayInfoWnd.h"

namespace {
namespace pw = platform::win;
// The city button is hidden until the first paint places it after today's weather; the arrow
// follows it.
constexpr pw::DialogItem kWeatherStripItems[] = {
    {L"Button", IDC_WEATHER_CITY, 60, 3, 30, 10, BS_OWNERDRAW, L""},
    {L"Button", IDC_WEATHER_ARROW, 92, 5, 8, 8, WS_VISIBLE | BS_OWNERDRAW, L""},
};
constexpr pw::DialogTemplate kWeatherStrip{static_cast<int>(IDD_WEATHER_STRIP), WS_CHILD | DS_SETFONT, 0, 0, 0, 189, 105,
                                           L"", L"宋体", 9, kWeatherStripItems, std::size(kWeatherStripItems)};
}  // namespace

namespace ui {
void RegisterWeatherStripTemplates() { pw::RegisterDialogTemplate(&kWeatherStrip); }
}  // namespace ui
