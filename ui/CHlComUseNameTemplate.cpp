// Template 136: the common-term query window. Its term and period buttons are made at run time.
#include "platform/win/DialogTemplate.h"
#include "ui/AlmanacTemplates.h"
#include "ui/CHlComUseName.h"

namespace {
namespace pw = platform::win;
// The window is tall enough for "确定" to stand clear above the mask's bottom rule.
constexpr pw::DialogItem kItems[] = {
    {L"Static", IDC_COM_USE_TITLE, 7, 6, 120, 11, WS_VISIBLE, L"选择常用黄历查询词汇"},
    {L"Button", IDC_COM_USE_CLOSE, 181, 4, 11, 11, WS_VISIBLE | WS_TABSTOP, L""},
    {L"Static", IDC_COM_USE_PERIOD_LABEL, 7, 70, 53, 10, WS_VISIBLE, L"查询时间"},
    {L"Button", IDC_COM_USE_PREV, 113, 67, 32, 13, WS_VISIBLE | WS_TABSTOP, L"上页"},
    {L"Button", IDC_COM_USE_NEXT, 148, 67, 32, 13, WS_VISIBLE | WS_TABSTOP, L"下页"},
    {L"Button", IDC_COM_USE_OK, 148, 97, 32, 12, WS_VISIBLE | WS_TABSTOP, L"确定"},
};
constexpr pw::DialogTemplate kComUseName{static_cast<int>(IDD_HL_COM_USE_NAME), WS_POPUP | DS_SETFONT, 0, 0, 0, 196,
                                         117, L"", L"宋体", 9, kItems, std::size(kItems)};
}  // namespace

namespace ui {
void RegisterHlComUseNameTemplates() { pw::RegisterDialogTemplate(&kComUseName); }
}  // namespace ui
