// Template 130: today's almanac panel. The drop-down and search buttons are placed relative to the
// search box, into which they move at start.
#include "platform/win/DialogTemplate.h"
#include "ui/AlmanacTemplates.h"
#include "ui/CTodayHuaLiWnd.h"

namespace {
namespace pw = platform::win;
constexpr pw::DialogItem kItems[] = {
    {L"Static", IDC_HUALI_TITLE, 7, 6, 47, 10, WS_VISIBLE, L"今日黄历"},
    {L"Edit", IDC_HUALI_EDIT, 56, 3, 114, 16, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, L""},
    {L"Button", IDC_HUALI_TERMS, 3, 3, 10, 10, WS_VISIBLE, L""},
    {L"Button", IDC_HUALI_SEARCH, 97, 2, 15, 12, WS_VISIBLE, L""},
    {L"Button", IDC_HUALI_ARROW, 174, 5, 11, 11, WS_VISIBLE, L""},
};
constexpr pw::DialogTemplate kPanel{static_cast<int>(IDD_TODAY_HUALI), WS_CHILD | DS_SETFONT, 0, 0, 0, 192, 64, L"",
                                    L"宋体", 9, kItems, std::size(kItems)};
}  // namespace

namespace ui {
void RegisterTodayHuaLiTemplates() { pw::RegisterDialogTemplate(&kPanel); }
}  // namespace ui
