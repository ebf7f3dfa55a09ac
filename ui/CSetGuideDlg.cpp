#include "ui/CSetGuideDlg.h"

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "ui/DialogButtonLook.h"
#include "ui/EmblemNote.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {
constexpr const wchar_t* kTitle = L"Movo每日Kelvaro";
constexpr int kPictureX = 30, kPictureY = 40;
constexpr int kPromptRightMargin = 24;
constexpr int kFormTop = 170;
constexpr const wchar_t* kPrompt =
    L"温馨提示：只有输入真实的生辰信息才能得到正确的运势和开运数据\t\t\t\t   \n"
    L"MovoMirelva提醒您每日运势、时时天气和事物备忘等等，您的贴心小助手";
constexpr const wchar_t* kAskReturn = L"输入人员信息才可以正常使用软件，是否返回修改！";
}  // namespace

CSetGuideDlg::CSetGuideDlg(CWnd* parent) : CBaseDialog(IDD_SET_GUIDE, parent), m_form("", this) {
  ui::MakeEmblemNoteFont(m_promptFont);
}

CSetGuideDlg::~CSetGuideDlg() { delete m_pPicture; }

BOOL CSetGuideDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  if (m_form.Create(IDD_PERSON_FORM, this)) m_pForm = &m_form;
  m_form.SetParentMemoryDC(GetMemoryDC());
  m_form.ShowWindow(SW_SHOW);
  SetTitle(kTitle);
  m_finish.SubclassDlgItem(IDOK, this);
  ui::StyleDialogButton(m_finish, ui::SongFont(-ui::PointsToPixels(10), FW_NORMAL));
  m_finish.SetAutoSize(1);
  m_finish.SetWindowText(L"完成");
  if (m_pMinimize) m_pMinimize->ShowWindow(SW_HIDE);
  if (m_pHelp) m_pHelp->ShowWindow(SW_HIDE);
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  return TRUE;
}

void CSetGuideDlg::LoadSkin() {
  CBaseDialog::LoadSkin();
  if (!m_pPicture) m_pPicture = ui::LoadPicture(ui::kEmblemPicture);
}

void CSetGuideDlg::DrawBackground() {
  CBaseDialog::DrawBackground();
  CRect client;
  GetClientRect(&client);
  // The prompt stands beside the picture, wrapped within the dialog, above the form.
  ui::DrawEmblemNote(GetMemoryDC(), m_pPicture, kPictureX, kPictureY, client.right - kPromptRightMargin, m_promptFont,
                     kPrompt);
}

void CSetGuideDlg::PlaceForm() {
  if (!m_pForm) return;
  CRect client, form;
  GetClientRect(&client);
  m_pForm->GetWindowRect(&form);
  m_pForm->SetWindowPos(nullptr, (client.Width() - form.Width()) / 2, kFormTop, 0, 0,
                        SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_pForm->SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(form.Width(), form.Height()));
}

void CSetGuideDlg::OnSize(UINT type, int cx, int cy) {
  CBaseDialog::OnSize(type, cx, cy);
  PlaceForm();
}

void CSetGuideDlg::OnOK() {
  if (m_form.CheckAndSave()) EndDialog(IDOK);
}

BOOL CSetGuideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == IDCANCEL) return TRUE;  // only the close button leaves the guide
  // The buttons also report their focus changes under their ids (the close button gets the focus
  // back when the question closes): only a click acts.
  if (HIWORD(wParam) != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  if (id == ui::ID_TITLE_CLOSE) {
    if (ExMessageBox(6, kAskReturn, const_cast<wchar_t*>(L"提示"), MB_YESNO, this) != IDYES) EndDialog(IDCANCEL);
    return TRUE;
  }
  if (id == IDOK) {
    OnOK();
    return TRUE;
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}
