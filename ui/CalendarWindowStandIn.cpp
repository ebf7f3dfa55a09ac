#include "ui/CalendarWindowStandIn.h"

#include "core/AstroContextHelpers.h"
#include "platform/win/CMenu.h"
#include "platform/win/DialogTemplate.h"
#include "ui/CHalfTransAttachDlg.h"
#include "ui/UiMessages.h"

namespace {
namespace pw = platform::win;
constexpr pw::DialogTemplate kCalendarWindow{static_cast<int>(IDD_CALENDAR_WINDOW),
                                             WS_POPUP | WS_SYSMENU | WS_CLIPCHILDREN | DS_SETFONT,
                                             0, 0, 0, 209, 321, L"", L"MS Shell Dlg", 8, nullptr, 0};
}  // namespace

namespace ui {
void RegisterCalendarWindowTemplates() {
  pw::RegisterDialogTemplate(&kCalendarWindow);
  RegisterCoverTemplates();
}
}  // namespace ui

BOOL CCalendarWindowStandIn::OnInitDialog() {
  CFlexBaseDlg::OnInitDialog();
  SetSkinBackground(CStringW(L"Image/Normal/Parvel/主窗口背景蒙版_2.png"), 3, 4, 138, 45);
  RegisterWndHelper(m_hWnd, L"CParvelCalendarWnd");
  return TRUE;
}

void CCalendarWindowStandIn::ShowTrayMenu(BOOL fromButton) {
  CMenu menu;
  menu.CreatePopupMenu();
  menu.AppendMenu(MF_STRING, ui::ID_APP_EXIT, L"退出");
  POINT at;
  ::GetCursorPos(&at);
  at.y += fromButton ? 7 : -7;
  SetForegroundWindow();
  menu.TrackPopupMenu(TPM_LEFTBUTTON, at.x, at.y, this);
}

LRESULT CCalendarWindowStandIn::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool quit = (msg == ui::UM_PROCESS_COMMAND && lParam == ui::kProcessCommandQuit) ||
                    (msg == WM_COMMAND && LOWORD(wParam) == ui::ID_APP_EXIT);
  if (quit) {
    ::SendMessageW(FindWndHelper(L"CParvelCalendarDlg"), ui::UM_APP_QUIT, 0, 0);
    return 1;
  }
  if (msg == ui::UM_PROCESS_COMMAND && lParam == ui::kProcessCommandShow) {
    ShowWindow(SW_SHOW);
    return 1;
  }
  return CFlexBaseDlg::WindowProc(msg, wParam, lParam);
}
