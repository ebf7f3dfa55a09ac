#include "CalendarWindowFixture.h"

#include <cstdlib>
#include <fstream>

#include "core/AstroContextHelpers.h"
#include "online/IPlayer.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Input.h"
#include "platform/win/Menu.h"
#include "ui/AlmanacTemplates.h"
#include "ui/CAboutDlgTemplate.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CClockWndTemplate.h"
#include "ui/CDayYunshiParticWndTemplate.h"
#include "ui/CDdvertisWndTemplate.h"
#include "ui/CJiXiongPopWndTemplate.h"
#include "ui/CTimeWndTemplate.h"
#include "ui/CAtRdDateInfoDlgTemplate.h"
#include "ui/CQuickReminWndTemplate.h"
#include "ui/CReminWndTemplate.h"
#include "ui/CStenographyPopWndTemplate.h"
#include "ui/CRewardDlgTemplate.h"
#include "ui/CSetConfigDlgTemplate.h"
#include "ui/CSkinSetDlgTemplate.h"
#include "ui/CWeatherAndDayInfoWndTemplate.h"
#include "ui/DataWorker.h"
#include "ui/UiMessages.h"

namespace uitest {

namespace fs = std::filesystem;
namespace pw = platform::win;

bool RecordingCalendarWnd::CoverIsUp() {
  RECT cover, own;
  Cover().GetWindowRect(&cover);
  GetWindowRect(&own);
  return !IsCoverHidden() && Cover().IsWindowVisible() && ::EqualRect(&cover, &own);
}

INT_PTR RecordingCalendarWnd::Note(const char* dialog, INT_PTR answer) {
  runs.push_back({dialog, CoverIsUp()});
  return answer;
}

LRESULT RecordingCalendarWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITMENUPOPUP) {
    const HMENU menu = reinterpret_cast<HMENU>(wParam);
    OpenedMenu seen{{}, (GetMenuState(menu, ui::ID_TOPMOST, MF_BYCOMMAND) & MF_CHECKED) != 0};
    for (int i = 0; i < GetMenuItemCount(menu); ++i) seen.ids.push_back(GetMenuItemID(menu, i));
    menus.push_back(seen);
  }
  return CParvelCalendarWnd::WindowProc(msg, wParam, lParam);
}

BOOL RecordingHost::InitAccount(BOOL) {
  calls.push_back({"InitAccount", wnd_.CoverIsUp()});
  return answer;
}

BOOL RecordingHost::Relogin(BOOL) {
  calls.push_back({"Relogin", wnd_.CoverIsUp()});
  return answer;
}

void CalendarWindowTest::SetUp() {
  UiTest::SetUp();
  // A runtime folder of its own: the window's start looks for windows of other processes there,
  // and no program of another test run may answer (or fail to answer).
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  savedRuntime_ = runtime ? runtime : "";
  fs::create_directories(temp_.Path() / "runtime");
  fs::permissions(temp_.Path() / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  setenv("XDG_RUNTIME_DIR", (temp_.Path() / "runtime").c_str(), 1);
  // The skin of the build, seen through links; the settings and the server address are the test's.
  program_ = temp_.Path() / "app";
  fs::create_directories(program_);
  for (const char* shared : {"Image", "skin", "Image.vq", "ImageHelp.vq"})
    if (fs::exists(fs::path(ALMANAC_APP_DIR) / shared)) fs::create_symlink(fs::path(ALMANAC_APP_DIR) / shared, program_ / shared);
  // The result databases are copied: the window's panels read the day from them, and a test may
  // change what they hold.
  fs::copy(fs::path(ALMANAC_APP_DIR) / "data", program_ / "data", fs::copy_options::recursive);
  std::ofstream(program_ / "config.ini") << "[KivClient]\nserver=127.0.0.1\nport=9\nurl=/none\n";
  std::ofstream(program_ / "userprofile.ini") << "[userprofile]\n";
  platform::SetProgramFolderForTesting(program_);
  SetAppContext(nullptr);
  context_ = std::make_unique<TestContext>();
  SetAppContext(context_.get());
  // The panels' own templates first: the calendar window fills only the slots left with placeholders.
  ui::RegisterTimeWndTemplates();
  ui::RegisterClockWndTemplates();
  ui::RegisterJiXiongPopWndTemplates();
  ui::RegisterAlendarHelpPopViewTemplates();
  ui::RegisterDayYunshiParticWndTemplates();
  ui::RegisterDdvertisWndTemplates();
  ui::RegisterTodayHuaLiTemplates();
  ui::RegisterSubTodayHlTemplates();
  ui::RegisterHlComUseNameTemplates();
  ui::RegisterHlResultTemplates();
  ui::RegisterReminWndTemplates();
  ui::RegisterAtRdDateInfoDlgTemplates();
  ui::RegisterQuickReminWndTemplates();
  ui::RegisterStenographyPopWndTemplates();
  ui::RegisterCalendarWindowTemplates();
  ui::RegisterSkinSetTemplates();
  ui::RegisterSetConfigTemplates();
  ui::RegisterAboutTemplates();
  ui::RegisterRewardTemplates();
  ui::RegisterWeatherStripTemplates();
}

void CalendarWindowTest::TearDown() {
  // The program's order: the windows go, the panels' data workers end (a weather worker still reads
  // the settings through the tool host), then the context shuts down and with it the settings store.
  wnd_.reset();
  host_.reset();
  PumpUntil([] { return ui::RunningDataWorkers() == 0; });
  context_->ShutdownContext();
  UiTest::TearDown();
  if (savedRuntime_.empty())
    unsetenv("XDG_RUNTIME_DIR");
  else
    setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
}

void CalendarWindowTest::WriteSetting(const wchar_t* key, int value) {
  const std::wstring ini = platform::PathToWide(program_ / "userprofile.ini");
  WritePrivateProfileStringW(L"userprofile", key, std::to_wstring(value).c_str(), ini.c_str());
}

void CalendarWindowTest::Open() {
  ASSERT_EQ(context_->InitContext(), 1);
  // As at start-up, the user's data (and with it the tool host the side panels use) is there
  // before the calendar window is made.
  if (!fs::exists(program_ / "mb.db")) fs::copy_file(fs::path(ALMANAC_APP_DIR) / "mb.db", program_ / "mb.db");
  std::wstring error;
  ASSERT_EQ(context_->LoadUserData(L"parvel", L"", &error), 1) << platform::WideToUtf8(error);
  wnd_ = std::make_unique<RecordingCalendarWnd>();
  host_ = std::make_unique<RecordingHost>(*wnd_);
  ASSERT_TRUE(wnd_->Create(IDD_CALENDAR_WINDOW, nullptr));
  wnd_->SetHost(host_.get());
  Place();
  wnd_->ShowWindow(SW_SHOW);
}

void CalendarWindowTest::Place() {
  const int height = wnd_->ComputeWindowHeight();
  wnd_->MoveWindow(1920 - CParvelCalendarWnd::kWidth, 0, CParvelCalendarWnd::kWidth, height);
}

void CalendarWindowTest::SignInLoginFree() {
  std::wstring error;
  // The start-up's local sign-in of the login-free user: no password, so no request.
  ASSERT_EQ(context_->LoginUser(L"parvel", L"", L"", 0, &error, nullptr, 1), 1) << platform::WideToUtf8(error);
}

void CalendarWindowTest::SignInAccount() {
  ASSERT_EQ(context_->LoginByJson("{\"UserTabName\":\"T1\",\"User\":\"alice\",\"uid\":7,\"sid\":\"S1\"}"), 1);
  IPlayer* player = GetPlayerHelper();
  ASSERT_NE(player, nullptr);
  player->SetUserFlag(1);
}

void CalendarWindowTest::RunMenu(std::initializer_list<UINT> keys) {
  for (UINT k : keys) pw::InjectKeyPress(k);
  wnd_->SendMessage(WM_COMMAND, MAKEWPARAM(ui::IDC_CAL_MENU, BN_CLICKED),
                    reinterpret_cast<LPARAM>(wnd_->Button(ui::IDC_CAL_MENU).m_hWnd));
  Pump();
}

RECT CalendarWindowTest::WindowRect() const {
  RECT r;
  wnd_->GetWindowRect(&r);
  return r;
}

RECT CalendarWindowTest::ChildRect(CWnd& child) const {
  RECT r;
  child.GetWindowRect(&r);
  wnd_->ScreenToClient(&r);
  return r;
}

std::vector<std::pair<WPARAM, LPARAM>> CalendarWindowTest::TakeDateChanges(HWND window) {
  std::vector<std::pair<WPARAM, LPARAM>> out;
  MSG msg;
  while (PeekMessageW(&msg, window, ui::UM_DATE_CHANGED, ui::UM_DATE_CHANGED, PM_REMOVE))
    out.emplace_back(msg.wParam, msg.lParam);
  return out;
}

}  // namespace uitest
