#include "platform/win/DialogTemplate.h"
#include "ui/CDayYunshiParticWnd.h"

namespace {
namespace pw = platform::win;
constexpr pw::DialogTemplate kDayFortune{static_cast<int>(IDD_DAY_FORTUNE), WS_CHILD | DS_SETFONT, 0, 0, 0, 159, 50,
                                         L"", L"宋体", 9, nullptr, 0};
}  // namespace

namespace ui {
void RegisterDayFortuneTemplates() { pw::RegisterDialogTemplate(&kDayFortune); }
}  // namespace ui
