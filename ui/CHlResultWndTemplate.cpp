// Templates 145 (the result window) and 138 (its page view), and the page, HTML resource 103.
#include "platform/win/DialogTemplate.h"
#include "ui/AlmanacTemplates.h"
#include "ui/CHlResultWnd.h"
#include "ui/HlResultPage.h"

namespace {
namespace pw = platform::win;

// The close button has no text because OnInitDialog gives it a picture.
constexpr pw::DialogItem kResultItems[] = {
    {L"Button", IDC_HL_RESULT_CLOSE, 172, 4, 11, 11, WS_VISIBLE | WS_TABSTOP, L""},
    {L"Static", IDC_HL_RESULT_CAPTION, 7, 6, 100, 11, WS_VISIBLE, L"黄历查询结果"},
};
constexpr pw::DialogTemplate kResultWnd{static_cast<int>(IDD_HL_RESULT_WND), WS_POPUP | DS_SETFONT, 0, 0, 0, 185, 246,
                                        L"黄历查询结果", L"宋体", 9, kResultItems, std::size(kResultItems)};
// A child without controls; its size here is only a start, since the page's OnSize fits it to the
// result window.
constexpr pw::DialogTemplate kResultPage{static_cast<int>(IDD_HL_SEARCH_RESULT), WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 0, 0, 0, 185,
                                         225, L"", L"宋体", 9, nullptr, 0};
}  // namespace

namespace ui {
// Both templates and the HTML page are registered together, because creating the result window
// also creates the page view inside it.
void RegisterHlResultTemplates() {
  pw::RegisterDialogTemplate(&kResultWnd);
  pw::RegisterDialogTemplate(&kResultPage);
  RegisterHlResultPage();
}
}  // namespace ui
