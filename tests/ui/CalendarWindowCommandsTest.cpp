// The calendar window's messages and commands: date changes passed on to the panels, the menu and
// its commands under the cover, the account button, the skin pop-up beside the window, process
// commands, the keys that cannot close it, and the skin refresh.
#include <atomic>
#include <thread>

#include "CalendarWindowFixture.h"
#include "controls/ExMessageBoxTemplate.h"
#include "core/AstroContextHelpers.h"
#include "core/IProcessSendMegMgr.h"
#include "core/commands/CommandCodes.h"
#include "online/KivClient.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/CWinApp.h"
#include "platform/win/Clock.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinKeys.h"
#include "support/BoundedWait.h"
#include "ui/CAboutDlg.h"
#include "ui/CRewardDlg.h"
#include "ui/CSetConfigDlg.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

using DateChanges = std::vector<std::pair<WPARAM, LPARAM>>;

class CalendarCommandsTest : public CalendarWindowTest {
 protected:
  // The windows that take date changes, in a fixed order: the four panels, weather, time.
  std::vector<HWND> DateReceivers() {
    std::vector<HWND> out;
    for (int i = 0; i < 4; ++i) out.push_back(wnd_->Panel(i).pWnd->m_hWnd);
    out.push_back(wnd_->WeatherStrip().m_hWnd);
    out.push_back(wnd_->TimePanel().m_hWnd);
    return out;
  }
  std::vector<DateChanges> TakeAll() {
    std::vector<DateChanges> out;
    for (HWND h : DateReceivers()) out.push_back(TakeDateChanges(h));
    return out;
  }
  int ReadSetting(const wchar_t* key) {
    const std::wstring ini = platform::PathToWide(program_ / "userprofile.ini");
    return static_cast<int>(GetPrivateProfileIntW(L"userprofile", key, -1, ini.c_str()));
  }
  // What the posted date changes of a command are is still queued afterwards.
  void Command(UINT id) { wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }
};

// A message box that appears is looked at from the test's driver window, once it is laid out:
// its caption and whether the cover lay over the calendar window are noted, and it is answered.
constexpr UINT UM_LOOK_AT_BOX = WM_USER + 77;
HWND g_driver = nullptr;
LRESULT AnnounceBoxes(int code, WPARAM w, LPARAM l) {
  const auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (g_driver && cwp->message == WM_INITDIALOG && GetDlgItem(cwp->hwnd, IDC_MSGBOX_FIRST))
    PostMessageW(g_driver, UM_LOOK_AT_BOX, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
  return CallNextHookEx(nullptr, code, w, l);
}

// A skinned dialog that starts is announced to the driver window too.
constexpr UINT UM_LOOK_AT_DIALOG = WM_USER + 78;
LRESULT AnnounceDialogs(int code, WPARAM w, LPARAM l) {
  const auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (g_driver && cwp->message == WM_INITDIALOG && dynamic_cast<CBaseDialog*>(CWnd::FromHandlePermanent(cwp->hwnd)))
    PostMessageW(g_driver, UM_LOOK_AT_DIALOG, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
  return CallNextHookEx(nullptr, code, w, l);
}

TEST_F(CalendarCommandsTest, DateChangesReachThePanelsByWhatChanged) {
  Open();
  TakeAll();
  const struct {
    WPARAM flags;
    LPARAM picked;
    bool toAll;  // else only the time panel
  } cases[] = {
      {0x1, 0, false},   // a minute
      {0x10, 0, true},   // an hour
      {0x100, 1, true},  // a day the user picked
      {0x101, 0, true},  // a day at the turn of a minute
      {0x11, 0, true},   // an hour at the turn of a minute
      {0, 0, true},      // refresh everything
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(wnd_->SendMessage(ui::UM_DATE_CHANGED, c.flags, c.picked), 1);
    const auto got = TakeAll();
    for (std::size_t i = 0; i < got.size(); ++i) {
      const bool expected = c.toAll || i == got.size() - 1;
      ASSERT_EQ(got[i].size(), expected ? 1u : 0u) << "receiver " << i;
      if (expected) {
        EXPECT_EQ(got[i][0], std::make_pair(c.flags, c.picked)) << "receiver " << i;
      }
    }
  }
}

TEST_F(CalendarCommandsTest, TheStartAndALoginRefreshTheirOwnPanels) {
  Open();
  const DateChanges none, all{{0, 0}}, day{{0x100, 0x100}};
  // At the start every panel but the luck guide strip; after a login every panel but the almanac,
  // the time panel told of a new day.
  EXPECT_EQ(TakeAll(), (std::vector<DateChanges>{none, all, all, all, all, all}));
  wnd_->RefreshAfterLogin();
  EXPECT_EQ(TakeAll(), (std::vector<DateChanges>{all, none, all, all, all, day}));
}

TEST_F(CalendarCommandsTest, TheLoginFreeAccountHasNoLogOutAndIsAskedToLogInForTheIdeaBoard) {
  struct SeenBox {
    std::wstring caption;
    bool coverUp;
  };
  std::vector<SeenBox> boxes;
  g_driver = Make({0, 0, 1, 1}, nullptr, 0);
  On(g_driver, [&](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != UM_LOOK_AT_BOX) return 0;
    *handled = true;
    const HWND box = reinterpret_cast<HWND>(lParam);
    boxes.push_back({wintest::TextOfWindow(GetDlgItem(box, IDC_MSGBOX_TITLE)), wnd_->CoverIsUp()});
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(IDC_MSGBOX_FIRST, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box, IDC_MSGBOX_FIRST)));
    return 0;
  });
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &AnnounceBoxes, nullptr, GetCurrentThreadId());
  SignInLoginFree();
  Open();
  using V = std::vector<UINT>;
  const V tail{ui::ID_SETTINGS, ui::ID_OWNER,       0,          ui::ID_TOPMOST, 0, ui::ID_ABOUT, ui::ID_IDEA_BOARD,
               ui::ID_CHANGE_USER};
  auto expectMenu = [&](UINT first, bool logOut) {
    V ids{first};
    ids.insert(ids.end(), tail.begin(), tail.end());
    if (logOut) ids.push_back(ui::ID_LOG_OUT);
    ids.push_back(ui::ID_APP_EXIT);
    ASSERT_FALSE(wnd_->menus.empty());
    EXPECT_EQ(wnd_->menus.back().ids, ids);
  };
  EXPECT_EQ(wintest::TextOfWindow(wnd_->Button(ui::IDC_CAL_ACCOUNT).m_hWnd), L"未登录");
  RunMenu({VK_ESCAPE});
  expectMenu(ui::ID_HIDE_CALENDAR, false);
  // "悬赏或建议..." is the fourth item from the end here.
  RunMenu({VK_UP, VK_UP, VK_UP, VK_RETURN});
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, L"提示");
  EXPECT_TRUE(boxes[0].coverUp);
  EXPECT_TRUE(wnd_->runs.empty());
  EXPECT_FALSE(wnd_->CoverIsUp());

  // An account: its name on the button, "注销登录" in the menu, the idea board opens.
  SignInAccount();
  wnd_->RefreshAfterLogin();
  EXPECT_EQ(wintest::TextOfWindow(wnd_->Button(ui::IDC_CAL_ACCOUNT).m_hWnd), L"alice");
  wnd_->ShowWindow(SW_HIDE);
  RunMenu({VK_ESCAPE});
  expectMenu(ui::ID_SHOW_CALENDAR, true);
  RunMenu({VK_UP, VK_UP, VK_UP, VK_UP, VK_RETURN});
  ASSERT_EQ(wnd_->runs.size(), 1u);
  EXPECT_STREQ(wnd_->runs[0].dialog, "idea board");
  EXPECT_TRUE(wnd_->runs[0].coverUp);
  EXPECT_EQ(boxes.size(), 1u);
  // The account button is as wide as the name it shows.
  RECT button;
  wnd_->Button(ui::IDC_CAL_ACCOUNT).GetClientRect(&button);
  EXPECT_GE(button.right, 5 * 6);
  UnhookWindowsHookEx(hook);
  g_driver = nullptr;
}

TEST_F(CalendarCommandsTest, TheMenuOpensTheSettingsAboutAndIdeaBoardDialogs) {
  struct SeenDialog {
    UINT templateId;
    bool coverUp;
  };
  std::vector<SeenDialog> seen;
  g_driver = Make({0, 0, 1, 1}, nullptr, 0);
  On(g_driver, [&](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != UM_LOOK_AT_DIALOG) return 0;
    *handled = true;
    const HWND dialog = reinterpret_cast<HWND>(lParam);
    auto* d = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog));
    seen.push_back({d ? d->m_nIDHelp : 0, wnd_->CoverIsUp()});
    if (seen.size() == 1) {
      pw::PaintPending();
      EXPECT_TRUE(pw::SaveScreenPng(Artifact("calendar-window-under-cover.png")));
    }
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(ui::ID_TITLE_CLOSE, BN_CLICKED), 0);
    return 0;
  });
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &AnnounceDialogs, nullptr, GetCurrentThreadId());
  SignInAccount();
  Open();
  wnd_->realDialogs = true;
  for (UINT command : {ui::ID_SETTINGS, ui::ID_ABOUT, ui::ID_IDEA_BOARD}) Command(command);
  UnhookWindowsHookEx(hook);
  g_driver = nullptr;
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].templateId, IDD_SET_CONFIG);
  EXPECT_TRUE(seen[0].coverUp);
  EXPECT_EQ(seen[1].templateId, IDD_ABOUT);
  EXPECT_FALSE(seen[1].coverUp);
  EXPECT_EQ(seen[2].templateId, IDD_REWARD);
  EXPECT_TRUE(seen[2].coverUp);
  ASSERT_EQ(wnd_->runs.size(), 3u);
  for (const auto& run : wnd_->runs) EXPECT_FALSE(wnd_->Cover().IsWindowVisible()) << run.dialog;
}

TEST_F(CalendarCommandsTest, TopmostToggledTwiceComesBackToItsStoredValue) {
  for (const int stored : {0, 1}) {
    SCOPED_TRACE(stored);
    WriteSetting(L"IsCalZD", stored);
    Open();
    EXPECT_EQ(wnd_->IsTopmost(), stored);
    EXPECT_EQ((wnd_->GetExStyle() & WS_EX_TOPMOST) != 0, stored == 1);
    for (int toggle = 1; toggle <= 2; ++toggle) {
      RunMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});  // the separator is skipped
      const int now = toggle == 1 ? 1 - stored : stored;
      EXPECT_EQ(wnd_->menus.back().topmostTicked, toggle == 1 ? stored == 1 : stored == 0) << toggle;
      EXPECT_EQ(ReadSetting(L"IsCalZD"), now) << toggle;
      EXPECT_EQ((wnd_->GetExStyle() & WS_EX_TOPMOST) != 0, now == 1) << toggle;
    }
    wnd_.reset();
  }
}

// A docking slide puts the window on top whatever the setting: the tick says so, and choosing it
// takes the window off the top.
TEST_F(CalendarCommandsTest, TheTopmostTickShowsTheWindowOnTopAfterASlide) {
  WriteSetting(L"IsCalZD", 0);
  Open();
  wnd_->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  RunMenu({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
  EXPECT_TRUE(wnd_->menus.back().topmostTicked);
  EXPECT_EQ(ReadSetting(L"IsCalZD"), 0);
  EXPECT_FALSE(wnd_->GetExStyle() & WS_EX_TOPMOST);
}

TEST_F(CalendarCommandsTest, TheSkinPopUpOpensLeftOfTheWindowOrRightOfItAtTheLeftEdge) {
  Open();
  auto clickSkin = [&] {
    RECT r;
    wnd_->Button(ui::IDC_CAL_SKIN).GetWindowRect(&r);
    pw::InjectClick(POINT{r.left + 5, (r.top + r.bottom) / 2});
    Pump();
  };
  clickSkin();
  CPopWnd& pop = wnd_->SkinPopup();
  ASSERT_TRUE(pop.GetSafeHwnd());
  EXPECT_TRUE(pop.IsWindowVisible());
  const HWND first = pop.m_hWnd;
  RECT p;
  pop.GetWindowRect(&p);
  EXPECT_EQ(p.right, 1640 - 1);
  EXPECT_EQ(p.top, 0);
  pw::PaintPending();
  const RECT shown{p.left - 10, 0, 1920, 420};
  EXPECT_TRUE(pw::SaveScreenPng(Artifact("calendar-window-skin-chooser.png"), &shown));
  pop.ShowWindow(SW_HIDE);
  // Docked at the left edge there is no room on the left.
  wnd_->MoveWindow(0, 100, 280, 651);
  clickSkin();
  pop.GetWindowRect(&p);
  EXPECT_EQ(p.left, 280);
  EXPECT_EQ(p.top, 100);
  EXPECT_TRUE(pop.IsWindowVisible());
  EXPECT_EQ(pop.m_hWnd, first);
}

TEST_F(CalendarCommandsTest, ProcessCommandsSetTheSessionQuitAndShow) {
  HWND hostDlg = Make({0, 0, 0, 0}, nullptr, 0);
  SignInAccount();
  Open();
  ASSERT_TRUE(RegisterWndHelper(hostDlg, L"CParvelCalendarDlg"));
  IProcessSendMegMgr* messenger = nullptr;
  ASSERT_EQ(context_->GetProcessSendMegMgr(&messenger), 1);
  auto viaMessenger = [&](ULONG_PTR code, const char* text) {
    std::string json = std::string("{\"strWndName\":\"CParvelCalendarWnd\",\"strSend\":\"") + text + "\"}";
    COPYDATASTRUCT data{code, static_cast<DWORD>(json.size() + 1), json.data()};
    return messenger->OnCopyData(&data);
  };
  // 1825: the text becomes the session id of the account client.
  ASSERT_TRUE(viaMessenger(1825, "S42"));
  CKivClient* session = nullptr;
  ASSERT_EQ(context_->GetSession(&session), 1);
  EXPECT_EQ(session->GetSidW(), L"S42");
  // 33040 shows the hidden window; a code meant for another window changes nothing.
  wnd_->ShowWindow(SW_HIDE);
  EXPECT_EQ(wnd_->SendMessage(ui::UM_PROCESS_COMMAND, 0, CMD_REFRESH_CALENDAR_VIEW), 1);
  EXPECT_FALSE(wnd_->IsWindowVisible());
  EXPECT_TRUE(viaMessenger(33040, ""));
  EXPECT_TRUE(wnd_->IsWindowVisible());
  EXPECT_TRUE(Messages(hostDlg, {ui::UM_APP_QUIT}).empty());
  // 33037 ends the program through the host dialog at once; the menu's "退出" asks first: No
  // keeps it, Yes ends it.
  EXPECT_TRUE(viaMessenger(33037, ""));
  EXPECT_EQ(Messages(hostDlg, {ui::UM_APP_QUIT}).size(), 1u);
  std::vector<std::wstring> questions;
  int answer = IDC_MSGBOX_SECOND;
  g_driver = Make({0, 0, 1, 1}, nullptr, 0);
  On(g_driver, [&](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != UM_LOOK_AT_BOX) return 0;
    *handled = true;
    const HWND box = reinterpret_cast<HWND>(lParam);
    questions.push_back(wintest::TextOfWindow(GetDlgItem(box, IDC_MSGBOX_TITLE)));
    PostMessageW(box, WM_COMMAND, MAKEWPARAM(answer, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(box, answer)));
    return 0;
  });
  HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, &AnnounceBoxes, nullptr, GetCurrentThreadId());
  RunMenu({VK_UP, VK_RETURN});
  Pump();
  EXPECT_EQ(Messages(hostDlg, {ui::UM_APP_QUIT}).size(), 1u);
  answer = IDC_MSGBOX_FIRST;
  RunMenu({VK_UP, VK_RETURN});
  Pump();
  EXPECT_EQ(Messages(hostDlg, {ui::UM_APP_QUIT}).size(), 2u);
  EXPECT_EQ(questions, (std::vector<std::wstring>{L"提示", L"提示"}));
  UnhookWindowsHookEx(hook);
  g_driver = nullptr;
}

TEST_F(CalendarCommandsTest, EscapeReturnAndAltF4DoNotCloseTheWindow) {
  CWinApp app(L"ui_tests");
  Open();
  Pump();
  wnd_->SetForegroundWindow();
  wnd_->SetFocus();
  pw::InjectKeyPress(VK_ESCAPE);
  pw::InjectKeyPress(VK_RETURN);
  pw::InjectKey(VK_MENU, true);
  pw::InjectKeyPress(VK_F4);
  pw::InjectKey(VK_MENU, false);
  Pump();
  EXPECT_TRUE(wnd_->IsWindowVisible());
  EXPECT_TRUE(::IsWindow(wnd_->m_hWnd));
}

// The window manager's close (what its Alt+F4 sends) hides the window to the tray, but not while
// a modal step runs under the cover or a dialog of the window has disabled it.
TEST_F(CalendarCommandsTest, TheWindowManagersCloseHidesTheWindowUnlessAModalStepRuns) {
  Open();
  Pump();
  wnd_->ShowCover(FALSE);
  wnd_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(wnd_->IsWindowVisible());
  wnd_->ShowCover(TRUE);
  wnd_->EnableWindow(FALSE);
  wnd_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_TRUE(wnd_->IsWindowVisible());
  wnd_->EnableWindow(TRUE);
  wnd_->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(wnd_->IsWindowVisible());
  EXPECT_TRUE(::IsWindow(wnd_->m_hWnd));
}

TEST_F(CalendarCommandsTest, ModalStepsRunUnderTheCover) {
  Open();
  TakeAll();
  const struct {
    UINT command;
    const char* dialog;      // the dialog that runs, or null
    const char* hostCall;    // the host operation asked for, or null
    bool coverUp;            // during the step
  } cases[] = {
      {ui::ID_SETTINGS, "settings", nullptr, true},
      {ui::ID_OWNER, "owner", nullptr, true},
      {ui::ID_ABOUT, "about", nullptr, false},
      {ui::ID_CHANGE_USER, nullptr, "InitAccount", true},
      {ui::IDC_CAL_ACCOUNT, nullptr, "InitAccount", true},
      {ui::ID_LOG_OUT, nullptr, "Relogin", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    wnd_->runs.clear();
    host_->calls.clear();
    Command(c.command);
    if (c.dialog != nullptr) {
      ASSERT_EQ(wnd_->runs.size(), 1u);
      EXPECT_STREQ(wnd_->runs[0].dialog, c.dialog);
      EXPECT_EQ(wnd_->runs[0].coverUp, c.coverUp);
    }
    if (c.hostCall) {
      ASSERT_EQ(host_->calls.size(), 1u);
      EXPECT_STREQ(host_->calls[0].first, c.hostCall);
      EXPECT_EQ(host_->calls[0].second, c.coverUp);
    }
    EXPECT_FALSE(wnd_->Cover().IsWindowVisible());
    EXPECT_TRUE(wnd_->IsCoverHidden());
  }
  // The owner dialog's OK refreshes every panel.
  TakeAll();
  wnd_->ownerAnswer = IDOK;
  Command(ui::ID_OWNER);
  for (const auto& got : TakeAll()) EXPECT_EQ(got, (DateChanges{{0, 0}}));
  // Hiding from the menu's first item.
  Command(ui::ID_HIDE_CALENDAR);
  EXPECT_FALSE(wnd_->IsWindowVisible());
  Command(ui::ID_SHOW_CALENDAR);
  EXPECT_TRUE(wnd_->IsWindowVisible());
}

// A login worker lays the cover over the window, logs in and refreshes the window from its own
// thread; the UI thread carries the window steps out.
TEST_F(CalendarCommandsTest, ALoginWorkerCoversAndRefreshesTheWindow) {
  SignInLoginFree();
  Open();
  std::atomic<int> step{0};
  std::thread worker([&] {
    wnd_->ShowCover(FALSE);
    step = 1;
    // Bounded as the test's own waits are, so that a failed wait does not leave it spinning.
    const long long deadline = NowMs() + kPumpBoundMs;
    while (step != 2 && NowMs() < deadline) std::this_thread::yield();
    SignInAccount();
    wnd_->RefreshAfterLogin();
    wnd_->ShowCover(TRUE);
    step = 3;
  });
  EXPECT_TRUE(PumpUntil([&] { return step == 1; }));
  EXPECT_TRUE(wnd_->CoverIsUp());
  step = 2;
  EXPECT_TRUE(PumpUntil([&] { return step == 3; }));
  testwait::JoinWithin(worker, "the login worker");
  EXPECT_FALSE(wnd_->Cover().IsWindowVisible());
  EXPECT_EQ(wintest::TextOfWindow(wnd_->Button(ui::IDC_CAL_ACCOUNT).m_hWnd), L"alice");
}

TEST_F(CalendarCommandsTest, ASkinRefreshRepaintsTheWindowWithTheNewBackground) {
  Open();
  Pump();
  const COLORREF before = wnd_->GetMemoryDC()->GetPixel(140, 300);
  context_->SetBackgroundImage(L"skin/BG1.jpg");
  ASSERT_TRUE(context_->RefreshRegisteredWindows());
  const COLORREF after = wnd_->GetMemoryDC()->GetPixel(140, 300);
  EXPECT_NE(before, after);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(wnd_->m_hWnd, Artifact("calendar-window-other-background.png")));
  // Below the day fortune's one line of text the new background shows too, as everywhere.
  RECT window;
  wnd_->GetWindowRect(&window);
  int stale = 0;
  for (int y = 395; y < 415; y += 4)
    for (int x = 20; x < 270; x += 10)
      stale += !Near(pw::ScreenPixel(POINT{window.left + x, window.top + y}), wnd_->GetMemoryDC()->GetPixel(x, y), 12);
  EXPECT_EQ(stale, 0);
  // A window that is gone leaves neither its name nor its skin record behind.
  ASSERT_EQ(FindWndHelper(L"CParvelCalendarWnd"), wnd_->m_hWnd);
  wnd_.reset();
  EXPECT_EQ(FindWndHelper(L"CParvelCalendarWnd"), nullptr);
  EXPECT_TRUE(context_->RefreshRegisteredWindows());
}

}  // namespace
