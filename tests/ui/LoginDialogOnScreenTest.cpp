// The login dialog under a person's pointer and keyboard, on a display of its own: the coupling
// of "记住密码" and "自动登录" as they are clicked, typing a name that clears the password and the
// boxes, a name typed as soon as the dialog opens, and a login typed in and sent with the button,
// saved with its password only when remembered.
#include <gtest/gtest.h>

#include "LoginFlowFixture.h"
#include "OnScreen.h"
#include "platform/base/CodePage.h"
#include "ui/CLoginDlg.h"

namespace uitest {
namespace {

class LoginDialogOnScreen : public OnScreen<LoginFlowTest> {
 protected:
  // Runs the login dialog modally; body acts on it, once it is on the screen and active, from
  // inside its loop. A dialog the body left open is closed with its cancel button. The dialog's
  // answer.
  INT_PTR Run(const std::function<void(CLoginDlg&)>& body, bool forceAutoLogin = false) {
    CLoginDlg dialog;
    if (forceAutoLogin) dialog.ForceAutoLogin();
    Next([&](HWND hwnd) {
      auto* dlg = dynamic_cast<CLoginDlg*>(CWnd::FromHandlePermanent(hwnd));
      ASSERT_NE(dlg, nullptr);
      if (input_->WaitShown(hwnd)) body(*dlg);
      if (::IsWindow(hwnd) && ::IsWindowVisible(hwnd) && !input_->ClickToClose(Item(*dlg, IDC_LOGIN_CANCEL)))
        ::EndDialog(hwnd, IDCANCEL);
    });
    return dialog.DoModal();
  }
  static HWND Item(CLoginDlg& dlg, UINT id) { return ::GetDlgItem(dlg.m_hWnd, static_cast<int>(id)); }
  static bool Ticked(CLoginDlg& dlg, UINT id) { return ::SendMessageW(Item(dlg, id), BM_GETCHECK, 0, 0) != 0; }
  static std::wstring Text(CLoginDlg& dlg, UINT id) { return wintest::TextOfWindow(Item(dlg, id)); }
  // Clicks a box and waits until it shows the click.
  void Tick(CLoginDlg& dlg, UINT id) {
    const bool before = Ticked(dlg, id);
    input_->Click(Item(dlg, id));
    input_->ServeUntil([&] { return Ticked(dlg, id) != before; }, "the box " + std::to_string(id) + " changing");
  }
};

TEST_F(LoginDialogOnScreen, TheTwoBoxesAreCoupled) {
  ON_SCREEN_ONLY();
  struct Case {
    std::vector<UINT> clicks;
    bool remember, autoLogin;
  } cases[] = {
      {{IDC_LOGIN_AUTO}, true, true},
      {{IDC_LOGIN_AUTO, IDC_LOGIN_AUTO}, true, false},
      {{IDC_LOGIN_AUTO, IDC_LOGIN_REMEMBER}, false, false},
      {{IDC_LOGIN_REMEMBER}, true, false},
      {{IDC_LOGIN_REMEMBER, IDC_LOGIN_REMEMBER}, false, false},
      {{IDC_LOGIN_REMEMBER, IDC_LOGIN_AUTO, IDC_LOGIN_REMEMBER}, false, false},
  };
  for (const Case& c : cases) {
    Run([&](CLoginDlg& dlg) {
      for (UINT id : c.clicks) Tick(dlg, id);

      EXPECT_EQ(dlg.RememberPassword() != 0, c.remember) << c.clicks.size();
      EXPECT_EQ(dlg.AutoLogin() != 0, c.autoLogin) << c.clicks.size();
      EXPECT_EQ(Ticked(dlg, IDC_LOGIN_REMEMBER), c.remember);
      EXPECT_EQ(Ticked(dlg, IDC_LOGIN_AUTO), c.autoLogin);
    });
  }
}

// The dialog opens with the keyboard in the name field: a name typed at once, without a click,
// reaches it.
TEST_F(LoginDialogOnScreen, ANameTypedAsSoonAsTheDialogOpensReachesTheNameField) {
  ON_SCREEN_ONLY();
  Run([&](CLoginDlg& dlg) {
    std::wstring shown;
    for (wchar_t c : std::wstring(L"bob")) {
      input_->View().TypeCharacter(c);
      shown += c;
      if (!input_->ServeUntil([&] { return Text(dlg, IDC_LOGIN_USER) == shown; },
                              "the name field showing \"" + platform::WideToUtf8(shown) + "\"")) {
        ADD_FAILURE() << "it shows \"" << platform::WideToUtf8(Text(dlg, IDC_LOGIN_USER)) << "\"";
        break;
      }
    }
  });
}

TEST_F(LoginDialogOnScreen, TypingANameClearsThePasswordAndTheBoxes) {
  ON_SCREEN_ONLY();
  ASSERT_TRUE(WriteSavedLogins({Record(L"alice", L"wonder1", true), Record(L"bob", L"", false)}));
  Run([&](CLoginDlg& dlg) {
    ASSERT_EQ(Text(dlg, IDC_LOGIN_PASSWORD), L"wonder1");
    ASSERT_TRUE(Ticked(dlg, IDC_LOGIN_AUTO));
    input_->TypeInto(Item(dlg, IDC_LOGIN_USER), L"2");
    EXPECT_EQ(Text(dlg, IDC_LOGIN_USER), L"alice2");
    EXPECT_EQ(Text(dlg, IDC_LOGIN_PASSWORD), L"");
    EXPECT_FALSE(Ticked(dlg, IDC_LOGIN_REMEMBER));
    EXPECT_FALSE(Ticked(dlg, IDC_LOGIN_AUTO));
  });
  // Forced by the login flow, automatic login survives typing.
  Run(
      [&](CLoginDlg& dlg) {
        ASSERT_TRUE(Ticked(dlg, IDC_LOGIN_AUTO));
        input_->TypeInto(Item(dlg, IDC_LOGIN_USER), L"2");
        EXPECT_EQ(Text(dlg, IDC_LOGIN_PASSWORD), L"");
        EXPECT_TRUE(Ticked(dlg, IDC_LOGIN_AUTO));
        EXPECT_TRUE(Ticked(dlg, IDC_LOGIN_REMEMBER));
      },
      true);
}

// A saved account chosen in the name list fills in what was saved for it: its password and both
// boxes. Also the account the dialog opened with, chosen again after its password was typed over.
TEST_F(LoginDialogOnScreen, PickingASavedAccountFillsInWhatWasSavedForIt) {
  ON_SCREEN_ONLY();
  ASSERT_TRUE(WriteSavedLogins(
      {Record(L"alice", L"wonder1", true), Record(L"bob", L"pw2", false), Record(L"carol", L"", false)}));
  Run([&](CLoginDlg& dlg) {
    const HWND user = Item(dlg, IDC_LOGIN_USER);
    ASSERT_EQ(Text(dlg, IDC_LOGIN_PASSWORD), L"wonder1");
    struct Pick {
      const wchar_t* name;
      const wchar_t* typedOver;  // typed at the end of the password first, or null
      const wchar_t* password;
      bool remember, autoLogin;
    } picks[] = {
        {L"alice", nullptr, L"wonder1", true, true},  // the account shown, chosen again
        {L"alice", L"x", L"wonder1", true, true},
        {L"bob", nullptr, L"pw2", true, false},
        {L"carol", nullptr, L"", false, false},
        {L"alice", nullptr, L"wonder1", true, true},
    };
    for (const Pick& p : picks) {
      SCOPED_TRACE(platform::WideToUtf8(p.name) + (p.typedOver ? " after typing" : ""));
      if (p.typedOver) input_->TypeInto(Item(dlg, IDC_LOGIN_PASSWORD), p.typedOver);
      ASSERT_TRUE(input_->PickWithPointer(user, p.name));
      EXPECT_EQ(Text(dlg, IDC_LOGIN_USER), p.name);
      EXPECT_EQ(Text(dlg, IDC_LOGIN_PASSWORD), p.password);
      EXPECT_EQ(Ticked(dlg, IDC_LOGIN_REMEMBER), p.remember);
      EXPECT_EQ(Ticked(dlg, IDC_LOGIN_AUTO), p.autoLogin);
      EXPECT_EQ(dlg.RememberPassword() != 0, p.remember);
      EXPECT_EQ(dlg.AutoLogin() != 0, p.autoLogin);
    }
  });
}

TEST_F(LoginDialogOnScreen, SavesTheLoginWithItsPasswordOnlyWhenRemembered) {
  ON_SCREEN_ONLY();
  struct Case {
    std::vector<UINT> clicks;
    const wchar_t* password;
    BYTE remember, autoLogin;
  } cases[] = {
      {{}, L"", 0, 0},
      {{IDC_LOGIN_REMEMBER}, L"wonder1", 1, 0},
      {{IDC_LOGIN_AUTO}, L"wonder1", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Run([&](CLoginDlg& dlg) {
                // Typing the name clears the boxes: they are ticked after it.
                input_->TypeInto(Item(dlg, IDC_LOGIN_USER), L"alice", true);
                input_->TypeInto(Item(dlg, IDC_LOGIN_PASSWORD), L"wonder1", true);
                for (UINT id : c.clicks) Tick(dlg, id);
                input_->ClickToClose(Item(dlg, IDC_LOGIN_OK));
              }),
              IDOK);
    const SavedLogins saved = ReadSavedLogins();
    ASSERT_EQ(saved.records.size(), 1u);  // the same name's record is reused
    EXPECT_EQ(SavedUserName(saved.records[0]), L"alice");
    EXPECT_EQ(SavedPassword(saved.records[0]), c.password);
    EXPECT_EQ(saved.records[0].rememberPassword, c.remember);
    EXPECT_EQ(saved.records[0].autoLogin, c.autoLogin);
    EXPECT_EQ(saved.records[0].kind, kSavedLoginKindOwn);
  }
}

}  // namespace
}  // namespace uitest
