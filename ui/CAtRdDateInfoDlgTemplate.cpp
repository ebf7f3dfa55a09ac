#include "ui/CAtRdDateInfoDlgTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "platform/win/StdControls.h"

namespace ui {

namespace {
namespace pw = platform::win;
constexpr DWORD kModalStyle = WS_POPUP | DS_SETFONT | DS_CENTER;
constexpr DWORD kCombo = WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE | CBS_HASSTRINGS;
// 宋体 9: a dialog unit is 1.5 pixels across and down; the dialog is 552 x 265 pixels. The pickers
// (made in code) stand at 150, 165 pixels, right of the date label. The timing row is hidden.
constexpr pw::DialogItem kItems[] = {
    {L"Button", static_cast<int>(IDC_RMD_TAB_BIRTHDAY), 13, 25, 61, 23, WS_VISIBLE, L"生日提醒"},
    {L"Button", static_cast<int>(IDC_RMD_TAB_ANNIVERSARY), 78, 25, 61, 23, WS_VISIBLE, L"纪念日提醒"},
    {L"Button", static_cast<int>(IDC_RMD_TAB_MEMO), 143, 25, 61, 23, WS_VISIBLE, L"备  忘"},
    {L"Static", static_cast<int>(IDC_RMD_NAME_LABEL), 40, 62, 50, 10, WS_VISIBLE, L"姓  名："},
    {L"Static", static_cast<int>(IDC_RMD_TITLE_LABEL), 40, 62, 50, 10, 0, L"标题："},
    {L"Edit", static_cast<int>(IDC_RMD_NAME), 100, 59, 107, 14, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, L""},
    {L"Edit", static_cast<int>(IDC_RMD_TITLE), 100, 59, 107, 14, WS_TABSTOP | ES_AUTOHSCROLL, L""},
    {L"Static", static_cast<int>(IDC_RMD_SEX_LABEL), 40, 86, 50, 10, WS_VISIBLE, L"性   别："},
    {L"ComboBox", static_cast<int>(IDC_RMD_SEX), 100, 84, 53, 80, WS_VISIBLE | kCombo, L""},
    {L"Static", static_cast<int>(IDC_RMD_RELATION_LABEL), 170, 86, 50, 10, WS_VISIBLE, L"与你关系："},
    {L"ComboBox", static_cast<int>(IDC_RMD_RELATION), 222, 84, 53, 80, WS_VISIBLE | kCombo, L""},
    {L"Static", static_cast<int>(IDC_RMD_CATEGORY_LABEL), 40, 86, 50, 10, 0, L"类别："},
    {L"ComboBox", static_cast<int>(IDC_RMD_CATEGORY), 100, 84, 53, 80, kCombo, L""},
    {L"Static", static_cast<int>(IDC_RMD_DATE_LABEL), 40, 112, 50, 10, WS_VISIBLE, L"生  日："},
    {L"Static", static_cast<int>(IDC_RMD_TIMING_LABEL), 40, 130, 50, 10, 0, L"提醒时间："},
    {L"ComboBox", static_cast<int>(IDC_RMD_TIMING), 100, 128, 70, 80, kCombo, L""},
    {L"Edit", static_cast<int>(IDC_RMD_DAY_COUNT), 175, 128, 20, 14, WS_TABSTOP, L""},
    {L"Static", static_cast<int>(IDC_RMD_DAYS_LABEL), 198, 130, 12, 10, 0, L"天"},
    {L"Static", static_cast<int>(IDC_RMD_DETAIL_LABEL), 40, 131, 50, 10, 0, L"详  细："},
    {L"Edit", static_cast<int>(IDC_RMD_DETAIL), 100, 128, 227, 18,
     WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_BORDER, L""},
    // Clear above the dialog mask's bottom rule, 9 pixels above the edge.
    {L"Button", IDOK, 123, 150, 51, 19, WS_VISIBLE | WS_TABSTOP, L"确定"},
    {L"Button", IDCANCEL, 190, 150, 51, 19, WS_VISIBLE | WS_TABSTOP, L"取消"},
};
constexpr pw::DialogTemplate kDialog{static_cast<int>(IDD_REMINDER_DIALOG), kModalStyle, 0, 0, 0, 368, 177,
                                     L"自动提醒信息窗口", L"宋体", 9, kItems, std::size(kItems)};
}  // namespace

void RegisterAtRdDateInfoDlgTemplates() { pw::RegisterDialogTemplate(&kDialog); }

}  // namespace ui
