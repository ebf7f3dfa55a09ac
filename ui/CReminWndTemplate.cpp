#include "ui/CReminWndTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "ui/SidePanelLook.h"

namespace ui {

namespace {
namespace pw = platform::win;
// MS Shell Dlg 8: a dialog unit is 1.5 pixels across and 1.625 down; the panel is 276 x 100 pixels.
// The buttons start hidden; the first date change shows them.
constexpr pw::DialogItem kItems[] = {
    {L"Button", static_cast<int>(IDC_REMINDER_ADD), 56, 2, 25, 13, 0, L"新增"},
    {L"Button", static_cast<int>(IDC_PANEL_FILTER_ALL), 83, 2, 25, 13, 0, L"全部"},
    {L"Button", static_cast<int>(IDC_PANEL_FILTER_SECOND), 110, 2, 25, 13, 0, L"近期"},
    {L"Button", static_cast<int>(IDC_PANEL_FILTER_THIRD), 137, 2, 25, 13, 0, L"过期"},
    {L"Button", static_cast<int>(IDC_PANEL_COLLAPSE), 172, 4, 11, 10, 0, L""},
};
constexpr pw::DialogTemplate kPanel{static_cast<int>(IDD_REMINDERS), WS_CHILD | DS_SETFONT, 0, 0, 0, 184, 62, L"",
                                    L"MS Shell Dlg", 8, kItems, std::size(kItems)};
}  // namespace

void RegisterReminWndTemplates() { pw::RegisterDialogTemplate(&kPanel); }

}  // namespace ui
