#include "ui/CLoginDlg.h"

#include <algorithm>

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "core/AstroContextHelpers.h"
#include "online/AccountSettings.h"
#include "platform/base/ShellExecute.h"
#include "ui/CentredEditLine.h"
#include "ui/CLoginByCap.h"
#include "ui/DialogButtonLook.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr const wchar_t* kBoxChecked = L"/Dialog/通用复选框-3.png";
constexpr const wchar_t* kBoxUnchecked = L"/Dialog/通用复选框-1.png";
constexpr const wchar_t* kBoxHover = L"/Dialog/通用复选框-2.png";
constexpr COLORREF kLabelColour = RGB(0x71, 0x2D, 0x08);
constexpr COLORREF kEditBorderColour = RGB(0xA0, 0x8C, 0x74);
constexpr int kLabelFontHeight = 14;
constexpr int kButtonFontHeight = 13;
constexpr const wchar_t* kRegistrationPath = L"/kivlogin/register.php";
constexpr const wchar_t* kFortunePath = L"/Fortune/Index";

int Tell(const std::wstring& text) { return ExMessageBox(6, text.c_str(), const_cast<wchar_t*>(L"提示"), MB_OK, nullptr); }

}  // namespace

std::wstring CLoginDlg::RegistrationAddress() {
  const AccountSettings settings = ReadInstalledAccountSettings();
  return settings.registrationUrl + kRegistrationPath + L"?appid=4&returnurl=http://" + settings.fortuneHost +
         kFortunePath;
}

BOOL CLoginDlg::OnInitDialog() {
  SetTitle(L"用户登录");
  CBaseDialog::OnInitDialog();
  StyleControls();
  for (CEngComButton* button : {m_pMinimize, m_pHelp}) {
    if (!button) continue;
    button->ShowWindow(SW_HIDE);
    button->EnableWindow(FALSE);
  }
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  ReadSavedLogins();
  if (m_bAutoLoginForced) ForceAutoLogin();
  return TRUE;
}

void CLoginDlg::StyleControls() {
  const LOGFONTW labelFont = ui::SongFont(kLabelFontHeight, FW_NORMAL);
  for (auto [label, id] : {std::pair{&m_userLabel, IDC_LOGIN_USER_LABEL}, std::pair{&m_passwordLabel, IDC_LOGIN_PASSWORD_LABEL}}) {
    label->SubclassDlgItem(id, this);
    label->SetTextColor(kLabelColour);
    label->SetTextFont(labelFont);
  }
  m_user.SubclassDlgItem(IDC_LOGIN_USER, this);
  m_user.SetParentDc(GetMemoryDC());
  m_passwordEdit.SubclassDlgItem(IDC_LOGIN_PASSWORD, this);
  m_passwordEdit.SetTextFont(labelFont);
  m_passwordEdit.SetBKColor(RGB(255, 255, 255));
  m_passwordEdit.SetTextColor(RGB(0, 0, 0));
  m_passwordEdit.SetBorderColor(kEditBorderColour);
  for (auto [button, id] : {std::pair{&m_login, IDC_LOGIN_OK}, std::pair{&m_cancel, IDC_LOGIN_CANCEL}}) {
    button->SubclassDlgItem(id, this);
    ui::StyleDialogButton(*button, ui::SongFont(kButtonFontHeight, FW_NORMAL));
    button->SetAutoSize(1);
  }
  m_register.SubclassDlgItem(IDC_LOGIN_REGISTER, this);
  m_register.SetBKPicNull();
  m_register.SetTransparent(GetMemoryDC());
  m_register.SetUnderLine(true);
  m_register.SetTextFont(labelFont);
  m_register.SetTextColor(kLabelColour);
  for (auto [box, id] : {std::pair{&m_rememberBox, IDC_LOGIN_REMEMBER}, std::pair{&m_autoLoginBox, IDC_LOGIN_AUTO}}) {
    box->SubclassDlgItem(id, this);
    box->SetPic(CStringW(kBoxChecked), CStringW(kBoxUnchecked), CStringW(kBoxHover), CStringW(kBoxUnchecked));
    box->QuiteTransparent(true);
    box->SetTextFont(labelFont);
    box->SetTextColor(kLabelColour);
    box->SetAutoSize();
  }
  m_rememberBox.SetCheck(0);
  // The name (in the combo box's edit) and the password sit in the middle of their boxes.
  ui::CentreEditLine(m_passwordEdit.m_hWnd);
  ui::CentreEditLine(::GetWindow(m_user.m_hWnd, GW_CHILD));
}

void CLoginDlg::TakeRecord(const SavedLoginRecord& record) {
  m_password = SavedPassword(record).c_str();
  m_password.TrimRight();
  m_bRemember = record.rememberPassword ? 1 : 0;
  m_bAutoLogin = record.autoLogin ? 1 : 0;
  m_nKind = record.kind;
}

void CLoginDlg::ReadSavedLogins() {
  SavedLogins saved = ::ReadSavedLogins();
  m_records = std::move(saved.records);
  if (m_user.GetSafeHwnd())
    for (const SavedLoginRecord& record : m_records) m_user.AddString(SavedUserName(record).c_str());
  if (!saved.firstPieceRead || m_records.empty() || !m_records.front().rememberPassword) return;
  // The box sorts its items: the most recent login is selected by its name, not by position.
  if (m_user.GetSafeHwnd())
    m_user.SetCurSel(static_cast<int>(m_user.SendMessage(
        CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(SavedUserName(m_records.front()).c_str()))));
  m_userName = SavedUserName(m_records.front()).c_str();
  m_userName.TrimRight();
  TakeRecord(m_records.front());
  UpdateControls();
}

void CLoginDlg::UpdateControls() {
  if (!m_hWnd) return;
  m_passwordEdit.SetWindowText(m_password);
  m_rememberBox.SetCheck(m_bRemember ? 1 : 0);
  m_autoLoginBox.SetCheck(m_bAutoLogin ? 1 : 0);
}

void CLoginDlg::ForceAutoLogin() {
  m_bAutoLoginForced = TRUE;
  if (!m_autoLoginBox.GetSafeHwnd()) return;
  m_autoLoginBox.SetCheck(1);
  OnAutoLoginClicked();
}

void CLoginDlg::OnUserSelected() {
  const int index = m_user.GetCurSel();
  if (index < 0) return;
  CStringW text;
  m_user.GetLBText(index, text);
  const auto found = std::find_if(m_records.begin(), m_records.end(), [&](const SavedLoginRecord& record) {
    return SavedUserName(record) == text.GetString();
  });
  if (found == m_records.end()) return;
  TakeRecord(*found);
  UpdateControls();
}

void CLoginDlg::OnUserEdited() {
  m_password.Empty();
  if (!m_bAutoLoginForced) m_bRemember = m_bAutoLogin = 0;
  UpdateControls();
}

void CLoginDlg::OnRememberClicked() {
  if (m_rememberBox.GetCheck()) {
    m_bRemember = 1;
    return;
  }
  m_bRemember = 0;
  m_bAutoLogin = 0;
  m_autoLoginBox.SetCheck(0);
}

void CLoginDlg::OnAutoLoginClicked() {
  if (!m_autoLoginBox.GetCheck()) {
    m_bAutoLogin = 0;
    return;
  }
  m_bAutoLogin = 1;
  m_bRemember = 1;
  m_rememberBox.SetCheck(1);
}

void CLoginDlg::OnCancelClicked() {
  m_bRemember = m_bAutoLogin = 0;
  EndDialog(IDCANCEL);
}

bool CLoginDlg::LoginWithCheckCode(std::wstring& error) {
  CLoginByCap checkCode(this);
  if (checkCode.DoModal() != IDOK) return false;
  IAstroContext* context = GetAppContext();
  int askAgain = 0;
  if (context->LoginUser(m_userName.GetString(), m_password.GetString(), checkCode.m_strCheckCode.GetString(), 0,
                         &error, &askAgain, 0) == 1)
    return true;
  Tell(error);
  return false;
}

void CLoginDlg::OnLogin() {
  m_user.GetWindowText(m_userName);
  m_passwordEdit.GetWindowText(m_password);
  if (m_userName.IsEmpty()) {
    Tell(L"用户名不可以为空");
    return;
  }
  if (m_password.IsEmpty()) {
    Tell(L"密码不可以为空");
    return;
  }
  IAstroContext* context = GetAppContext();
  if (!context) return;
  if (m_pHost && m_pHost->GetSafeHwnd()) m_pHost->SendMessage(ui::UM_RELOGIN, 0, 0);
  context->SetLoginInfo(m_userName.GetString(), m_password.GetString(), L"", L"", false);
  std::wstring error;
  int askCheckCode = 0;
  if (context->LoginUser(m_userName.GetString(), m_password.GetString(), L"", 0, &error, &askCheckCode, 0) != 1) {
    if (askCheckCode == 1) {
      if (!LoginWithCheckCode(error)) return;
    } else {
      // Refused, or no server reached: the user learns why, and the program goes on offline with
      // that account's local data, so an account can be entered while the servers are away.
      Tell(error);
    }
  }
  SaveLogins();
  EndDialog(IDOK);
}

void CLoginDlg::SaveLogins() {
  CStringW name = m_userName;
  name.TrimLeft();
  if (name.IsEmpty() || m_nKind == kSavedLoginKindForeign) return;
  // A name longer than its field is not saved at all; a password longer than its field is not
  // remembered. Nothing is ever cut to fit.
  if (!FitsSavedUserName(m_userName.GetString())) return;
  const auto same = std::find_if(m_records.begin(), m_records.end(), [&](const SavedLoginRecord& record) {
    return SavedUserName(record) == m_userName.GetString();
  });
  SavedLoginRecord record{};
  if (same != m_records.end()) {
    record = *same;
    m_records.erase(same);
  }
  SetSavedUserName(record, m_userName.GetString());
  std::fill(std::begin(record.password), std::end(record.password), '\0');
  const bool remember = m_bRemember && FitsSavedPassword(m_password.GetString());
  if (remember) SetSavedPassword(record, m_password.GetString());
  record.rememberPassword = remember ? 1 : 0;
  record.autoLogin = remember ? m_bAutoLogin : 0;
  record.kind = m_nKind;
  m_records.insert(m_records.begin(), record);
  if (m_records.size() > kMaxSavedLogins) m_records.resize(kMaxSavedLogins);
  if (m_user.GetSafeHwnd()) {
    m_user.ResetContent();
    for (const SavedLoginRecord& saved : m_records) m_user.AddString(SavedUserName(saved).c_str());
  }
  WriteSavedLogins(m_records);
}

BOOL CLoginDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  // The controls hear of their own notification first (a check box flips its state there).
  if (id == IDC_LOGIN_USER || id == IDC_LOGIN_REMEMBER || id == IDC_LOGIN_AUTO) CWnd::OnCommand(wParam, lParam);
  if (id == IDC_LOGIN_USER) {
    if (code == CBN_SELCHANGE) OnUserSelected();
    if (code == CBN_EDITCHANGE) OnUserEdited();
    return TRUE;
  }
  if (code != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  switch (id) {
    case IDC_LOGIN_OK: OnLogin(); return TRUE;
    case IDC_LOGIN_REGISTER:
      ShellExecuteW(nullptr, L"open", RegistrationAddress().c_str(), nullptr, nullptr, SW_SHOWNORMAL);
      return TRUE;
    case IDC_LOGIN_CANCEL: OnCancelClicked(); return TRUE;
    case IDC_LOGIN_REMEMBER: OnRememberClicked(); return TRUE;
    case IDC_LOGIN_AUTO: OnAutoLoginClicked(); return TRUE;
    case IDOK: return TRUE;  // Return in a field does not log in by itself
    default: return CBaseDialog::OnCommand(wParam, lParam);
  }
}
