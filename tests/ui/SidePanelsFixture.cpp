#include "SidePanelsFixture.h"

#include <sys/stat.h>

#include <cstdlib>

#include "core/AstroContextHelpers.h"
#include "core/CProcessSendMegMgr.h"
#include "core/commands/CommandCodes.h"
#include "platform/base/CodePage.h"
#include "ui/CAtRdDateInfoDlgTemplate.h"
#include "ui/CQuickReminWndTemplate.h"
#include "ui/CReminWndTemplate.h"
#include "ui/CStenographyPopWndTemplate.h"
#include "ui/UiMessages.h"

namespace uitest {

namespace {
constexpr const wchar_t* kMessengerTitle = L"提醒测试宿主";
constexpr UINT UM_DRIVE_REMINDER = WM_APP + 18;
SidePanelsTest* g_panels = nullptr;
}  // namespace

LRESULT SidePanelsTest::SeeReminderDialog(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  if (g_panels && cwp->message == WM_INITDIALOG && ::GetDlgItem(cwp->hwnd, ui::IDC_RMD_TAB_BIRTHDAY))
    PostMessageW(g_panels->dialogDriver_, UM_DRIVE_REMINDER, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
  return CallNextHookEx(nullptr, code, w, l);
}

SidePanelHost::SidePanelHost() : CJiuGongBaseDlg(kTestDialogId, nullptr) {}

void SidePanelHost::LoadSkin() { SetCenterImage(L"Image/Normal/ZeRurid/主窗底版-2.png"); }

BOOL SidePanelHost::ExpandPanel(int index) {
  toggles.push_back(index);
  expanded = !expanded;
  if (panel) panel->MoveWindow(1, kPanelTop, kPanelWidth, expanded ? kExpandedHeight : kCollapsedHeight);
  return expanded;
}

bool SidePanelHost::Open(CJiuGongBaseDlg& child, UINT templateId) {
  if (!Create(kTestDialogId, nullptr)) return false;
  SetWindowPos(nullptr, 1920 - (kPanelWidth + 2), 300, kPanelWidth + 2, kPanelTop + kExpandedHeight + 10,
               SWP_NOZORDER | SWP_SHOWWINDOW);
  RegisterWndHelper(m_hWnd, L"CParvelCalendarWnd");
  panel = &child;
  if (!child.Create(templateId, this)) return false;
  child.MoveWindow(1, kPanelTop, kPanelWidth, kExpandedHeight, FALSE);
  child.SetParentMemoryDC(GetMemoryDC());
  child.ShowWindow(SW_SHOW);
  return true;
}

void SidePanelsTest::SetUp() {
  DialogsTest::SetUp();
  ui::RegisterStenographyPopWndTemplates();
  ui::RegisterQuickReminWndTemplates();
  ui::RegisterReminWndTemplates();
  ui::RegisterAtRdDateInfoDlgTemplates();
  const char* old = std::getenv("XDG_RUNTIME_DIR");
  savedRuntime_ = old ? old : "";
  mkdir((root_ / "run").c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", (root_ / "run").c_str(), 1);
  platform_ = std::make_unique<testsupport::FakeAccountPlatform>();
  platform_->AddAccount("alice", "secret", 123456);
  server_ = std::make_unique<testsupport::FakeProgramServer>(platform_.get());
  server_->WriteConfig((program_ / "config.ini").string());
  // The people database is made from the program's template.
  std::filesystem::copy_file(std::filesystem::path(ALMANAC_APP_DIR) / "mb.db", program_ / "mb.db");
  std::wstring error;
  ASSERT_EQ(dialogsContext_->LoadUserData(L"alice", L"", &error), 1) << platform::WideToUtf8(error);

  // The program's host dialog passes the notice on to the calendar view registered by name.
  messengerHost_ = Make({0, 0, 10, 10}, nullptr, 0);
  SetWindowTextW(messengerHost_, kMessengerTitle);
  On(messengerHost_, [](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != WM_COPYDATA) return 0;
    *handled = true;
    return GetProcessSendMegMgrSingleton()->OnCopyData(reinterpret_cast<const COPYDATASTRUCT*>(lParam));
  });
  view_ = Make({0, 0, 10, 10}, nullptr, 0);
  RegisterWndHelper(view_, L"CAlmanaWndView");
  GetProcessSendMegMgrSingleton()->SetTargetWindowTitle(kMessengerTitle);

  g_panels = this;
  dialogDriver_ = Make({0, 0, 1, 1}, nullptr, 0);
  On(dialogDriver_, [this](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != UM_DRIVE_REMINDER) return 0;
    *handled = true;
    auto* dialog = dynamic_cast<CAtRdDateInfoDlg*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(lParam)));
    if (!dialog || dialogSteps_.empty()) return 0;  // a dialog the test opened itself
    auto step = std::move(dialogSteps_.front());
    dialogSteps_.pop_front();
    step(*dialog);
    return 0;
  });
  dialogHook_ = SetWindowsHookExW(WH_CALLWNDPROC, &SidePanelsTest::SeeReminderDialog, nullptr, GetCurrentThreadId());
}

void SidePanelsTest::TearDown() {
  UnhookWindowsHookEx(dialogHook_);
  g_panels = nullptr;
  if (host_.panel && host_.panel->m_hWnd) host_.panel->DestroyWindow();
  if (host_.m_hWnd) host_.DestroyWindow();
  dialogsContext_->ShutdownContext();
  DeleteProcessSendMegMgrSingleton();
  DialogsTest::TearDown();
  server_.reset();
  platform_.reset();
  if (savedRuntime_.empty())
    unsetenv("XDG_RUNTIME_DIR");
  else
    setenv("XDG_RUNTIME_DIR", savedRuntime_.c_str(), 1);
}

void SidePanelsTest::SignIn() {
  std::wstring error;
  ASSERT_EQ(dialogsContext_->LoginUser(L"alice", L"secret", L"", 0, &error, nullptr, 0), 1)
      << platform::WideToUtf8(error);
}

std::size_t SidePanelsTest::RefreshNotices() const {
  std::size_t n = 0;
  for (const auto& m : Messages(view_, {ui::UM_PROCESS_COMMAND})) n += m.lParam == CMD_REFRESH_CALENDAR_VIEW;
  return n;
}

void SidePanelsTest::ClickControl(CWnd& panel, UINT id) {
  HWND control = ::GetDlgItem(panel.m_hWnd, static_cast<int>(id));
  panel.SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(control));
  Pump();
}

}  // namespace uitest
