// Template 139: the almanac sub-panel, a child without controls.
#include "platform/win/DialogTemplate.h"
#include "ui/AlmanacTemplates.h"
#include "ui/CSubTodayHlDlg.h"

namespace {
namespace pw = platform::win;
constexpr pw::DialogTemplate kSubPanel{static_cast<int>(IDD_SUB_TODAY_HL), WS_CHILD | DS_SETFONT, 0, 0, 0, 184, 62, L"",
                                       L"宋体", 9, nullptr, 0};
}  // namespace

namespace ui {
void RegisterSubTodayHlTemplates() { pw::RegisterDialogTemplate(&kSubPanel); }
}  // namespace ui
