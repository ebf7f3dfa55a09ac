// The settings dialog under a person's pointer, on a display of its own: boxes ticked with clicks
// and "应用" pressed store what the boxes show (no panel at all, start with the desktop session
// switched on and off), the calendar window hears of the save at once, and "检查升级" tells the
// update check's answer.
#include <unistd.h>

#include <fstream>

#include "DialogsFixture.h"
#include "OnScreen.h"
#include "core/AstroContextHelpers.h"
#include "support/FolderLimits.h"
#include "ui/CSetConfigDlg.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/UiMessages.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;

class SettingsDialogOnScreen : public OnScreen<DialogsTest> {
 protected:
  void SetUp() override {
    OnScreen<DialogsTest>::SetUp();
    if (!desktoptest::IsChild()) return;
    ui::RegisterSetConfigTemplates();
  }

  // Opens the dialog (modeless, so the test drives it from its own loop) and waits until it is on
  // the screen and active.
  void Open(CSetConfigDlg& dlg) {
    ASSERT_TRUE(dlg.Create(IDD_SET_CONFIG, nullptr));
    dlg.SetWindowPos(nullptr, 200, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
    ASSERT_TRUE(input_->WaitShown(dlg.m_hWnd));
  }
  static int Ticked(CSetConfigDlg& dlg, UINT id) { return dlg.Page().Box(id)->GetCheck(); }
  // Clicks a box of the page and waits until it shows the click.
  void Click(CSetConfigDlg& dlg, UINT id) {
    const int before = Ticked(dlg, id);
    input_->Click(dlg.Page().Box(id)->m_hWnd);
    input_->ServeUntil([&] { return Ticked(dlg, id) != before; }, "the box " + std::to_string(id) + " changing");
  }
  // Clicks a button (of the dialog or of its page) and waits for the box it shows, answered
  // with its first button; what the boxes said.
  std::vector<Box> PressForBox(CSetConfigDlg& dlg, UINT id) {
    HWND button = ::GetDlgItem(dlg.m_hWnd, static_cast<int>(id));
    if (!button) button = ::GetDlgItem(dlg.Page().m_hWnd, static_cast<int>(id));
    EXPECT_NE(button, nullptr) << id;
    std::vector<Box> seen;
    if (!button) return seen;
    input_->Click(button);
    input_->ServeUntil(
        [&] {
          for (Box& b : TakeBoxes()) seen.push_back(std::move(b));
          return !seen.empty();
        },
        "a box after the button " + std::to_string(id));
    return seen;
  }
};

TEST_F(SettingsDialogOnScreen, UntickingEveryViewStoresNoPanel) {
  ON_SCREEN_ONLY();
  Store(L"IsShowWhichOne", L"14");
  CSetConfigDlg dlg;
  Open(dlg);
  for (UINT id : {IDC_SET_VIEW_ALMANAC, IDC_SET_VIEW_REMINDER, IDC_SET_VIEW_NOTES}) {
    ASSERT_EQ(Ticked(dlg, id), 1) << id;
    Click(dlg, id);
  }
  const auto boxes = PressForBox(dlg, IDC_SET_APPLY);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"保存成功");
  EXPECT_EQ(Stored(L"IsShowWhichOne"), L"0");
  // The dialog stays open after applying.
  EXPECT_TRUE(dlg.IsWindowVisible());
}

// A full disk: 应用 says that not everything was saved, the file keeps what it held and the boxes
// keep what the person ticked; once the disk has room, the same boxes apply.
TEST_F(SettingsDialogOnScreen, OnAFullDiskApplySaysSoAndTheBoxesKeepTheirTicks) {
  ON_SCREEN_ONLY();
  Store(L"IsShowWhichOne", L"14");
  CSetConfigDlg dlg;
  Open(dlg);
  Click(dlg, IDC_SET_VIEW_REMINDER);
  {
    testsupport::FullDisk full(program_);
    const auto boxes = PressForBox(dlg, IDC_SET_APPLY);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, L"错误");
    EXPECT_EQ(boxes[0].text, L"设置没有全部保存：无法写入设置文件。请检查磁盘空间和文件夹权限，然后再点“应用”。");
    EXPECT_EQ(Stored(L"IsShowWhichOne"), L"14");
    EXPECT_EQ(Ticked(dlg, IDC_SET_VIEW_REMINDER), 0);
    EXPECT_EQ(Ticked(dlg, IDC_SET_VIEW_ALMANAC), 1);
    EXPECT_TRUE(dlg.IsWindowVisible());
  }
  EXPECT_EQ(PressForBox(dlg, IDC_SET_APPLY).at(0).text, L"保存成功");
  EXPECT_EQ(Stored(L"IsShowWhichOne"), L"10");
}

TEST_F(SettingsDialogOnScreen, StartWithTheSessionIsSwitchedOnAndOff) {
  ON_SCREEN_ONLY();
  {
    CSetConfigDlg dlg;
    Open(dlg);
    EXPECT_EQ(Ticked(dlg, IDC_SET_AUTORUN), 0);
    Click(dlg, IDC_SET_AUTORUN);
    EXPECT_EQ(PressForBox(dlg, IDC_SET_APPLY).at(0).text, L"保存成功");
    EXPECT_EQ(Ticked(dlg, IDC_SET_AUTORUN), 1);
  }
  EXPECT_EQ(RunValue(), GetMainExePath());
  ASSERT_TRUE(fs::exists(AutostartEntry()));
  {
    CSetConfigDlg dlg;  // a new opening reads the Run value
    Open(dlg);
    EXPECT_EQ(Ticked(dlg, IDC_SET_AUTORUN), 1);
    Click(dlg, IDC_SET_AUTORUN);
    EXPECT_EQ(PressForBox(dlg, IDC_SET_APPLY).at(0).text, L"保存成功");
  }
  EXPECT_EQ(RunValue(), L"<no value>");
  EXPECT_FALSE(fs::exists(AutostartEntry()));
}

TEST_F(SettingsDialogOnScreen, TheUpdateCheckTellsItsAnswer) {
  ON_SCREEN_ONLY();
  struct Case {
    int answer;
    const wchar_t* text;  // null: no message
  };
  const Case cases[] = {{0, L"服务器连接失败"}, {2, L"请登录再更新"}, {3, L"已是最新版"}};
  CSetConfigDlg dlg;
  Open(dlg);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    dialogsContext_->updateAnswer = c.answer;
    const auto boxes = PressForBox(dlg, IDC_SET_CHECK_UPDATE);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, c.text);
    EXPECT_EQ(boxes[0].caption, L"提示");
  }
  // An update on its way says nothing here: the check is asked and no box follows.
  dialogsContext_->updateAnswer = 1;
  input_->Click(::GetDlgItem(dlg.Page().m_hWnd, IDC_SET_CHECK_UPDATE));
  input_->ServeUntil([&] { return dialogsContext_->updateAsked == 4; }, "the fourth update check");
  EXPECT_TRUE(TakeBoxes().empty());
  EXPECT_TRUE(dlg.IsWindowVisible());
}

TEST_F(SettingsDialogOnScreen, TheCalendarWindowIsToldToShowTheSavedPanelsAtOnce) {
  ON_SCREEN_ONLY();
  HWND calendar = Make({0, 0, 10, 10}, nullptr, 0);
  ASSERT_TRUE(RegisterWndHelper(calendar, L"CParvelCalendarWnd"));
  CSetConfigDlg dlg;
  Open(dlg);
  ASSERT_EQ(Ticked(dlg, IDC_SET_VIEW_REMINDER), 0);
  Click(dlg, IDC_SET_VIEW_REMINDER);
  ClearLog();
  const auto boxes = PressForBox(dlg, IDC_SET_APPLY);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"保存成功");
  // Told once, after the settings are written, so the window reads what was applied.
  const auto notices = Messages(calendar, {ui::UM_SETTINGS_SAVED});
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].lParam, static_cast<LPARAM>(ui::ID_SETTINGS_SAVED));
  EXPECT_EQ(Stored(L"IsShowWhichOne"), L"6");
}

// Run from the menu of the calendar window, the settings dialog has the hidden host as its parent
// while a cover lies over the calendar window. It belongs to the calendar window then: after its
// box "保存成功" it is still in front, and a click on 取消 right after the box reaches it.
TEST_F(SettingsDialogOnScreen, RunForTheHiddenHostItStaysInFrontOfTheCoveredCalendarWindowAfterItsBox) {
  ON_SCREEN_ONLY();
  const RECT area{150, 100, 850, 650};
  HWND host = Make(area, nullptr, 0);
  HWND calendar = Make(area);
  HWND cover = ::CreateWindowExW(WS_EX_NOACTIVATE, wintest::kLogClass, L"", WS_POPUP, area.left, area.top,
                                 area.right - area.left, area.bottom - area.top, calendar, nullptr, nullptr, nullptr);
  ASSERT_TRUE(input_->WaitShown(calendar));
  ::ShowWindow(cover, SW_SHOWNOACTIVATE);
  CSetConfigDlg dlg(CWnd::FromHandle(host));
  constexpr UINT kDrive = WM_APP + 7;
  bool calendarEnabled = true;
  On(calendar, [&](HWND, UINT msg, WPARAM, LPARAM, bool* handled) -> LRESULT {
    if (msg != kDrive) return 0;
    *handled = true;
    if (!input_->WaitShown(dlg.m_hWnd)) return 0;
    calendarEnabled = ::IsWindowEnabled(calendar) != FALSE;
    const auto boxes = PressForBox(dlg, IDC_SET_APPLY);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(input_->ClickToClose(::GetDlgItem(dlg.m_hWnd, IDCANCEL)));
    if (::IsWindowVisible(dlg.m_hWnd)) dlg.EndDialog(IDABORT);  // the click was lost: the test ends
    return 0;
  });
  ::PostMessageW(calendar, kDrive, 0, 0);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(calendarEnabled) << "the calendar window took input while the dialog ran";
  EXPECT_TRUE(::IsWindowEnabled(calendar));
}

}  // namespace
}  // namespace uitest
