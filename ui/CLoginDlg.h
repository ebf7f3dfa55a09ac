#pragma once
// The login dialog: user name and password of an account, the machine's saved logins in the user
// box, "记住密码" and "自动登录". A login that succeeds is saved (SavedLogins.h) and ends the
// dialog with IDOK; a refused one keeps it open with the account platform's error.
#include <vector>

#include "controls/CExComboBox.h"
#include "controls/CSkinButton.h"
#include "controls/CSkinCheckButton.h"
#include "controls/CSkinEdit.h"
#include "controls/CSkinStatic.h"
#include "ui/CBaseDialog.h"
#include "ui/SavedLogins.h"

constexpr UINT IDD_LOGIN = 33059;
constexpr UINT IDC_LOGIN_USER = 2080;
constexpr UINT IDC_LOGIN_USER_LABEL = 2081;
constexpr UINT IDC_LOGIN_PASSWORD_LABEL = 2082;
constexpr UINT IDC_LOGIN_PASSWORD = 2083;
constexpr UINT IDC_LOGIN_REGISTER = 2084;
constexpr UINT IDC_LOGIN_REMEMBER = 2085;
constexpr UINT IDC_LOGIN_CANCEL = 2086;
constexpr UINT IDC_LOGIN_OK = 1034;
constexpr UINT IDC_LOGIN_AUTO = 1037;

class CLoginDlg : public CBaseDialog {
 public:
  explicit CLoginDlg(CWnd* parent = nullptr) : CBaseDialog(IDD_LOGIN, parent) {}

  BOOL OnInitDialog() override;
  // Reads the saved logins; the first one is preselected when it remembers its password. Works
  // without a window too (the host reads the automatic login this way).
  void ReadSavedLogins();
  // The login flow asks for automatic login: the box is ticked as by a click, and typing a name
  // no longer clears the flags.
  void ForceAutoLogin();
  // The host dialog, told (UM_RELOGIN) before each login attempt.
  void SetHostDialog(CWnd* host) { m_pHost = host; }

  const std::vector<SavedLoginRecord>& Records() const { return m_records; }
  const CStringW& UserName() const { return m_userName; }
  const CStringW& Password() const { return m_password; }
  BYTE RememberPassword() const { return m_bRemember; }
  BYTE AutoLogin() const { return m_bAutoLogin; }
  // The registration page of the account platform, with the fortune page to return to.
  static std::wstring RegistrationAddress();

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void StyleControls();
  void UpdateControls();
  void OnLogin();
  // Asks for the check code and logs in with it; true when that login succeeded.
  bool LoginWithCheckCode(std::wstring& error);
  void SaveLogins();
  void OnUserSelected();
  void OnUserEdited();
  void OnRememberClicked();
  void OnAutoLoginClicked();
  void OnCancelClicked();
  void TakeRecord(const SavedLoginRecord& record);

  CEngComStatic m_userLabel;
  CEngComStatic m_passwordLabel;
  CExComboBox m_user;
  CEngComEdit m_passwordEdit;
  CEngComButton m_login;
  CEngComButton m_register;
  CEngComButton m_cancel;
  CEngComCheckButton m_rememberBox;
  CEngComCheckButton m_autoLoginBox;
  std::vector<SavedLoginRecord> m_records;
  CStringW m_userName;
  CStringW m_password;
  BYTE m_bRemember = 0;
  BYTE m_bAutoLogin = 0;
  int m_nKind = kSavedLoginKindOwn;
  BOOL m_bAutoLoginForced = FALSE;
  CWnd* m_pHost = nullptr;
};
