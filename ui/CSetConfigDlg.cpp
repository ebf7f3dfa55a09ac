#include "ui/CSetConfigDlg.h"

#include "controls/ExMessageBox.h"
#include "platform/win/MessageBox.h"
#include "core/AstroContextHelpers.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {
constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonHover = L"/Parvel/按钮-2.png";
constexpr COLORREF kButtonTextColour = RGB(0x55, 0x2A, 0x00);
constexpr int kButtonFontHeight = 12;
constexpr const wchar_t* kSaved = L"保存成功";
constexpr const wchar_t* kAutoRunFailed = L"开机自动启动设置失败，其他设置已保存。";
constexpr const wchar_t* kNotSaved = L"设置没有全部保存：无法写入设置文件。请检查磁盘空间和文件夹权限，然后再点“应用”。";
}  // namespace

BOOL CSetConfigDlg::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  m_page.Create(IDD_USER_SET, this);
  m_page.SetParentMemoryDC(GetMemoryDC());
  if (m_pHelp) m_pHelp->ShowWindow(SW_HIDE);
  if (m_pMinimize) m_pMinimize->ShowWindow(SW_HIDE);
  CentrePage();
  for (auto [button, id] : {std::pair{&m_apply, IDC_SET_APPLY}, std::pair{&m_cancel, static_cast<UINT>(IDCANCEL)}}) {
    button->SubclassDlgItem(id, this);
    button->SetPic(CStringW(kButtonNormal), CStringW(kButtonHover), CStringW(kButtonNormal), CStringW(kButtonHover));
    button->SetTextFont(ui::SongFont(kButtonFontHeight, FW_NORMAL));
    button->SetTextColor(kButtonTextColour);
    button->QuiteTransparent(true);
    button->SetAutoSize(1);
  }
  return TRUE;
}

void CSetConfigDlg::CentrePage() {
  if (!m_page.GetSafeHwnd()) return;
  RECT client, page;
  GetClientRect(&client);
  m_page.GetWindowRect(&page);
  const int w = page.right - page.left, h = page.bottom - page.top;
  m_page.SetWindowPos(nullptr, (client.right - w) / 2, (client.bottom - h) / 2, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
  m_page.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(w, h));
  m_page.ShowWindow(SW_SHOW);
}

void CSetConfigDlg::OnSize(UINT type, int cx, int cy) {
  CBaseDialog::OnSize(type, cx, cy);
  CentrePage();
}

void CSetConfigDlg::Apply() {
  if (IAstroContext* context = GetAppContext()) context->NotifyMainWnd(static_cast<int>(ui::kUsageSettingsSaved));
  const CUserSetDlg::SaveResult saved = m_page.SaveUserSettings();
  // What was saved shows at once: the calendar window lays its panels out as they are now set.
  if (HWND calendar = FindWndHelper(L"CParvelCalendarWnd"); calendar && ::IsWindow(calendar))
    ::SendMessageW(calendar, ui::UM_SETTINGS_SAVED, 0, ui::ID_SETTINGS_SAVED);
  // Nothing that was not written, nor a switch of the start with the desktop session that did not
  // happen, is ever reported as saved; the boxes keep what the person set, to apply again.
  if (!saved.written)
    ExMessageBox(6, kNotSaved, const_cast<wchar_t*>(L"错误"), MB_OK, this);
  else if (!saved.autoRunSwitched)
    ExMessageBox(6, kAutoRunFailed, const_cast<wchar_t*>(L"错误"), MB_OK, this);
  else
    ExMessageBox(6, kSaved, const_cast<wchar_t*>(L"提示"), MB_OK, this);
}

BOOL CSetConfigDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CBaseDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_SET_APPLY:
      Apply();
      return TRUE;
    case IDCANCEL:
      OnCancel();
      return TRUE;
    default:
      return CBaseDialog::OnCommand(wParam, lParam);
  }
}
