#include "ui/CDayYunshiParticWndTemplate.h"

#include "platform/win/DialogTemplate.h"

namespace {
namespace pw = platform::win;
constexpr pw::DialogTemplate kDayFortune{static_cast<int>(ui::IDD_DAY_FORTUNE), WS_CHILD | DS_SETFONT, 0, 0, 0, 159, 50,
                                         L"", L"宋体", 9, nullptr, 0};
}  // namespace

namespace ui {
void RegisterDayYunshiParticWndTemplates() { pw::RegisterDialogTemplate(&kDayFortune); }
}  // namespace ui
