#include "ui/CJiXiongPopWndTemplate.h"

#include "platform/win/DialogTemplate.h"

namespace ui {

namespace {
namespace pw = platform::win;
// 73 x 150 dialog units of the system font: 146 x 300 pixels.
constexpr pw::DialogTemplate kHoursPopup{static_cast<int>(IDD_HOURS_POPUP), WS_POPUP, 0, 0, 0, 73, 150, L"", nullptr, 0,
                                         nullptr, 0};
}  // namespace

void RegisterJiXiongPopWndTemplates() { pw::RegisterDialogTemplate(&kHoursPopup); }

}  // namespace ui
