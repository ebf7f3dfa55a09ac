// The templates of the calendar window's panel slots, for the panels not built yet.
#include "platform/win/DialogTemplate.h"
#include "ui/CPanelPlaceholder.h"

namespace {
namespace pw = platform::win;

constexpr DWORD kPanelStyle = WS_CHILD | DS_SETFONT;
constexpr const wchar_t* kFont = L"MS Shell Dlg";
constexpr WORD kFontSize = 8;

constexpr pw::DialogTemplate kPlaceholders[] = {
    {130, kPanelStyle, 0, 0, 0, 192, 64, L"", kFont, kFontSize, nullptr, 0},   // almanac panel
    {131, kPanelStyle, 0, 0, 0, 187, 37, L"", kFont, kFontSize, nullptr, 0},   // luck guide strip
    {132, kPanelStyle, 0, 0, 0, 184, 62, L"", kFont, kFontSize, nullptr, 0},   // reminder panel
    {133, kPanelStyle, 0, 0, 0, 184, 62, L"", kFont, kFontSize, nullptr, 0},   // quick-note panel
    {134, kPanelStyle, 0, 0, 0, 189, 105, L"", kFont, kFontSize, nullptr, 0},  // weather strip
    {135, kPanelStyle, 0, 0, 0, 265, 162, L"", kFont, kFontSize, nullptr, 0},  // time panel
};
}  // namespace

namespace ui {
void RegisterPlaceholderTemplates() {
  for (const auto& t : kPlaceholders)
    if (!pw::FindDialogTemplate(t.id)) pw::RegisterDialogTemplate(&t);
}
}  // namespace ui
