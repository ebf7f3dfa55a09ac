#include "ui/CSkinSetDlgTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "ui/CSkinSetDlg.h"

namespace {

namespace pw = platform::win;

constexpr pw::DialogItem kItems[] = {
    {L"Button", IDC_SKIN_CLOSE, 125, 5, 10, 10, WS_VISIBLE, L""},
};
constexpr pw::DialogTemplate kSkinSet{static_cast<int>(IDD_SKIN_SET), WS_POPUP | DS_SETFONT, 0, 0, 0, 139, 126,
                                      L"换肤", L"宋体", 9, kItems, std::size(kItems)};

}  // namespace

namespace ui {
void RegisterSkinSetTemplates() { pw::RegisterDialogTemplate(&kSkinSet); }
}  // namespace ui
