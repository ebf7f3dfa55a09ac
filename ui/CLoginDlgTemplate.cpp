#include "ui/CLoginDlgTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "ui/CLoginByCap.h"
#include "ui/CLoginDlg.h"
#include "ui/CSetLoginModeDlg.h"

namespace {

namespace pw = platform::win;

// Modal dialogs open centred over their owner.
constexpr DWORD kModalStyle = WS_POPUP | WS_SYSMENU | DS_SETFONT | DS_CENTER;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP;
constexpr DWORD kCheck = WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX;

// The buttons at the foot stand clear above the dialog mask's bottom rule, 9 pixels above the edge.
constexpr pw::DialogItem kModeItems[] = {
    {L"Button", IDOK, 90, 121, 78, 16, kPush | BS_DEFPUSHBUTTON, L"使用Movo帐号登录"},
    {L"Button", IDCANCEL, 190, 121, 78, 16, kPush | BS_DEFPUSHBUTTON, L"免登录"},
};
constexpr pw::DialogTemplate kMode{static_cast<int>(IDD_LOGIN_MODE), kModalStyle, 0, 0, 0, 367, 145,
                                   L"Movo每日Kelvaro", L"MS Shell Dlg", 8, kModeItems, std::size(kModeItems)};

constexpr pw::DialogItem kLoginItems[] = {
    {L"ComboBox", IDC_LOGIN_USER, 50, 28, 101, 59,
     WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_SORT | CBS_AUTOHSCROLL | CBS_HASSTRINGS, L""},
    {L"Edit", IDC_LOGIN_PASSWORD, 50, 60, 101, 12, WS_VISIBLE | WS_TABSTOP | ES_PASSWORD | ES_AUTOHSCROLL, L""},
    {L"Static", IDC_LOGIN_USER_LABEL, 15, 30, 34, 8, WS_VISIBLE, L"用户名"},
    {L"Static", IDC_LOGIN_PASSWORD_LABEL, 15, 62, 24, 8, WS_VISIBLE, L"密码"},
    {L"Button", IDC_LOGIN_OK, 37, 97, 50, 14, kPush, L"登录"},
    {L"Button", IDC_LOGIN_REGISTER, 156, 27, 31, 14, kPush, L"注册"},
    {L"Button", IDC_LOGIN_CANCEL, 110, 97, 50, 14, kPush, L"取消"},
    {L"Button", IDC_LOGIN_REMEMBER, 49, 79, 55, 14, kCheck, L"记住密码"},
    {L"Button", IDC_LOGIN_AUTO, 121, 81, 58, 10, kCheck, L"自动登录"},
};
constexpr pw::DialogTemplate kLogin{static_cast<int>(IDD_LOGIN), kModalStyle, 0, 0, 0, 201, 124,
                                    L"用户登录", L"MS Shell Dlg", 8, kLoginItems, std::size(kLoginItems)};

constexpr pw::DialogItem kCheckCodeItems[] = {
    {L"Static", -1, 7, 54, 25, 8, WS_VISIBLE, L"校验码"},
    {L"Edit", IDC_CHECK_CODE, 46, 52, 64, 14, WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, L""},
    {L"Button", IDC_CHECK_CODE_LOGIN, 17, 75, 50, 20, kPush | BS_DEFPUSHBUTTON, L"登录"},
    {L"Button", IDC_CHECK_CODE_QUIT, 84, 75, 50, 20, kPush, L"退出"},
};
constexpr pw::DialogTemplate kCheckCode{static_cast<int>(IDD_LOGIN_CHECK_CODE),
                                        kModalStyle | WS_CAPTION | DS_MODALFRAME,
                                        0, 0, 0, 154, 102, L"请输入校验码", L"MS Shell Dlg", 8,
                                        kCheckCodeItems, std::size(kCheckCodeItems)};

}  // namespace

namespace ui {
void RegisterLoginTemplates() {
  pw::RegisterDialogTemplate(&kMode);
  pw::RegisterDialogTemplate(&kLogin);
  pw::RegisterDialogTemplate(&kCheckCode);
}
}  // namespace ui
