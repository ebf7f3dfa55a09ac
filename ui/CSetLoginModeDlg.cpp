#include "ui/CSetLoginModeDlg.h"

#include <tuple>

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "controls/SkinDraw.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"
#include "util/VqHelp.h"

namespace {

constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonHover = L"/Parvel/按钮-2.png";
constexpr COLORREF kButtonTextColour = RGB(0x55, 0x2A, 0x00);
constexpr COLORREF kNoteColour = RGB(0x8C, 0x54, 0x1D);
constexpr const wchar_t* kPicture = L"Image/Normal/SolenHelp/知命.png";
constexpr int kPictureX = 13, kPictureY = 40;
constexpr RECT kNoteRect{55, 105, 600, 500};
constexpr int kNoteLineSpacing = 8;
constexpr int kNoteFontHeight = 14;
constexpr int kButtonPoints = 10;
constexpr const wchar_t* kNote =
    L"温馨提示：若您已注册或未注册Movo帐号，请点击“使用Movo帐号登录”\n"
    L"同时您可以点击“免登录”进入“Movo每日Kelvaro”的快速体验模式";

}  // namespace

CSetLoginModeDlg::CSetLoginModeDlg(CWnd* parent) : CBaseDialog(IDD_LOGIN_MODE, parent) {
  LOGFONTW font = ui::SongFont(kNoteFontHeight, 500);
  font.lfHeight = kNoteFontHeight;
  font.lfPitchAndFamily = FF_SWISS;
  m_noteFont.CreateFontIndirect(&font);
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
    button->SetPic(CStringW(kButtonNormal), CStringW(kButtonHover), CStringW(kButtonHover), CStringW(kButtonHover));
    button->QuiteTransparent(true);
    button->SetTextFont(font);
    button->SetTextColor(kButtonTextColour);
    button->SetWindowText(caption);
  }
}

void CSetLoginModeDlg::LoadSkin() {
  CBaseDialog::LoadSkin();
  if (!m_pPicture) m_pPicture = ui::LoadPicture(kPicture);
}

void CSetLoginModeDlg::DrawBackground() {
  CBaseDialog::DrawBackground();
  CDC* dc = GetMemoryDC();
  if (!dc || !m_pPicture) return;
  {
    Gdiplus::Graphics g(dc->GetSafeHdc());
    skindraw::AtOwnSize(g, m_pPicture, kPictureX, kPictureY);
  }
  const int saved = dc->SaveDC();
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(kNoteColour);
  dc->SelectObject(&m_noteFont);
  VqHelp::DrawMultiLineText(dc, CRect(kNoteRect), kNote, kNoteLineSpacing, DT_WORDBREAK | DT_EDITCONTROL, nullptr, 0);
  dc->RestoreDC(saved);
}

BOOL CSetLoginModeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == ui::ID_TITLE_CLOSE) {
    if (ExMessageBox(6, L"您确定要退出软件？", const_cast<wchar_t*>(L"提示"), MB_YESNO, this) == IDYES)
      EndDialog(IDNO);
    return TRUE;
  }
  if (HIWORD(wParam) == BN_CLICKED && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
    EndDialog(LOWORD(wParam));
    return TRUE;
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}
