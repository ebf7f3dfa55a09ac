#pragma once
// The login-mode dialog of the first start: an account ("使用Movo帐号登录", IDOK) or the
// login-free mode ("免登录", IDCANCEL). Its close button asks whether to quit and then ends with
// IDNO.
#include "controls/CSkinButton.h"
#include "ui/CBaseDialog.h"

constexpr UINT IDD_LOGIN_MODE = 10006;

class CSetLoginModeDlg : public CBaseDialog {
 public:
  explicit CSetLoginModeDlg(CWnd* parent = nullptr);
  ~CSetLoginModeDlg() override;

  BOOL OnInitDialog() override;
  void LoadSkin() override;
  void DrawBackground() override;
  // The note as last drawn, a line feed where each line ends.
  const CStringW& NoteLines() const { return m_noteLines; }

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void StyleButtons();

  CEngComButton m_account;
  CEngComButton m_loginFree;
  Gdiplus::Image* m_pPicture = nullptr;
  CFont m_noteFont;
  CStringW m_noteLines;
};
