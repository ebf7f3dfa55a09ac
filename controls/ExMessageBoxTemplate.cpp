// Template 9000: the skinned message box, a popup without caption or border in 宋体 9.
#include "controls/ExMessageBoxTemplate.h"

#include <iterator>

#include "platform/win/ControlStyles.h"
#include "platform/win/DialogTemplate.h"

namespace {

constexpr platform::win::DialogItem kItems[] = {
    {L"Button", IDC_MSGBOX_FIRST, 126, 94, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, L""},
    {L"Button", IDC_MSGBOX_SECOND, 185, 94, 50, 14, WS_VISIBLE | WS_TABSTOP, L""},
    {L"Button", IDC_MSGBOX_CHECK, 11, 75, 101, 15, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"执行全部子操作"},
    {L"Static", IDC_MSGBOX_ICON, 6, 26, 29, 25, WS_VISIBLE | SS_OWNERDRAW, L""},
    {L"Button", IDC_MSGBOX_THIRD, 239, 94, 50, 14, WS_VISIBLE | WS_TABSTOP, L"BTN3"},
    {L"Static", IDC_MSGBOX_TITLE, 4, 4, 258, 18, WS_VISIBLE, L"标题"},
    {L"Button", IDC_MSGBOX_CLOSE, 281, 0, 17, 15, WS_VISIBLE, L""},
    {L"Static", IDC_MSGBOX_TITLEBAND, 0, 0, 277, 20, WS_VISIBLE | SS_OWNERDRAW, L""},
};

constexpr platform::win::DialogTemplate kTemplate{
    IDD_EXMESSAGEBOX, WS_POPUP | WS_VISIBLE | DS_SETFONT, 0, 0, 0, 300, 112, L"", L"宋体", 9, kItems, std::size(kItems)};

}  // namespace

void RegisterExMessageBoxTemplate() { platform::win::RegisterDialogTemplate(&kTemplate); }
