// The login dialog and its saved logins (its input is tested on a display: LoginDialogOnScreenTest):
// what is preselected, the fifteen-login limit, names and passwords that do not fit their fields,
// records read back within their fields, and the private, enciphered store; pictures of the two
// dialogs of the login choice.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "LoginFlowFixture.h"
#include "platform/base/CodePage.h"
#include "platform/base/Registry.h"
#include "platform/win/Screen.h"
#include "support/DialogFoot.h"
#include "ui/CLoginDlg.h"
#include "ui/CSetLoginModeDlg.h"

namespace uitest {
namespace {

namespace fs = std::filesystem;
namespace pw = platform::win;

// The rows between a box's frame (its window rectangle less one pixel) and the text drawn in the
// edit inside it (its dark pixels, left half of the edit), above and below.
std::pair<int, int> RoomAboveAndBelowText(HWND box, HWND edit) {
  RECT frame, area;
  ::GetWindowRect(box, &frame);
  ::GetWindowRect(edit, &area);
  int first = -1, last = -1;
  for (int y = frame.top + 1; y < frame.bottom - 1; ++y)
    for (int x = area.left + 1; x < (area.left + area.right) / 2; ++x) {
      const COLORREF c = pw::ScreenPixel(POINT{x, y});
      if (GetRValue(c) + GetGValue(c) + GetBValue(c) >= 200) continue;
      if (first < 0) first = y;
      last = y;
      break;
    }
  if (first < 0) return {-1, -1};
  return {first - (frame.top + 1), frame.bottom - 2 - last};
}

class LoginDialog : public LoginFlowTest {
 protected:
  // Runs the login dialog modally; body acts on it from inside its loop. The dialog is cancelled
  // afterwards unless body ended it. The dialog's answer.
  INT_PTR Run(const std::function<void(CLoginDlg&)>& body, bool forceAutoLogin = false) {
    CLoginDlg dialog;
    if (forceAutoLogin) dialog.ForceAutoLogin();
    Next([&](HWND hwnd) {
      auto* dlg = dynamic_cast<CLoginDlg*>(CWnd::FromHandlePermanent(hwnd));
      ASSERT_NE(dlg, nullptr);
      body(*dlg);
      if (::IsWindow(hwnd)) ::PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDC_LOGIN_CANCEL, BN_CLICKED), 0);
    });
    return dialog.DoModal();
  }
  static bool Ticked(CLoginDlg& dlg, UINT id) { return ::SendMessageW(::GetDlgItem(dlg.m_hWnd, id), BM_GETCHECK, 0, 0) != 0; }
  static std::wstring Text(CLoginDlg& dlg, UINT id) { return wintest::TextOfWindow(::GetDlgItem(dlg.m_hWnd, id)); }
  // Logs in from inside the dialog with the boxes as they are.
  static void LogInWith(CLoginDlg& dlg, const std::wstring& user, const std::wstring& password,
                        std::vector<UINT> ticks = {}) {
    LogIn(user, password, std::move(ticks))(dlg.m_hWnd);
  }
};

TEST_F(LoginDialog, OnlyAFirstSavedLoginThatRemembersIsPreselected) {
  ASSERT_TRUE(WriteSavedLogins({Record(L"bob", L"", false), Record(L"alice", L"wonder1", true)}));
  Run([&](CLoginDlg& dlg) {
    EXPECT_EQ(dlg.Records().size(), 2u);
    EXPECT_EQ(Text(dlg, IDC_LOGIN_PASSWORD), L"");
    EXPECT_FALSE(Ticked(dlg, IDC_LOGIN_REMEMBER));
  });
  ASSERT_TRUE(WriteSavedLogins({Record(L"alice", L"wonder1", true), Record(L"bob", L"", false)}));
  Run([&](CLoginDlg& dlg) {
    EXPECT_EQ(Text(dlg, IDC_LOGIN_USER), L"alice");
    EXPECT_EQ(Text(dlg, IDC_LOGIN_PASSWORD), L"wonder1");
    EXPECT_TRUE(Ticked(dlg, IDC_LOGIN_REMEMBER));
    EXPECT_TRUE(Ticked(dlg, IDC_LOGIN_AUTO));
    Snapshot(dlg.m_hWnd, "login-dialog.png");
    EXPECT_EQ(FootFaults(dlg.m_hWnd), "");
    // The name sits in the middle of its box, and so does the password's line (its stars stand
    // high in the line, so the line itself is measured).
    const HWND nameBox = ::GetDlgItem(dlg.m_hWnd, IDC_LOGIN_USER), passwordBox = ::GetDlgItem(dlg.m_hWnd, IDC_LOGIN_PASSWORD);
    const auto [above, below] = RoomAboveAndBelowText(nameBox, ::GetWindow(nameBox, GW_CHILD));
    EXPECT_LE(std::abs(above - below), 2) << above << " above the name, " << below << " below";
    RECT box, line;
    ::GetClientRect(passwordBox, &box);
    ::SendMessageW(passwordBox, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&line));
    EXPECT_LE(std::abs(line.top - (box.bottom - line.bottom)), 1) << line.top << " above the line, "
                                                                 << box.bottom - line.bottom << " below";
  });
}

TEST_F(LoginDialog, ASixteenthLoginPushesTheOldestOut) {
  std::vector<SavedLoginRecord> fifteen;
  for (int i = 1; i <= 15; ++i) fifteen.push_back(Record(L"user" + std::to_wstring(i), L"", false));
  ASSERT_TRUE(WriteSavedLogins(fifteen));
  EXPECT_EQ(Run([&](CLoginDlg& dlg) {
              EXPECT_EQ(::SendMessageW(::GetDlgItem(dlg.m_hWnd, IDC_LOGIN_USER), CB_GETCOUNT, 0, 0), 15);
              LogInWith(dlg, L"alice", L"wonder1");
            }),
            IDOK);
  const SavedLogins saved = ReadSavedLogins();
  ASSERT_EQ(saved.records.size(), 15u);
  EXPECT_EQ(SavedUserName(saved.records.front()), L"alice");
  EXPECT_EQ(SavedUserName(saved.records[1]), L"user1");
  EXPECT_EQ(SavedUserName(saved.records.back()), L"user14");
}

TEST_F(LoginDialog, NamesAndPasswordsThatDoNotFitTheirFieldsAreNeverCut) {
  const std::string longName(71, 'n');
  accounts_->AddAccount(longName, "secret", 9);
  accounts_->AddAccount("carol", "thirteen-char", 10);
  // 汉字 are two bytes each in GBK: 35 of them fit with the terminating zero, 36 do not.
  EXPECT_TRUE(FitsSavedUserName(std::wstring(35, L'汉')));
  EXPECT_FALSE(FitsSavedUserName(std::wstring(36, L'汉')));
  EXPECT_TRUE(FitsSavedPassword(L"twelve-chars"));
  EXPECT_FALSE(FitsSavedPassword(L"thirteen-char"));

  EXPECT_EQ(Run([&](CLoginDlg& dlg) {
              LogInWith(dlg, std::wstring(longName.begin(), longName.end()), L"secret", {IDC_LOGIN_AUTO});
            }),
            IDOK);
  EXPECT_TRUE(ReadSavedLogins().records.empty());
  EXPECT_EQ(Run([&](CLoginDlg& dlg) { LogInWith(dlg, L"carol", L"thirteen-char", {IDC_LOGIN_AUTO}); }),
            IDOK);
  const SavedLogins saved = ReadSavedLogins();
  ASSERT_EQ(saved.records.size(), 1u);
  EXPECT_EQ(SavedUserName(saved.records[0]), L"carol");
  EXPECT_EQ(SavedPassword(saved.records[0]), L"");
  EXPECT_EQ(saved.records[0].rememberPassword, 0);
  EXPECT_EQ(saved.records[0].autoLogin, 0);
}

TEST_F(LoginDialog, RecordsAreReadWithinTheirFields) {
  SavedLoginRecord full;
  std::memset(&full, 'x', sizeof full);  // no terminating zero anywhere
  full.kind = kSavedLoginKindOwn;
  ASSERT_TRUE(WriteSavedLogins({full}));
  const SavedLogins saved = ReadSavedLogins();
  ASSERT_EQ(saved.records.size(), 1u);
  EXPECT_EQ(SavedUserName(saved.records[0]), std::wstring(71, L'x'));
  EXPECT_EQ(SavedPassword(saved.records[0]), std::wstring(13, L'x'));
  // A piece of another length or that does not decipher is passed over; the first piece that
  // fails is not taken for a preselection.
  HKEY key = nullptr;
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, kSavedLoginKey, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
  const std::string junk = std::string(300, 'A') + ";;" + "00FF;";
  DWORD size = 0;
  RegQueryValueExA(key, kSavedLoginValue, nullptr, nullptr, nullptr, &size);
  std::string value(size, '\0');
  RegQueryValueExA(key, kSavedLoginValue, nullptr, nullptr, reinterpret_cast<BYTE*>(value.data()), &size);
  value.resize(value.find('\0'));
  const std::string mixed = junk + value;
  ASSERT_EQ(RegSetValueExA(key, kSavedLoginValue, 0, REG_SZ, reinterpret_cast<const BYTE*>(mixed.c_str()),
                           static_cast<DWORD>(mixed.size() + 1)),
            ERROR_SUCCESS);
  RegCloseKey(key);
  const SavedLogins mixedBack = ReadSavedLogins();
  EXPECT_EQ(mixedBack.records.size(), 1u);
  EXPECT_FALSE(mixedBack.firstPieceRead);
}

TEST_F(LoginDialog, SavedPasswordsAreStoredOnlyEncipheredInAPrivateStore) {
  EXPECT_EQ(Run([&](CLoginDlg& dlg) { LogInWith(dlg, L"alice", L"wonder1", {IDC_LOGIN_AUTO}); }),
            IDOK);
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(temp_.Path() / "config")) {
    if (entry.is_directory()) {
      EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_all) << entry.path();
      continue;
    }
    ++files;
    EXPECT_EQ(entry.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << entry.path();
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    EXPECT_EQ(bytes.str().find("wonder1"), std::string::npos) << entry.path();
  }
  EXPECT_GE(files, 2);  // the registry store and the credential key
}

TEST_F(LoginDialog, TheRegistrationLinkAndTheModeDialogsPicture) {
  EXPECT_EQ(CLoginDlg::RegistrationAddress(),
            accounts_->RegistrationUrl() + L"/kivlogin/register.php?appid=4&returnurl=http://fortune.fake.test/Fortune/Index");
  CSetLoginModeDlg mode;
  Next([&](HWND hwnd) {
    Snapshot(hwnd, "login-mode-dialog.png");
    EXPECT_EQ(FootFaults(hwnd), "");
    // The note's lines end between phrases: the button's name stays whole on one line.
    EXPECT_NE(mode.NoteLines().Find(L"“使用Movo帐号登录”"), -1) << platform::WideToUtf8(mode.NoteLines().str());
    Click(IDCANCEL)(hwnd);
  });
  EXPECT_EQ(mode.DoModal(), IDCANCEL);
}

}  // namespace
}  // namespace uitest
