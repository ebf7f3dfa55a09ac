#include "ui/CDateInfoWndTemplate.h"

#include "platform/win/DialogTemplate.h"

namespace ui {

namespace {
namespace pw = platform::win;
constexpr pw::DialogTemplate kMonthGrid{static_cast<int>(IDD_MONTH_GRID), WS_CHILD | DS_SETFONT, 0, 0, 0, 188, 118, L"",
                                        L"宋体", 9, nullptr, 0};
}  // namespace

void RegisterDateInfoWndTemplates() { pw::RegisterDialogTemplate(&kMonthGrid); }

}  // namespace ui
