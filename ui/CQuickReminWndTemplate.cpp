#include "ui/CQuickReminWndTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "platform/win/StdControls.h"
#include "ui/SidePanelLook.h"

namespace ui {

namespace {
namespace pw = platform::win;
// MS Shell Dlg 8: a dialog unit is 1.5 pixels across and 1.625 down; the panel is 276 x 100 pixels.
// Everything starts hidden; the first date change shows it. The add button's place is taken
// inside the input edit, into which it moves.
constexpr pw::DialogItem kItems[] = {
    {L"Edit", static_cast<int>(IDC_NOTE_INPUT), 37, 2, 63, 13, WS_TABSTOP | ES_AUTOHSCROLL, L""},
    {L"Button", static_cast<int>(IDC_NOTE_ADD), 51, 2, 11, 10, 0, L""},
    {L"Button", static_cast<int>(IDC_PANEL_FILTER_ALL), 103, 2, 23, 13, 0, L"全部"},
    {L"Button", static_cast<int>(IDC_PANEL_FILTER_SECOND), 127, 2, 23, 13, 0, L"天"},
    {L"Button", static_cast<int>(IDC_PANEL_FILTER_THIRD), 151, 2, 23, 13, 0, L"周"},
    {L"Button", static_cast<int>(IDC_PANEL_COLLAPSE), 172, 4, 11, 10, 0, L""},
};
constexpr pw::DialogTemplate kPanel{static_cast<int>(IDD_QUICK_NOTES), WS_CHILD | DS_SETFONT, 0, 0, 0, 184, 62, L"",
                                    L"MS Shell Dlg", 8, kItems, std::size(kItems)};
}  // namespace

void RegisterQuickReminWndTemplates() { pw::RegisterDialogTemplate(&kPanel); }

}  // namespace ui
