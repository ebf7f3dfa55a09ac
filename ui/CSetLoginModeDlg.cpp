#include "ui/CSetLoginModeDlg.h"

#include <tuple>

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "ui/DialogButtonLook.h"
#include "ui/EmblemNote.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {

constexpr int kPictureX = 13, kPictureY = 40;
constexpr int kNoteRightMargin = 20;
constexpr int kButtonPoints = 10;
constexpr const wchar_t* kNote =
    L"温馨提示：若您已注册或未注册Movo帐号，请点击“使用Movo帐号登录”\n"
    L"同时您可以点击“免登录”进入“Movo每日Kelvaro”的快速体验模式";

}  // namespace

CSetLoginModeDlg::CSetLoginModeDlg(CWnd* parent) : CBaseDialog(IDD_LOGIN_MODE, parent) {
  ui::MakeEmblemNoteFont(m_noteFont);
}

CSetLoginModeDlg::~CSetLoginModeDlg() { delete m_pPicture; }

BOOL CSetLoginModeDlg::OnInitDialog() {
  SetTitle(L"Movo每日Kelvaro");
  CBaseDialog::OnInitDialog();
  StyleButtons();
  if (m_pMinimize) m_pMinimize->ShowWindow(SW_HIDE);
  if (m_pHelp) m_pHelp->ShowWindow(SW_HIDE);
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  return TRUE;
}

void CSetLoginModeDlg::StyleButtons() {
  LOGFONTW font = ui::SongFont(-ui::PointsToPixels(kButtonPoints), FW_NORMAL);
  font.lfPitchAndFamily = FF_SWISS;
  for (auto [button, id, caption] : {std::tuple{&m_account, static_cast<UINT>(IDOK), L"使用Movo帐号登录"},
                                     std::tuple{&m_loginFree, static_cast<UINT>(IDCANCEL), L"免登录"}}) {
    button->SubclassDlgItem(id, this);
    ui::StyleDialogButton(*button, font);
    button->SetWindowText(caption);
  }
}

void CSetLoginModeDlg::LoadSkin() {
  CBaseDialog::LoadSkin();
  if (!m_pPicture) m_pPicture = ui::LoadPicture(ui::kEmblemPicture);
}

void CSetLoginModeDlg::DrawBackground() {
  CBaseDialog::DrawBackground();
  CRect client;
  GetClientRect(&client);
  // The note stands beside the picture, wrapped within the dialog, above the buttons.
  ui::DrawEmblemNote(GetMemoryDC(), m_pPicture, kPictureX, kPictureY, client.right - kNoteRightMargin, m_noteFont, kNote,
                     &m_noteLines);
}

BOOL CSetLoginModeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The buttons also report their focus changes under their ids (the close button gets the focus
  // back when the question closes): only a click acts.
  if (HIWORD(wParam) != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == ui::ID_TITLE_CLOSE) {
    if (ExMessageBox(6, L"您确定要退出软件？", const_cast<wchar_t*>(L"提示"), MB_YESNO, this) == IDYES)
      EndDialog(IDNO);
    return TRUE;
  }
  if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
    EndDialog(LOWORD(wParam));
    return TRUE;
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}
