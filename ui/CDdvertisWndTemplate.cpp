#include "ui/CDdvertisWndTemplate.h"

#include <iterator>

#include "platform/win/ControlStyles.h"
#include "platform/win/DialogTemplate.h"

namespace {
namespace pw = platform::win;
using namespace ui;
// Three rows in 37 dialog units: the title with the close button, the luck texts, the leisure link.
constexpr pw::DialogItem kLuckGuideItems[] = {
    {L"Static", IDC_LUCK_TITLE, 6, 3, 50, 9, WS_VISIBLE, L"开运指南"},
    {L"Static", IDC_LUCK_NUMBER, 6, 14, 54, 9, WS_VISIBLE, L""},
    {L"Static", IDC_LUCK_COLOUR, 62, 14, 54, 9, WS_VISIBLE, L""},
    {L"Static", IDC_LUCK_DIRECTION, 118, 14, 66, 9, WS_VISIBLE, L""},
    {L"Static", IDC_LEISURE_LABEL, 6, 25, 24, 9, WS_VISIBLE, L""},
    {L"Button", IDC_LEISURE_LINK, 30, 24, 150, 11, WS_VISIBLE | BS_OWNERDRAW, L""},
    {L"Button", IDCANCEL, 172, 2, 11, 11, BS_OWNERDRAW, L""},
};
constexpr pw::DialogTemplate kLuckGuide{static_cast<int>(IDD_LUCK_GUIDE), WS_CHILD | DS_SETFONT, 0, 0, 0, 187, 37,
                                        L"", L"宋体", 9, kLuckGuideItems, std::size(kLuckGuideItems)};
}  // namespace

namespace ui {
void RegisterDdvertisWndTemplates() { pw::RegisterDialogTemplate(&kLuckGuide); }
}  // namespace ui
