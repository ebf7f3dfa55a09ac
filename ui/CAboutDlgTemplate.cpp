#include "ui/CAboutDlgTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "ui/CAboutDlg.h"

namespace {

namespace pw = platform::win;

// Modal dialogs open centred over their owner.
constexpr DWORD kModalStyle = WS_POPUP | DS_SETFONT | DS_CENTER;

constexpr pw::DialogItem kItems[] = {
    {L"Static", IDC_ABOUT_VERSION, 14, 32, 204, 10, WS_VISIBLE, L"Movo每日Kelvaro 版本v1.4.4.Beta.418833"},
    {L"Static", IDC_ABOUT_RIGHTS, 14, 48, 204, 10, WS_VISIBLE, L"版权所有 (C) Movo 保留所有权利"},
    {L"Button", IDC_ABOUT_SITE, 14, 72, 110, 10, WS_VISIBLE | WS_TABSTOP, L""},
    {L"Button", IDC_ABOUT_FEEDBACK, 170, 72, 46, 10, WS_VISIBLE | WS_TABSTOP, L"反馈意见"},
};
constexpr pw::DialogTemplate kAbout{static_cast<int>(IDD_ABOUT), kModalStyle, 0, 0, 0, 230, 101,
                                    L"关于MovoKelvaro", L"宋体", 9, kItems, std::size(kItems)};

}  // namespace

namespace ui {
void RegisterAboutTemplates() { pw::RegisterDialogTemplate(&kAbout); }
}  // namespace ui
