#include "ui/CHalfTransAttachDlg.h"

#include "platform/gdi/Blend.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/WinKeys.h"

namespace {
namespace pw = platform::win;
// The cover only shows that a modal step runs and keeps the window below from clicks: it never
// takes the activation from the dialog it serves.
constexpr pw::DialogTemplate kEnableCover{static_cast<int>(IDD_ENABLE_COVER), WS_POPUP, WS_EX_NOACTIVATE, 0, 0, 215,
                                          273, L"", nullptr, 0, nullptr, 0};
constexpr pw::DialogTemplate kTopBase{static_cast<int>(IDD_TOP_BASE), WS_POPUP, 0, 0, 0, 188, 251, L"", nullptr, 0,
                                      nullptr, 0};
}  // namespace

namespace ui {
void RegisterCoverTemplates() {
  pw::RegisterDialogTemplate(&kEnableCover);
  pw::RegisterDialogTemplate(&kTopBase);
}
}  // namespace ui

BOOL CHalfTransAttachDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  LoadSkin();
  ModifyStyleEx(0, WS_EX_LAYERED);
  InitSkinInfo();
  // Made hidden, it draws nothing until it shows (OnShowWindow).
  if (IsWindowVisible())
    UpdateLayered();
  else
    ReleaseMemoryDC();
  return TRUE;
}

BOOL CHalfTransAttachDlg::UpdateLayered() {
  if (!m_hWnd || !GetMemoryDC()) return FALSE;
  RECT w;
  GetWindowRect(&w);
  POINT pos{w.left, w.top}, src{0, 0};
  SIZE size{w.right - w.left, w.bottom - w.top};
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, m_alpha, AC_SRC_ALPHA};
  CDC* own = GetDC();
  ::UpdateLayeredWindow(m_hWnd, own ? own->GetSafeHdc() : nullptr, &pos, &size, m_memDC.GetSafeHdc(), &src, 0, &blend,
                        ULW_ALPHA);
  if (own) ReleaseDC(own);
  Invalidate(TRUE);
  return TRUE;
}

BOOL CHalfTransAttachDlg::PreTranslateMessage(MSG* msg) {
  if (msg->message == WM_KEYDOWN && (msg->wParam == VK_ESCAPE || msg->wParam == VK_RETURN)) return TRUE;
  return CDialog::PreTranslateMessage(msg);
}

void CHalfTransAttachDlg::OnSize(UINT type, int cx, int cy) {
  if (!IsWindowVisible()) {  // drawn at its new size when it shows
    CDialog::OnSize(type, cx, cy);
    return;
  }
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
  UpdateLayered();
}

void CHalfTransAttachDlg::OnShowWindow(BOOL show, UINT status) {
  CDialog::OnShowWindow(show, status);
  if (!show) {
    ReleaseMemoryDC();
  } else if (!GetMemoryDC()) {
    RedrawSkin();
    UpdateLayered();
  }
}

void CHalfTransAttachDlg::OnWindowPosChanged(WINDOWPOS* pos) {
  CDialog::OnWindowPosChanged(pos);
  // Clearing the layered style lets the picture UpdateLayeredWindow gave go.
  if (pos && (pos->flags & SWP_HIDEWINDOW)) {
    ModifyStyleEx(WS_EX_LAYERED, 0);
    ModifyStyleEx(0, WS_EX_LAYERED);
  }
}

void CEnableWnd::LoadSkin() {
  CHalfTransAttachDlg::LoadSkin();
  SetCenterImage(L"Image/Normal/Dialog/底板A-5.png");
}
