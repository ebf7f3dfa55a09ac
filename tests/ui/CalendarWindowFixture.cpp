#include "CalendarWindowFixture.h"

#include "core/AstroContextHelpers.h"
#include "online/IPlayer.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/win/Input.h"
#include "platform/win/Menu.h"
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
  folder_ = std::make_unique<uiscene::ProgramFolder>(temp_.Path());
  program_ = folder_->Path();
  SetAppContext(nullptr);
  context_ = std::make_unique<TestContext>();
  SetAppContext(context_.get());
  uiscene::RegisterCalendarWindowTemplates();
}

void CalendarWindowTest::TearDown() {
  // The program's order: the windows go, the panels' data workers end (a weather worker still reads
  // the settings through the tool host), then the context shuts down and with it the settings store.
  wnd_.reset();
  host_.reset();
  PumpUntil([] { return ui::RunningDataWorkers() == 0; });
  context_->ShutdownContext();
  UiTest::TearDown();
  folder_.reset();
}

void CalendarWindowTest::WriteSetting(const wchar_t* key, int value) {
  const std::wstring ini = platform::PathToWide(program_ / "userprofile.ini");
  WritePrivateProfileStringW(L"userprofile", key, std::to_wstring(value).c_str(), ini.c_str());
}

void CalendarWindowTest::Open() {
  wnd_ = std::make_unique<RecordingCalendarWnd>();
  host_ = std::make_unique<RecordingHost>(*wnd_);
  const std::string failed = uiscene::OpenCalendarWindow(*context_, program_, *wnd_, host_.get());
  ASSERT_TRUE(failed.empty()) << failed;
}

void CalendarWindowTest::Place() { uiscene::PlaceCalendarWindow(*wnd_); }

void CalendarWindowTest::SignInLoginFree() {
  std::wstring error;
  // The start-up's local sign-in of the login-free user: no password, so no request.
  ASSERT_EQ(context_->LoginUser(L"parvel", L"", L"", 0, &error, nullptr, 1), 1) << platform::WideToUtf8(error);
}

void CalendarWindowTest::SignInAccount() {
  // As the program signs in an account: its login stored first.
  context_->SetLoginInfo(L"alice", L"", L"", L"", false);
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
