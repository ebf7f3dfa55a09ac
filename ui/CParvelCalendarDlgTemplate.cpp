// The host dialog's template: a small visible pop-up with one button that hides it (the dialog
// hides itself at once anyway).
#include "platform/win/DialogTemplate.h"
#include "platform/win/StdControls.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/UiMessages.h"

namespace {
namespace pw = platform::win;

constexpr pw::DialogItem kHostItems[] = {
    {L"Button", static_cast<int>(ui::IDC_HOST_HIDE), 5, 11, 50, 14, WS_VISIBLE | WS_TABSTOP, L"Button1"},
};
constexpr pw::DialogTemplate kHostDialog{static_cast<int>(IDD_HOST_DIALOG),
                                         WS_POPUP | WS_VISIBLE | WS_SYSMENU | DS_SETFONT,
                                         0,
                                         0,
                                         0,
                                         74,
                                         35,
                                         L"",
                                         L"宋体",
                                         9,
                                         kHostItems,
                                         std::size(kHostItems)};

}  // namespace

namespace ui {
void RegisterHostDialogTemplates() { pw::RegisterDialogTemplate(&kHostDialog); }
}  // namespace ui
