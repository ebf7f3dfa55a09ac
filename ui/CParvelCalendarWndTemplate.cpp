// The calendar window's dialog template and its two menus (while the window is shown, while it is
// hidden), which differ only in the first item.
#include <array>

#include "platform/win/DialogTemplate.h"
#include "platform/win/Menu.h"
#include "platform/win/StdControls.h"
#include "ui/CParvelCalendarWnd.h"
#include "ui/UiMessages.h"

namespace {
namespace pw = platform::win;

constexpr DWORD kTopButton = WS_VISIBLE | BS_OWNERDRAW;
constexpr DWORD kPanelButton = BS_OWNERDRAW;  // hidden

// Places and sizes are in dialog units, which scale with the template's font. For the four panel
// buttons CParvelCalendarWnd::LayoutTabButtons keeps only the resulting width and height and sets
// them in a row along the bottom edge, so a changed x or y here no longer shows once it has run.
constexpr pw::DialogItem kCalendarItems[] = {
    {L"Button", static_cast<int>(ui::IDC_CAL_MENU), 166, 1, 18, 12, kTopButton, L""},
    {L"Button", static_cast<int>(ui::IDC_CAL_SKIN), 152, 1, 18, 12, kTopButton, L""},
    {L"Button", static_cast<int>(ui::IDC_CAL_ACCOUNT), 76, 2, 18, 11, kTopButton, L""},
    {L"Button", static_cast<int>(ui::IDC_CAL_PANEL0), 7, 300, 39, 14, kPanelButton, L"今日黄历"},
    {L"Button", static_cast<int>(ui::IDC_CAL_PANEL1), 50, 301, 37, 14, kPanelButton, L"开运指南"},
    {L"Button", static_cast<int>(ui::IDC_CAL_PANEL2), 93, 301, 37, 14, kPanelButton, L"提醒"},
    {L"Button", static_cast<int>(ui::IDC_CAL_PANEL3), 139, 300, 32, 14, kPanelButton, L"速记"},
};
// WS_CLIPCHILDREN keeps the window's own painting off the child windows lying on it. DS_SETFONT
// makes the face and size given below count, and with them the pixel size of a dialog unit.
constexpr pw::DialogTemplate kCalendarWindow{static_cast<int>(IDD_CALENDAR_WINDOW),
                                             WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN | DS_SETFONT,
                                             0,
                                             0,
                                             0,
                                             209,
                                             321,
                                             L"",
                                             L"MS Shell Dlg",
                                             8,
                                             kCalendarItems,
                                             std::size(kCalendarItems)};

// The menu's items after the first one, which shows or hides the window.
constexpr std::array<pw::MenuItemDef, 11> CalendarMenuItems(pw::MenuItemDef first) {
  // The array's size is fixed at 11, and these are 11 entries with the separators. One entry fewer
  // would still compile and leave an empty item at the end, so the size has to change together
  // with the list.
  return {first,
          {MF_STRING, ui::ID_SETTINGS, L"设置"},
          {MF_STRING, ui::ID_OWNER, L"修改主人"},
          {MF_SEPARATOR, 0, nullptr},
          {MF_STRING, ui::ID_TOPMOST, L"置顶"},
          {MF_SEPARATOR, 0, nullptr},
          {MF_STRING, ui::ID_ABOUT, L"关于"},
          {MF_STRING, ui::ID_IDEA_BOARD, L"悬赏或建议..."},
          {MF_STRING, ui::ID_CHANGE_USER, L"更改用户登录"},
          {MF_STRING, ui::ID_LOG_OUT, L"注销登录"},
          {MF_STRING, ui::ID_APP_EXIT, L"退出"}};
}
// The bars below store pointers into these two arrays, so the arrays need names and static
// storage; a pointer into the temporary that CalendarMenuItems returns would dangle.
constexpr auto kShownItems = CalendarMenuItems({MF_STRING, ui::ID_HIDE_CALENDAR, L"关闭Dorrin"});
constexpr auto kHiddenItems = CalendarMenuItems({MF_STRING, ui::ID_SHOW_CALENDAR, L"打开Dorrin"});
const pw::MenuItemDef kShownBar[] = {{MF_POPUP, 0, L"Cal", kShownItems.data(), kShownItems.size()}};
const pw::MenuItemDef kHiddenBar[] = {{MF_POPUP, 0, L"Cal", kHiddenItems.data(), kHiddenItems.size()}};
const pw::MenuTemplate kShownMenu{static_cast<int>(ui::IDR_MENU_CAL_SHOWN), kShownBar, std::size(kShownBar)};
const pw::MenuTemplate kHiddenMenu{static_cast<int>(ui::IDR_MENU_CAL_HIDDEN), kHiddenBar, std::size(kHiddenBar)};

}  // namespace

namespace ui {
void RegisterCalendarWindowTemplates() {
  pw::RegisterDialogTemplate(&kCalendarWindow);
  pw::RegisterMenuTemplate(&kShownMenu);
  pw::RegisterMenuTemplate(&kHiddenMenu);
  RegisterCoverTemplates();
}
}  // namespace ui
