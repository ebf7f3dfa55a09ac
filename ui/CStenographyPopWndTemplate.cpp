#include "ui/CStenographyPopWndTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "platform/win/StdControls.h"

namespace ui {

namespace {
namespace pw = platform::win;
// 宋体 9: a dialog unit is 1.5 pixels across and down; the pop-up is 240 x 201 pixels.
constexpr pw::DialogItem kItems[] = {
    {L"Edit", static_cast<int>(IDC_NOTE_POPUP_EDIT), 7, 24, 146, 74,
     WS_VISIBLE | WS_TABSTOP | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, L""},
    {L"Button", static_cast<int>(IDC_NOTE_POPUP_CHANGE), 9, 108, 40, 16, WS_VISIBLE | WS_TABSTOP, L"修改"},
    {L"Button", static_cast<int>(IDC_NOTE_POPUP_CANCEL), 60, 108, 40, 16, WS_VISIBLE | WS_TABSTOP, L"取消"},
    {L"Button", static_cast<int>(IDC_NOTE_POPUP_DELETE), 111, 108, 40, 16, WS_VISIBLE | WS_TABSTOP, L"删除"},
    {L"Button", static_cast<int>(IDC_NOTE_POPUP_CLOSE), 144, 4, 11, 11, WS_VISIBLE, L""},
};
constexpr pw::DialogTemplate kPopup{static_cast<int>(IDD_NOTE_POPUP), WS_POPUP | DS_SETFONT, 0, 0, 0, 160, 134, L"",
                                    L"宋体", 9, kItems, std::size(kItems)};
}  // namespace

void RegisterStenographyPopWndTemplates() { pw::RegisterDialogTemplate(&kPopup); }

}  // namespace ui
