/*
 * Gives each dialog test a throwaway folder tree, a live settings store and an automatic user for
 * modal windows. A thread hook notices a box or file dialog as it initialises and posts its handle
 * to a hidden driver window. The dialog's own modal loop then delivers that message, and the
 * driver records the box or types a path and clicks. Answers are queued before the dialog opens
 * and used up in order; recorded boxes are collected afterwards.
 */
#include "DialogsFixture.h"

#include <unistd.h>

#include <cstdlib>

#include "controls/CExMessageBoxDlg.h"
#include "controls/ExMessageBoxTemplate.h"
#include "core/AstroContextHelpers.h"
#include "platform/base/CodePage.h"
#include "platform/base/Profile.h"
#include "platform/base/ProgramFolder.h"
#include "platform/base/Registry.h"
#include "platform/win/CFileDialog.h"

namespace uitest {

namespace {

namespace fs = std::filesystem;
constexpr UINT UM_DRIVE = WM_APP + 17;
// The hook callback is static and gets no user data, so it finds the running fixture here; null
// makes it ignore all messages.
DialogsTest* g_test = nullptr;

void SaveAndSet(const char* name, const fs::path& value, std::string& saved) {
  const char* old = std::getenv(name);
  saved = old ? old : "";
  setenv(name, value.c_str(), 1);
}

// An empty saved value stands for a variable that was not set, so it is removed rather than set to
// nothing.
void Restore(const char* name, const std::string& saved) {
  if (saved.empty())
    unsetenv(name);
  else
    setenv(name, saved.c_str(), 1);
}

}  // namespace

void DialogsTest::SetUp() {
  UiTest::SetUp();
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  root_ = fs::temp_directory_path() /
          ("almanac-ui-" + std::to_string(::getpid()) + "-" + info->test_suite_name() + "-" + info->name());
  // Leftovers under the same process id and test name would make creating the symlink below throw.
  fs::remove_all(root_);
  program_ = root_ / "app";
  fs::create_directories(program_ / "skin");
  const fs::path app = ALMANAC_APP_DIR;
  fs::create_directory_symlink(app / "Image", program_ / "Image");
  for (const char* name : {"BG1.jpg", "BG2.jpg", "BG3.jpg"}) fs::copy_file(app / "skin" / name, program_ / "skin" / name);
  // Environment and program folder are switched before the store is created, so that whatever it
  // looks up from then on resolves inside root_.
  SaveAndSet("XDG_CONFIG_HOME", root_ / "config", savedConfig_);
  SaveAndSet("XDG_DATA_HOME", root_ / "data", savedData_);
  platform::SetProgramFolderForTesting(program_);
  store_ = std::make_unique<CUserProfileMgr>();
  ASSERT_TRUE(store_->Init());
  dialogsContext_ = std::make_unique<DialogsContext>();
  dialogsContext_->store = store_.get();
  dialogsContext_->SetBackgroundImage(L"skin/BG3.jpg");
  SetAppContext(dialogsContext_.get());

  g_test = this;
  driver_ = Make({0, 0, 1, 1}, nullptr, 0);
  On(driver_, [this](HWND, UINT msg, WPARAM, LPARAM lParam, bool* handled) -> LRESULT {
    if (msg != UM_DRIVE) return 0;
    *handled = true;
    Drive(reinterpret_cast<HWND>(lParam));
    return 0;
  });
  hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &DialogsTest::SeeDialogs, nullptr, GetCurrentThreadId());
}

void DialogsTest::TearDown() {
  // The hook goes first, so windows destroyed below no longer reach it. The context is released
  // before the store because it holds a raw pointer to it.
  UnhookWindowsHookEx(hook_);
  g_test = nullptr;
  UiTest::TearDown();
  dialogsContext_.reset();
  store_.reset();
  Restore("XDG_CONFIG_HOME", savedConfig_);
  Restore("XDG_DATA_HOME", savedData_);
  std::error_code ec;
  fs::remove_all(root_, ec);
}

// A message box or file dialog that has just been made is driven from inside its modal loop.
LRESULT DialogsTest::SeeDialogs(int code, WPARAM w, LPARAM l) {
  auto* cwp = reinterpret_cast<CWPSTRUCT*>(l);
  // The child controls already exist at WM_INITDIALOG, so their ids tell which dialog this is.
  // Posting instead of sending lets initialisation finish before the dialog is answered.
  if (g_test && cwp->message == WM_INITDIALOG &&
      (GetDlgItem(cwp->hwnd, IDC_MSGBOX_FIRST) || GetDlgItem(cwp->hwnd, kFileDlgName)))
    PostMessageW(g_test->driver_, UM_DRIVE, 0, reinterpret_cast<LPARAM>(cwp->hwnd));
  return CallNextHookEx(nullptr, code, w, l);
}

void DialogsTest::Drive(HWND dialog) {
  // The handle travelled through the message queue, so the dialog may have closed meanwhile.
  if (!IsWindow(dialog)) return;
  if (GetDlgItem(dialog, IDC_MSGBOX_FIRST)) {
    Box box{wintest::TextOfWindow(dialog), L""};
    if (auto* dlg = dynamic_cast<CExMessageBoxDlg*>(CWnd::FromHandlePermanent(dialog)))
      for (const CStringW& line : dlg->Lines()) box.text += (box.text.empty() ? L"" : L"\n") + std::wstring(line.GetString());
    // Recorded before the click, since the click can close the dialog and take its text with it.
    boxes_.push_back(box);
    // An empty queue means the first button. After two calls of AnswerNextBoxWithSecond, the next
    // two boxes get the second button and the third gets the first again.
    const bool second = !secondAnswers_.empty() && secondAnswers_.front();
    if (!secondAnswers_.empty()) secondAnswers_.pop_front();
    const int id = second ? IDC_MSGBOX_SECOND : IDC_MSGBOX_FIRST;
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
    return;
  }
  // With nothing queued the dialog is cancelled just as for an empty path, so an unexpected one
  // cannot block the test.
  const std::wstring path = files_.empty() ? std::wstring() : files_.front();
  if (!files_.empty()) files_.pop_front();
  if (path.empty()) {
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return;
  }
  SetDlgItemTextW(dialog, kFileDlgName, path.c_str());
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

void DialogsTest::ChooseFileNext(const std::wstring& path) { files_.push_back(path); }

std::vector<DialogsTest::Box> DialogsTest::TakeBoxes() {
  std::vector<Box> out;
  out.swap(boxes_);
  return out;
}

std::wstring DialogsTest::Stored(const wchar_t* key) const {
  wchar_t buffer[300];
  const std::wstring ini = platform::PathToWide(program_ / "userprofile.ini");
  // The default text tells an absent key from one stored empty; values are cut to 299 characters
  // plus the terminator.
  GetPrivateProfileStringW(L"userprofile", key, L"<missing>", buffer, 300, ini.c_str());
  return buffer;
}

void DialogsTest::Store(const wchar_t* key, const wchar_t* value) {
  const std::wstring ini = platform::PathToWide(program_ / "userprofile.ini");
  ASSERT_TRUE(WritePrivateProfileStringW(L"userprofile", key, value, ini.c_str()));
}

fs::path DialogsTest::AutostartEntry() const { return root_ / "config" / "autostart" / "KetraAstroHelpAutoStart.desktop"; }

std::wstring DialogsTest::RunValue() const {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Microsoft\\Windows\\CurrentVersion\\Run", 0, KEY_READ, &key) !=
      ERROR_SUCCESS)
    return L"<no key>";
  wchar_t buffer[300] = {};
  // The size is in bytes, not characters. A value too large for the buffer fails the query and
  // reads as "<no value>".
  DWORD size = sizeof(buffer);
  const LONG rc = RegQueryValueExW(key, L"KetraAstroHelpAutoStart", nullptr, nullptr, reinterpret_cast<BYTE*>(buffer), &size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS ? std::wstring(buffer) : L"<no value>";
}

}  // namespace uitest
