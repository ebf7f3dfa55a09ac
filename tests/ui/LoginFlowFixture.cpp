#include "LoginFlowFixture.h"

#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "controls/CExMessageBoxDlg.h"
#include "controls/ExMessageBoxTemplate.h"
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "core/IUserProfileMgr.h"
#include "core/UserProfileSettings.h"
#include "online/CredentialCipher.h"
#include "platform/base/CodePage.h"
#include "platform/base/Guid.h"
#include "platform/win/Clock.h"
#include "platform/win/Screen.h"
#include "ui/CLoginByCap.h"
#include "ui/CLoginDlg.h"
#include "ui/DataWorker.h"
#include "ui/DialogTemplates.h"
#include "ui/UiMessages.h"

namespace uitest {

namespace {

namespace fs = std::filesystem;
constexpr UINT UM_DRIVE = WM_APP + 19;
constexpr UINT UM_CHECK_ENDED = WM_APP + 20;
LoginFlowTest* g_test = nullptr;

// The credential key takes a while to make: one per test program, copied into each test's folder.
std::string& SharedKeyFile() {
  static std::string text;
  return text;
}

PeopleInfo OwnerNamed(const char* name) {
  PeopleInfo person;
  person.sPersonName = name;
  person.sSex = "\xC5\xAE";  // 女
  person.bIsHost = true;
  person.iYear = 1990, person.iMonth = 5, person.iDay = 6, person.iHour = 23, person.iMinute = 10;
  CoCreateGuid(&person.dGuid);
  return person;
}

}  // namespace

const std::vector<StartScenario>& StartScenarios() {
  constexpr const wchar_t* kModeTitle = L"Movo每日Kelvaro";
  static const std::vector<StartScenario> scenarios = {
      {"FirstStartLoginFree", 0, false, false, nullptr, {{IDCANCEL}}, {kModeTitle}, false, 600, 1, L"parvel", 1},
      {"FirstStartQuit", 0, false, false, nullptr, {{static_cast<int>(ui::ID_TITLE_CLOSE)}, {IDC_MSGBOX_FIRST}},
       {kModeTitle, L"提示: 您确定要退出软件？"}, true, 100, 1, L"parvel", 0},
      // Quitting answered "no": the dialog stays, and the login-free start is chosen after all.
      {"FirstStartQuitRefusedThenLoginFree", 0, true, false, nullptr,
       {{static_cast<int>(ui::ID_TITLE_CLOSE), IDCANCEL}, {IDC_MSGBOX_SECOND}}, {kModeTitle, L"提示: 您确定要退出软件？"},
       false, 600, 1, L"parvel", 0},
      {"LoginFreeStoredOwnerStored", 600, true, false, nullptr, {}, {}, false, 600, 1, L"parvel", 0},
      {"LoginFreeStoredNoOwner", 600, false, false, nullptr, {{IDCANCEL}}, {kModeTitle}, false, 600, 1, L"parvel", 1},
      {"AutomaticLoginWhileLoginFreeIsStored", 600, true, true, L"wonder1", {}, {}, false, 600, 0, L"alice", 0},
      {"AutomaticLoginWithoutOwner", 601, true, false, L"wonder1", {}, {}, false, 601, 0, L"alice", 1},
      {"AccountStoredNoAutomaticLoginOwnerStored", 601, true, false, nullptr, {}, {}, false, 601, 1, L"parvel", 0},
  };
  return scenarios;
}

std::vector<std::size_t> StartScenariosOpeningDialogs(bool opening) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < StartScenarios().size(); ++i)
    if (StartScenarios()[i].presses.empty() != opening) out.push_back(i);
  return out;
}

INT_PTR GuideRecordingHost::RunOwnerGuide(const PeopleInfo* owner) {
  ++guideRuns;
  if (realGuide) return CParvelCalendarDlg::RunOwnerGuide(owner);
  if (!guideFinishes) return IDCANCEL;
  IPeopleList* people = nullptr;
  IAstroContext* context = GetAppContext();
  if (!context->GetPeopleList(&people) || !people) return IDCANCEL;
  PeopleInfo stored = OwnerNamed("guide");
  people->AddPerson(stored);
  context->SetOptPerson(stored);
  return IDOK;
}

void LoginFlowTest::SetUp() {
  CalendarWindowTest::SetUp();
  for (const char* name : {"XDG_RUNTIME_DIR", "XDG_DATA_HOME", "XDG_CONFIG_HOME"}) {
    const char* old = std::getenv(name);
    savedEnv_.emplace_back(name, old ? old : "");
  }
  mkdir((temp_.Path() / "run").c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", (temp_.Path() / "run").c_str(), 1);
  setenv("XDG_DATA_HOME", (temp_.Path() / "local").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (temp_.Path() / "config").c_str(), 1);
  if (SharedKeyFile().empty()) {
    CredentialKeyStrings made;
    std::ostringstream text;
    text << std::ifstream(CredentialKeyFile()).rdbuf();
    SharedKeyFile() = text.str();
  } else {
    fs::create_directories(CredentialKeyFile().parent_path());
    fs::permissions(CredentialKeyFile().parent_path(), fs::perms::owner_all);
    std::ofstream(CredentialKeyFile()) << SharedKeyFile();
    fs::permissions(CredentialKeyFile(), fs::perms::owner_read | fs::perms::owner_write);
  }
  fs::create_symlink(fs::path(ALMANAC_APP_DIR) / "mb.db", program_ / "mb.db");
  accounts_ = std::make_unique<testsupport::FakeAccountPlatform>();
  accounts_->AddAccount("parvel", "rumaxil", 4711);
  accounts_->AddAccount("alice", "wonder1", 7);
  server_ = std::make_unique<testsupport::FakeProgramServer>(accounts_.get());
  server_->WriteConfig((program_ / "config.ini").string());
  MakeContext();
  ui::RegisterDialogTemplates();

  g_test = this;
  driver_ = Make({0, 0, 1, 1}, nullptr, 0);
  On(driver_, [this](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != UM_DRIVE && msg != UM_CHECK_ENDED) return 0;
    *handled = true;
    if (msg == UM_DRIVE) {
      Drive(reinterpret_cast<HWND>(lParam));
    } else {
      CheckEnded(reinterpret_cast<HWND>(lParam));
    }
    return 0;
  });
  hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &LoginFlowTest::SeeDialogs, nullptr, GetCurrentThreadId());
}

void LoginFlowTest::MakeContext() {
  SetAppContext(nullptr);
  auto context = std::make_unique<LoginContext>();
  login_ = context.get();
  context_ = std::move(context);
  SetAppContext(context_.get());
  ASSERT_EQ(context_->InitContext(), 1);
}

void LoginFlowTest::EndHostDialog() {
  if (dlg_) {
    dlg_->WaitForLoginWorker();
    if (dlg_->m_hWnd) {
      NOTIFYICONDATAW icon{};
      icon.hWnd = dlg_->m_hWnd;
      Shell_NotifyIconW(NIM_DELETE, &icon);
    }
  }
  PumpUntil([] { return ui::RunningDataWorkers() == 0; });  // the panels' workers use the context
  dlg_.reset();
}

void LoginFlowTest::Restart() {
  EndHostDialog();
  context_->ShutdownContext();
  MakeContext();
  Start();
}

void LoginFlowTest::StopServers() {
  accounts_->Registration().Stop();
  accounts_->AccountService().Stop();
  server_->Http().Stop();
}

std::wstring LoginFlowTest::AccountName() {
  return dlg_ ? wintest::TextOfWindow(dlg_->GetCalendarWindow().Button(ui::IDC_CAL_ACCOUNT).m_hWnd) : L"";
}

void LoginFlowTest::TearDown() {
  EndHostDialog();
  UnhookWindowsHookEx(hook_);
  g_test = nullptr;
  context_->ShutdownContext();
  server_.reset();
  accounts_.reset();
  CalendarWindowTest::TearDown();
  for (const auto& [name, value] : savedEnv_) {
    if (value.empty())
      unsetenv(name.c_str());
    else
      setenv(name.c_str(), value.c_str(), 1);
  }
}

void LoginFlowTest::Start() {
  std::wstring error;
  ASSERT_EQ(context_->LoginUser(L"parvel", L"", L"", 0, &error, nullptr, 1), 1) << platform::WideToUtf8(error);
  ASSERT_EQ(context_->LoadUserData(L"parvel", L"", &error), 1) << platform::WideToUtf8(error);
  dlg_ = std::make_unique<GuideRecordingHost>();
  dlg_->guideFinishes = guideFinishes_;
  dlg_->realGuide = realGuide_;
  ASSERT_TRUE(dlg_->Create(IDD_HOST_DIALOG, nullptr));
  dlg_->WaitForLoginWorker();
  Pump();
}

void LoginFlowTest::GiveOwner(const std::wstring& user) {
  std::wstring error;
  ASSERT_EQ(context_->LoadUserData(user, L"", &error), 1) << platform::WideToUtf8(error);
  IPeopleList* people = nullptr;
  ASSERT_TRUE(context_->GetPeopleList(&people));
  PeopleInfo owner = OwnerNamed(platform::WideToGbk(user).c_str());
  ASSERT_EQ(people->AddPerson(owner), 1);
  context_->ClosePeopleDb();
}

int LoginFlowTest::StoredLoginMode() {
  IUserProfileMgr* store = nullptr;
  context_->GetUserProfileMgr(&store);
  int mode = -1;
  store->GetInt(kSettingLoginMode, &mode);
  return mode;
}

std::vector<std::wstring> LoginFlowTest::Titles(const std::vector<SeenDialog>& seen) {
  std::vector<std::wstring> out;
  for (const SeenDialog& s : seen) out.push_back(s.text.empty() ? s.title : s.title + L": " + s.text);
  return out;
}

std::string LoginFlowTest::Dump(const std::vector<SeenDialog>& seen) {
  std::string out;
  for (const std::wstring& t : Titles(seen)) out += platform::WideToUtf8(t) + " | ";
  return out;
}

IPlayer& LoginFlowTest::Player() { return *GetPlayerHelper(); }

bool LoginFlowTest::HasOwner() {
  IPeopleList* people = nullptr;
  PeopleInfo host;
  return context_->GetPeopleList(&people) && people && people->GetHostPerson(host, false) == 1;
}

void LoginFlowTest::PrepareStart(const StartScenario& s) {
  if (s.storedMode) WriteSetting(L"LoginMode", s.storedMode);
  if (s.parvelOwner) GiveOwner(L"parvel");
  if (s.aliceOwner) GiveOwner(L"alice");
  if (s.savedPassword) {
    ASSERT_TRUE(WriteSavedLogins({Record(L"alice", s.savedPassword, true)}));
  }
}

void LoginFlowTest::CheckStart(const StartScenario& s) {
  const auto seen = TakeSeen();
  EXPECT_EQ(Titles(seen), s.dialogs);
  for (const SeenDialog& d : seen) EXPECT_TRUE(d.coverUp) << platform::WideToUtf8(d.title);
  EXPECT_EQ(dlg_->ProgramEnded(), s.ended);
  EXPECT_EQ(StoredLoginMode(), s.modeAfter);
  if (s.ended) return;
  EXPECT_EQ(Player().GetLoginType(), s.loginType);
  EXPECT_EQ(Player().GetLoginState(), 1);
  EXPECT_EQ(context_->GetUserName(), s.user);
  EXPECT_EQ(Player().GetUserFlag(), 0);
  EXPECT_EQ(dlg_->guideRuns, s.guideRuns);
  EXPECT_TRUE(HasOwner());
  EXPECT_TRUE(dlg_->GetCalendarWindow().IsCoverHidden());
}

void LoginFlowTest::Next(Action action) { actions_.push_back(std::move(action)); }

LoginFlowTest::Action LoginFlowTest::Click(int id) {
  return [id](HWND dialog) {
    ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
  };
}

LoginFlowTest::Action LoginFlowTest::LogIn(const std::wstring& user, const std::wstring& password,
                                           std::vector<UINT> ticks) {
  return [user, password, ticks](HWND dialog) {
    SetDlgItemTextW(dialog, IDC_LOGIN_USER, user.c_str());
    SetDlgItemTextW(dialog, IDC_LOGIN_PASSWORD, password.c_str());
    for (UINT id : ticks) ::SendMessageW(GetDlgItem(dialog, static_cast<int>(id)), BM_CLICK, 0, 0);
    Click(IDC_LOGIN_OK)(dialog);
  };
}

void LoginFlowTest::Snapshot(HWND dialog, const char* name) {
  ::ShowWindow(dialog, SW_SHOWNA);
  ::RedrawWindow(dialog, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  platform::win::PumpPending();
  ASSERT_TRUE(platform::win::SaveWindowPng(dialog, Artifact(name)));
}

std::vector<SeenDialog> LoginFlowTest::TakeSeen() {
  std::vector<SeenDialog> out;
  out.swap(seen_);
  return out;
}

SavedLoginRecord LoginFlowTest::Record(const std::wstring& user, const std::wstring& password, bool autoLogin) {
  SavedLoginRecord record{};
  SetSavedUserName(record, user);
  SetSavedPassword(record, password);
  record.rememberPassword = password.empty() ? 0 : 1;
  record.autoLogin = autoLogin ? 1 : 0;
  record.kind = kSavedLoginKindOwn;
  return record;
}

// A dialog that has just been made is driven from inside its modal loop.
LRESULT LoginFlowTest::SeeDialogs(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (g_test && cwp->message == WM_INITDIALOG && !(GetWindowLongPtrW(cwp->hwnd, GWL_STYLE) & WS_CHILD))
    PostMessageW(g_test->driver_, UM_DRIVE, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
  return CallNextHookEx(nullptr, code, w, l);
}

void LoginFlowTest::Drive(HWND dialog) {
  if (!IsWindow(dialog) || (dlg_ && dialog == dlg_->m_hWnd)) return;
  SeenDialog seen{wintest::TextOfWindow(dialog), L"", false};
  // The calendar window and its cover are dialogs too, without a title, and never modal.
  if (seen.title.empty()) return;
  if (dlg_ && dlg_->GetCalendarWindow().m_hWnd) {
    auto& calendar = dlg_->GetCalendarWindow();
    seen.coverUp = !calendar.IsCoverHidden();
  }
  if (auto* box = dynamic_cast<CExMessageBoxDlg*>(CWnd::FromHandlePermanent(dialog)))
    for (const CStringW& line : box->Lines()) seen.text += (seen.text.empty() ? L"" : L"\n") + std::wstring(line.GetString());
  seen_.push_back(seen);
  if (!actions_.empty()) {
    Action action = std::move(actions_.front());
    actions_.pop_front();
    action(dialog);
  } else if (GetDlgItem(dialog, IDC_MSGBOX_FIRST)) {
    Click(IDC_MSGBOX_FIRST)(dialog);
  }
  // Every step ends its dialog, at once or through what it posted: one that stays would hold its
  // modal loop, and the test, for ever.
  PostMessageW(driver_, UM_CHECK_ENDED, 0, reinterpret_cast<LPARAM>(dialog));
}

void LoginFlowTest::CheckEnded(HWND dialog) {
  if (!IsWindow(dialog) || !IsWindowVisible(dialog)) return;
  ADD_FAILURE() << "\"" << platform::WideToUtf8(wintest::TextOfWindow(dialog)) << "\" stayed open after its step";
  EndDialog(dialog, IDCANCEL);
}

}  // namespace uitest
