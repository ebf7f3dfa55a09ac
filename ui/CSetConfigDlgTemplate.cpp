#include "ui/CSetConfigDlgTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "ui/CSetConfigDlg.h"
#include "ui/CUserSetDlg.h"

namespace {

namespace pw = platform::win;

// Modal dialogs open centred over their owner.
constexpr DWORD kModalStyle = WS_POPUP | DS_SETFONT | DS_CENTER;

constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;
constexpr DWORD kHiddenCheck = WS_TABSTOP | BS_AUTOCHECKBOX;

// The buttons at the foot stand clear above the dialog mask's bottom rule, 9 pixels above the edge.
constexpr pw::DialogItem kDialogItems[] = {
    {L"Button", IDC_SET_APPLY, 238, 192, 50, 18, WS_VISIBLE | WS_TABSTOP, L"应用"},
    {L"Button", IDCANCEL, 292, 192, 50, 18, WS_VISIBLE | WS_TABSTOP, L"取消"},
};

constexpr pw::DialogItem kPageItems[] = {
    {L"Button", IDC_SET_BULLET_START, 12, 12, 8, 8, WS_VISIBLE, L""},
    {L"Static", IDC_SET_START_LABEL, 24, 11, 90, 10, WS_VISIBLE, L"启动设置："},
    {L"Button", IDC_SET_AUTORUN, 24, 28, 70, 12, kCheck, L"开机自动启动"},
    {L"Button", IDC_SET_SHOW_FRAME, 124, 28, 90, 12, kHiddenCheck, L"启动时弹出主窗口"},
    {L"Button", IDC_SET_POP_FORTUNE, 224, 28, 90, 12, kHiddenCheck, L"弹出每日运势提醒"},
    {L"Button", IDC_SET_OPEN_DORRIN, 24, 42, 90, 12, kHiddenCheck, L"启动时显示Dorrin"},
    {L"Button", IDC_SET_BULLET_VIEW, 12, 62, 8, 8, WS_VISIBLE, L""},
    {L"Static", IDC_SET_VIEW_LABEL, 24, 61, 90, 10, WS_VISIBLE, L"视图显示："},
    {L"Button", IDC_SET_VIEW_NONE, 224, 78, 60, 12, kHiddenCheck, L"无"},
    {L"Button", IDC_SET_VIEW_ALMANAC, 24, 78, 60, 12, kCheck, L"今日黄历"},
    {L"Button", IDC_SET_VIEW_REMINDER, 94, 78, 40, 12, kCheck, L"提醒"},
    {L"Button", IDC_SET_VIEW_NOTES, 150, 78, 40, 12, kCheck, L"速记"},
    {L"Button", IDC_SET_BULLET_UPDATE, 12, 104, 8, 8, WS_VISIBLE, L""},
    {L"Static", IDC_SET_UPDATE_LABEL, 24, 103, 90, 10, WS_VISIBLE, L"自动升级设置："},
    {L"Button", IDC_SET_UPDATE_REMIND, 24, 120, 60, 12, kCheck, L"提示升级"},
    {L"Button", IDC_SET_AUTO_UPDATE, 94, 120, 60, 12, kCheck, L"自动升级"},
    {L"Button", IDC_SET_CHECK_UPDATE, 240, 118, 56, 14, WS_VISIBLE | WS_TABSTOP, L"检查升级(U)"},
};

constexpr pw::DialogTemplate kDialog{static_cast<int>(IDD_SET_CONFIG), kModalStyle, 0, 0, 0, 351, 219,
                                     L"设置", L"宋体", 9, kDialogItems, std::size(kDialogItems)};
constexpr pw::DialogTemplate kPage{static_cast<int>(IDD_USER_SET), WS_CHILD | DS_SETFONT, 0, 0, 0, 326, 160, L"",
                                   L"宋体", 9, kPageItems, std::size(kPageItems)};

}  // namespace

namespace ui {
void RegisterSetConfigTemplates() {
  pw::RegisterDialogTemplate(&kDialog);
  pw::RegisterDialogTemplate(&kPage);
}
}  // namespace ui
