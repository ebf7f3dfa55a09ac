#pragma once
// The check-code dialog: shows the picture the account platform sent (kept by the account client,
// CheckCodePicturePath) and asks for the code on it.
#include "platform/base/CString.h"
#include "platform/win/CDialog.h"

constexpr UINT IDD_LOGIN_CHECK_CODE = 160;
constexpr UINT IDC_CHECK_CODE = 1038;
constexpr UINT IDC_CHECK_CODE_LOGIN = 1030;
constexpr UINT IDC_CHECK_CODE_QUIT = 1009;

class CLoginByCap : public CDialog {
 public:
  explicit CLoginByCap(CWnd* parent = nullptr) : CDialog(IDD_LOGIN_CHECK_CODE, parent) {}

  // The code typed in, taken over when the dialog ends with IDOK.
  CStringW m_strCheckCode;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnPaint() override;
};
