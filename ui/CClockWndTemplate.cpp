#include "ui/CClockWndTemplate.h"

#include "platform/win/DialogTemplate.h"

namespace ui {

namespace {
namespace pw = platform::win;
// 84 x 84 dialog units of the system font: 168 x 168 pixels.
constexpr pw::DialogTemplate kClock{static_cast<int>(IDD_CLOCK), WS_CHILD, 0, 0, 0, 84, 84, L"", nullptr, 0, nullptr, 0};
}  // namespace

void RegisterClockWndTemplates() { pw::RegisterDialogTemplate(&kClock); }

}  // namespace ui
