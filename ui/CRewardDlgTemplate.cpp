#include "ui/CRewardDlgTemplate.h"

#include <iterator>

#include "platform/win/DialogTemplate.h"
#include "ui/CRewardDlg.h"
#include "ui/RewardPage.h"

namespace {

namespace pw = platform::win;

// Modal dialogs open centred over their owner.
constexpr DWORD kModalStyle = WS_POPUP | DS_SETFONT | DS_CENTER;

constexpr pw::DialogItem kItems[] = {
    {L"Button", IDC_REWARD_MINE, 8, 21, 50, 16, WS_VISIBLE | WS_TABSTOP, L"我的悬赏"},
    {L"Button", IDC_REWARD_MORE, 62, 21, 50, 16, WS_VISIBLE | WS_TABSTOP, L"查看更多"},
};
constexpr pw::DialogTemplate kReward{static_cast<int>(IDD_REWARD), kModalStyle, 0, 0, 0, 506, 305,
                                     L"悬赏列表", L"宋体", 9, kItems, std::size(kItems)};
constexpr pw::DialogTemplate kWebReward{static_cast<int>(IDD_WEB_REWARD), WS_CHILD | DS_SETFONT, 0, 0, 0, 496, 260,
                                        L"", L"宋体", 9, nullptr, 0};

}  // namespace

namespace ui {
void RegisterRewardTemplates() {
  pw::RegisterDialogTemplate(&kReward);
  pw::RegisterDialogTemplate(&kWebReward);
  RegisterRewardPage();
}
}  // namespace ui
