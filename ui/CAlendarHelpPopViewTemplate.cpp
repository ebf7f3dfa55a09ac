#include "ui/CAlendarHelpPopViewTemplate.h"

#include <iterator>

#include "platform/win/ControlStyles.h"
#include "platform/win/DialogTemplate.h"
#include "ui/CDateInfoWndTemplate.h"

namespace ui {

namespace {
namespace pw = platform::win;
// The header band of the card: the year with its arrows, the lunar year, the month with its
// arrows, the hidden "月历" text and the today button (dialog units of 宋体 9, 1.5 pixels each).
constexpr DWORD kPicture = WS_VISIBLE | BS_OWNERDRAW;
constexpr DWORD kLabel = WS_VISIBLE | SS_CENTER;
constexpr pw::DialogItem kItems[] = {
    {L"Static", static_cast<int>(IDC_YEAR_LABEL), 9, 7, 29, 10, kLabel, L""},
    {L"Button", static_cast<int>(IDC_YEAR_UP), 39, 4, 8, 7, kPicture, L""},
    {L"Button", static_cast<int>(IDC_YEAR_DOWN), 39, 12, 8, 7, kPicture, L""},
    {L"Static", static_cast<int>(IDC_LUNAR_YEAR_LABEL), 53, 7, 44, 10, kLabel, L""},
    {L"Static", static_cast<int>(IDC_MONTH_LABEL), 103, 7, 16, 10, kLabel, L""},
    {L"Button", static_cast<int>(IDC_MONTH_UP), 121, 4, 8, 7, kPicture, L""},
    {L"Button", static_cast<int>(IDC_MONTH_DOWN), 121, 12, 8, 7, kPicture, L""},
    {L"Button", static_cast<int>(IDC_MONTH_TEXT), 133, 7, 20, 10, BS_OWNERDRAW, L"月历"},
    {L"Button", static_cast<int>(IDC_TODAY), 159, 5, 14, 14, kPicture, L""},
};
constexpr pw::DialogTemplate kMonthPopup{static_cast<int>(IDD_MONTH_POPUP), WS_POPUP | DS_SETFONT, WS_EX_TOOLWINDOW, 0, 0,
                                         241, 170, L"", L"宋体", 9, kItems, std::size(kItems)};
}  // namespace

void RegisterAlendarHelpPopViewTemplates() {
  RegisterDateInfoWndTemplates();
  pw::RegisterDialogTemplate(&kMonthPopup);
}

}  // namespace ui
