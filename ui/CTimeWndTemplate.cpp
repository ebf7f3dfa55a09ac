#include "ui/CTimeWndTemplate.h"

#include <iterator>

#include "platform/win/ControlStyles.h"
#include "platform/win/DialogTemplate.h"

namespace {
namespace pw = platform::win;
// The time and detail buttons are placed by the panel's layout; the arrow stays beside the date box.
constexpr pw::DialogItem kTimePanelItems[] = {
    {L"Button", static_cast<int>(ui::IDC_TIME_ARROW), 42, 32, 8, 7, WS_VISIBLE | BS_OWNERDRAW, L""},
    {L"Button", static_cast<int>(ui::IDC_TIME_BUTTON), 145, 77, 30, 10, BS_OWNERDRAW, L""},
    {L"Button", static_cast<int>(ui::IDC_TIME_DETAIL), 152, 167, 20, 9, BS_OWNERDRAW, L"详细"},
};
constexpr pw::DialogTemplate kTimePanel{static_cast<int>(ui::IDD_TIME_PANEL), WS_CHILD | DS_SETFONT, 0, 0, 0, 265, 162,
                                        L"", L"宋体", 9, kTimePanelItems, std::size(kTimePanelItems)};
}  // namespace

namespace ui {
void RegisterTimeWndTemplates() { pw::RegisterDialogTemplate(&kTimePanel); }
}  // namespace ui
