// The host dialog in the offscreen desktop, started as the program starts it (settings, the local
// user signed in and its data loaded): it hides itself, places the calendar window, puts up the
// tray icon and counts the start; process commands of other processes, the usage report, the
// 15-minute sign-in against the fake account platform, and the quit. On a display with a tray, the
// icon clicked by a person's pointer shows the window and opens its menu.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "AccountServers.h"
#include "OnScreen.h"
#include "CalendarWindowFixture.h"
#include "core/AstroContextHelpers.h"
#include "core/CProcessSendMegMgr.h"
#include "core/IPeopleList.h"
#include "core/JsonWriter.h"
#include "core/commands/CommandCodes.h"
#include "online/IPlayer.h"
#include "platform/base/CodePage.h"
#include "platform/ulvast/ReportInterface.h"
#include "platform/win/Screen.h"
#include "platform/win/TrayIcon.h"
#include "ui/CParvelCalendarDlg.h"
#include "ui/DataWorker.h"
#include "ui/DialogTemplates.h"
#include "ui/UiMessages.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

// Sets an environment variable for the test's life.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    const char* old = std::getenv(name);
    had_ = old != nullptr;
    if (had_) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  bool had_ = false;
  std::string old_;
};

class HostDialogTest : public CalendarWindowTest {
 protected:
  void SetUp() override {
    CalendarWindowTest::SetUp();
    fs::create_symlink(fs::path(ALMANAC_APP_DIR) / "mb.db", program_ / "mb.db");
    data_ = std::make_unique<ScopedEnv>("XDG_DATA_HOME", (temp_.Path() / "local").string());
    servers_ = std::make_unique<AccountServers>(temp_.Path() / "run", program_ / "config.ini");
    servers_->Platform().AddAccount("parvel", "rumaxil", 4711);
    ui::RegisterDialogTemplates();
  }
  void TearDown() override {
    if (host_ && host_->m_hWnd) {
      NOTIFYICONDATAW icon{};
      icon.hWnd = host_->m_hWnd;
      Shell_NotifyIconW(NIM_DELETE, &icon);
    }
    PumpUntil([] { return ui::RunningDataWorkers() == 0; });  // the panels' workers use the context
    host_.reset();
    context_->ShutdownContext();
    servers_.reset();
    data_.reset();
    CalendarWindowTest::TearDown();
  }

  // The start-up's steps before the host dialog, then the host dialog itself, started as a later
  // start in the login-free mode with an owner stored (no login dialog opens).
  void Start() {
    WriteSetting(L"LoginMode", 600);
    ASSERT_EQ(context_->InitContext(), 1);
    std::wstring error;
    ASSERT_EQ(context_->LoginUser(L"parvel", L"", L"", 0, &error, nullptr, 1), 1) << platform::WideToUtf8(error);
    ASSERT_EQ(context_->LoadUserData(L"parvel", L"", &error), 1) << platform::WideToUtf8(error);
    IPeopleList* people = nullptr;
    ASSERT_TRUE(context_->GetPeopleList(&people));
    PeopleInfo owner;
    owner.sPersonName = "owner";
    owner.bIsHost = true;
    ASSERT_EQ(people->AddPerson(owner), 1);
    host_ = std::make_unique<CParvelCalendarDlg>();
    ASSERT_TRUE(host_->Create(IDD_HOST_DIALOG, nullptr));
    host_->WaitForLoginWorker();
    Pump();
  }
  CParvelCalendarWnd& Calendar() { return host_->GetCalendarWindow(); }

  // Sends a process message to the host as another process's messenger does.
  LRESULT SendCommand(const std::string& window, LPARAM code, const std::string& text = "") {
    Json::Value root(Json::objectValue);
    root["strWndName"] = window;
    root["strSend"] = text;
    std::string json = WriteJson(root);
    COPYDATASTRUCT data{static_cast<ULONG_PTR>(code), static_cast<DWORD>(json.size() + 1), json.data()};
    return host_->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
  }

  std::unique_ptr<CParvelCalendarDlg> host_;
  std::unique_ptr<ScopedEnv> data_;
  std::unique_ptr<AccountServers> servers_;
};

// WM_INITMENUPOPUP sent to a window, seen through a hook on the thread.
std::vector<HWND> g_menuOwners;
LRESULT NoteMenus(int code, WPARAM wParam, LPARAM lParam) {
  const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
  if (code >= 0 && sent->message == WM_INITMENUPOPUP) g_menuOwners.push_back(sent->hwnd);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

TEST_F(HostDialogTest, StartsHiddenWithTheCalendarWindowAtTheTopRightAndTheTrayIcon) {
  Start();
  EXPECT_EQ(FindWndHelper(L"CParvelCalendarDlg"), host_->m_hWnd);
  EXPECT_EQ(context_->GetMainWnd(), host_->m_hWnd);
  EXPECT_FALSE(host_->IsWindowVisible());
  RECT own;
  host_->GetWindowRect(&own);
  EXPECT_EQ(own.right - own.left, 0);
  EXPECT_EQ(own.bottom - own.top, 0);
  const LONG_PTR exStyle = GetWindowLongPtrW(host_->m_hWnd, GWL_EXSTYLE);
  EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
  EXPECT_FALSE(exStyle & WS_EX_APPWINDOW);
  EXPECT_EQ(wintest::TextOfWindow(host_->m_hWnd), kHostWindowTitle);

  EXPECT_TRUE(Calendar().IsWindowVisible());
  RECT calendar;
  Calendar().GetWindowRect(&calendar);
  EXPECT_EQ(calendar.left, 1920 - 280);
  EXPECT_EQ(calendar.top, 0);
  EXPECT_EQ(calendar.right, 1920);
  EXPECT_EQ(calendar.bottom, 651);  // the default panels
  for (UINT id : {ui::IDC_CAL_PANEL0, ui::IDC_CAL_PANEL1, ui::IDC_CAL_PANEL2, ui::IDC_CAL_PANEL3}) {
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(Calendar().m_hWnd, static_cast<int>(id)))) << id;
  }

  const auto icons = pw::TrayIcons();
  ASSERT_EQ(icons.size(), 1u);
  EXPECT_EQ(icons[0].owner, host_->m_hWnd);
  EXPECT_EQ(icons[0].callbackMessage, ui::UM_TRAY_NOTIFY);
  EXPECT_EQ(icons[0].tip, kHostWindowTitle);

  // One start counted, for the local user.
  CReportInterface counts;
  ASSERT_TRUE(counts.Init(4, L"1.11.0", 900000));
  EXPECT_EQ(counts.ModuleCount(ui::kUsageProgramStart), 1);
  EXPECT_EQ(counts.UserCount(L"parvel"), 1);
  ASSERT_TRUE(pw::SaveWindowPng(Calendar().m_hWnd, Artifact("host-calendar-window.png")));
}

TEST_F(HostDialogTest, PassesOnOnlyTheProgramsOwnProcessCommands) {
  Start();
  HWND time = Make({0, 0, 10, 10}, nullptr, 0);
  HWND view = Make({0, 0, 10, 10}, nullptr, 0);
  HWND other = Make({0, 0, 10, 10}, nullptr, 0);
  // Stand-ins take the names, the calendar window's own time panel included, so that what reaches
  // each name can be seen.
  context_->UnregisterWnd(L"CTimeWnd");
  RegisterWndHelper(time, L"CTimeWnd");
  RegisterWndHelper(view, L"CAlmanaWndView");
  RegisterWndHelper(other, L"COtherWnd");
  struct Case {
    const char* window;
    LPARAM code;
    HWND reaches;  // null: nobody
  } cases[] = {
      {"CTimeWnd", ui::kProcessCommandOwnerReload, time},
      {"CAlmanaWndView", CMD_REFRESH_CALENDAR_VIEW, view},
      {"CTimeWnd", ui::kProcessCommandQuit, nullptr},       // a code the window does not take
      {"CAlmanaWndView", 0, nullptr},
      {"COtherWnd", 0, nullptr},                            // a window the program never addresses
      {"CParvelCalendarDlg", ui::kProcessCommandQuit, nullptr},
      {"CParvelCalendarWnd", 1, nullptr},
  };
  for (const Case& c : cases) {
    ClearLog();
    EXPECT_EQ(SendCommand(c.window, c.code, "text of " + std::string(c.window)), TRUE);
    for (HWND h : {time, view, other}) {
      const auto got = Messages(h, {ui::UM_PROCESS_COMMAND});
      EXPECT_EQ(got.size(), h == c.reaches ? 1u : 0u) << c.window << " " << c.code;
      if (!got.empty()) {
        EXPECT_EQ(got[0].lParam, c.code);
      }
    }
  }
  // A refused message leaves the text of the last accepted one.
  std::string text;
  GetProcessSendMegMgrSingleton()->GetReceivedText(text);
  EXPECT_EQ(text, "text of CAlmanaWndView");

  // Not a process message at all.
  char junk[] = "not json";
  COPYDATASTRUCT data{0, sizeof junk, junk};
  EXPECT_EQ(host_->SendMessage(WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data)), TRUE);

  // The calendar window's own command: show it.
  Calendar().ShowWindow(SW_HIDE);
  SendCommand("CParvelCalendarWnd", ui::kProcessCommandShow);
  EXPECT_TRUE(Calendar().IsWindowVisible());
}

TEST_F(HostDialogTest, CountsModuleUsesOnlyWithTheReportTag) {
  Start();
  EXPECT_EQ(host_->SendMessage(UM_REPORT_MODULE, 0x1234, ui::kUsageSettingsSaved), 0);
  EXPECT_EQ(host_->SendMessage(UM_REPORT_MODULE, kReportModuleTag, ui::kUsageSettingsSaved), 1);
  EXPECT_EQ(context_->NotifyMainWnd(static_cast<int>(ui::kUsageSettingsSaved)), 1);
  CReportInterface counts;
  ASSERT_TRUE(counts.Init(4, L"1.11.0", 900000));
  EXPECT_EQ(counts.ModuleCount(ui::kUsageSettingsSaved), 2);
}

TEST_F(HostDialogTest, SignsInAgainWithTheStoredLoginEveryFifteenMinutes) {
  Start();
  context_->SetLoginInfo(L"parvel", L"rumaxil", L"", L"", true);
  IPlayer* player = GetPlayerHelper();
  ASSERT_NE(player, nullptr);
  // The login-free start signed in already; the timer signs in once more.
  EXPECT_EQ(player->GetLoginState(), 1);
  const std::size_t packets = servers_->Platform().Packets().size();
  pw::AdvanceTime(ui::kKeepAliveMs - 10);
  EXPECT_EQ(servers_->Platform().Packets().size(), packets);
  pw::AdvanceTime(10);
  EXPECT_GT(servers_->Platform().Packets().size(), packets);
  EXPECT_EQ(player->GetLoginState(), 1);
  EXPECT_EQ(player->GetLoginType(), 1);  // the login-free kind, as before
  EXPECT_FALSE(context_->GetLoginInfo(nullptr, nullptr, nullptr, nullptr));  // remember cleared
}

TEST_F(HostDialogTest, QuitRemovesTheIconDestroysTheWindowsAndEndsTheLoop) {
  Start();
  HWND calendar = Calendar().m_hWnd;
  HWND host = host_->m_hWnd;
  host_->SendMessage(ui::UM_APP_QUIT);
  EXPECT_FALSE(::IsWindow(calendar));
  EXPECT_FALSE(::IsWindow(host));
  EXPECT_TRUE(pw::TrayIcons().empty());
  MSG quit;
  EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
}

// --- the tray icon under a person's pointer, on a display of its own with a tray -----------------

class HostDialogOnScreen : public OnScreen<HostDialogTest> {
 protected:
  bool WithTray() const override { return true; }
  // The middle of the program's icon in the tray, once the tray shows it.
  bool IconPoint(POINT* at) {
    desktoptest::OutsideView& view = input_->View();
    return input_->ServeUntil(
        [&] {
          const unsigned long icon = view.FindByClass("Almanac");
          if (!icon || !view.IsViewable(icon)) return false;
          const RECT r = view.ScreenRect(icon);
          *at = POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
          return r.right > r.left && r.bottom > r.top;
        },
        "the icon in the tray");
  }
  // Right-clicks the icon with the calendar window hidden; when a menu opens, Escape is pressed
  // from inside its loop once it shows (the menu holds the keyboard by then). Then a left click shows the window
  // again: when no menu is expected, that the left click was handled says the right one was. The
  // owners of the menus that opened.
  std::vector<HWND> RightClickIcon(POINT icon, bool menuExpected) {
    g_menuOwners.clear();
    HWND timer = Make({0, 0, 1, 1}, nullptr, 0);
    bool escaped = false;
    On(timer, [&](HWND, UINT msg, WPARAM, LPARAM, bool* handled) -> LRESULT {
      if (msg != WM_TIMER || escaped || g_menuOwners.empty()) return 0;
      *handled = true;
      // Escape once the menu is on the screen, as a person sees it: the screen under it is no
      // longer the bare black of the desktop.
      const HWND menu = ::FindWindowW(L"#32768", nullptr);
      RECT r{};
      if (!menu || !::IsWindowVisible(menu) || !::GetWindowRect(menu, &r) ||
          input_->View().ScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2) == 0)
        return 0;
      escaped = true;
      EXPECT_TRUE(input_->View().SaveScreen(Artifact("host-tray-menu.png")));
      input_->PressKey("Escape");
      input_->View().Sync();
      return 0;
    });
    ::SetTimer(timer, 1, 20, nullptr);
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROC, NoteMenus, nullptr, GetCurrentThreadId());
    Calendar().ShowWindow(SW_HIDE);
    input_->View().Click(icon.x, icon.y, 3);
    if (menuExpected) input_->ServeUntil([&] { return escaped; }, "the menu opened and closed by Escape");
    // A few pixels away from the right click: not a double click.
    input_->View().Click(icon.x + 2, icon.y, 1);
    input_->ServeUntil([&] { return Calendar().IsWindowVisible() != FALSE; }, "the calendar window after the clicks");
    UnhookWindowsHookEx(hook);
    ::KillTimer(timer, 1);
    ::DestroyWindow(timer);
    EXPECT_EQ(escaped, !g_menuOwners.empty());
    return g_menuOwners;
  }
};

TEST_F(HostDialogOnScreen, TrayClicksShowTheWindowAndOpenTheMenuUnlessTheCoverIsUp) {
  ON_SCREEN_ONLY();
  Start();
  POINT icon{};
  ASSERT_TRUE(IconPoint(&icon));
  // A left click on the icon shows the hidden calendar window.
  Calendar().ShowWindow(SW_HIDE);
  ASSERT_TRUE(input_->ServeUntil([&] { return !Calendar().IsWindowVisible(); }, "the calendar window hidden"));
  input_->View().Click(icon.x, icon.y, 1);
  ASSERT_TRUE(input_->ServeUntil([&] { return Calendar().IsWindowVisible() != FALSE; }, "the calendar window shown"));
  EXPECT_TRUE(input_->View().SaveScreen(Artifact("host-tray-left-click.png")));
  // The right button opens the calendar window's menu, not while a modal dialog covers the window.
  const std::vector<HWND> menus = RightClickIcon(icon, true);
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], Calendar().m_hWnd);
  Calendar().ShowCover(FALSE);
  EXPECT_TRUE(RightClickIcon(POINT{icon.x - 1, icon.y}, false).empty());
  Calendar().ShowCover(TRUE);
}

}  // namespace
}  // namespace uitest
