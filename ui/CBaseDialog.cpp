#include "ui/CBaseDialog.h"

#include "core/AstroContextHelpers.h"
#include "platform/win/WindowDc.h"
#include "ui/UiMessages.h"
#include "util/VqHelp.h"

namespace {

constexpr const wchar_t* kDialogMask = L"Image/Normal/Parvel/弹出框蒙板.png";
constexpr int kDragBand = 30;
constexpr int kButtonGap = 2;
constexpr int kCloseRightInset = 5;
constexpr int kButtonTop = 3;

struct TitleButton {
  UINT id;
  const wchar_t* pictureStem;  // in the dialog pictures, followed by the state number 1 to 4
  const wchar_t* tip;
};
constexpr TitleButton kHelp{ui::IDC_TITLE_HELP, L"帮助", L"帮助"};
constexpr TitleButton kClose{ui::IDC_TITLE_CLOSE, L"关闭", L"关闭"};
constexpr TitleButton kMinimize{ui::IDC_TITLE_MINIMIZE, L"最小化", L"最小化"};

CEngComButton* MakeTitleButton(CWnd* parent, const TitleButton& b) {
  auto* button = new CEngComButton;
  const RECT r{0, 0, 20, 18};
  button->Create(L"", WS_CHILD | WS_VISIBLE, r, parent, b.id);
  const CStringW stem = CStringW(L"/Dialog/") + b.pictureStem;
  button->SetPic(stem + L"-1.png", stem + L"-2.png", stem + L"-3.png", stem + L"-4.png");
  button->QuiteTransparent(true);
  button->SetAutoSize(1);
  button->SetToolTip(b.tip);
  return button;
}

void DestroyButton(CEngComButton*& button) {
  if (!button) return;
  if (button->GetSafeHwnd()) button->DestroyWindow();
  delete button;
  button = nullptr;
}

}  // namespace

CBaseDialog::CBaseDialog(UINT templateId, CWnd* parent) : CJiuGongBaseDlg(templateId, parent) {
  m_titleFont.CreateFont(-12, 0, 0, 0, 600, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                         DEFAULT_QUALITY, FF_SWISS, L"宋体");
}

CBaseDialog::~CBaseDialog() {
  if (m_hWnd) DestroyWindow();
  DestroyButton(m_pMinimize);
  DestroyButton(m_pHelp);
  DestroyButton(m_pClose);
}

void CBaseDialog::LoadSkin() {
  const WindowSkinInfo& s = *m_pSkinInfo;
  SetSkinBackground(CStringW(s.sPicture.c_str()), s.nLeft, s.nRight, s.nTop, s.nBottom);
}

void CBaseDialog::DrawBackground() {
  CJiuGongBaseDlg::DrawBackground();
  if (m_title.IsEmpty() || !GetMemoryDC()) return;
  CDC& dc = m_memDC;
  const int saved = dc.SaveDC();
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(RGB(0, 0, 0));
  dc.SelectObject(&m_titleFont);
  dc.TextOut(10, 8, m_title);
  dc.RestoreDC(saved);
}

void CBaseDialog::CreateTitleButtons() {
  m_pHelp = MakeTitleButton(this, kHelp);
  m_pClose = MakeTitleButton(this, kClose);
  m_pMinimize = MakeTitleButton(this, kMinimize);
}

void CBaseDialog::LayoutTitleButtons() {
  if (!m_pClose || !m_pClose->GetSafeHwnd()) return;
  RECT window, button;
  GetWindowRect(&window);
  ScreenToClient(&window);
  m_pClose->GetWindowRect(&button);
  const int w = button.right - button.left, h = button.bottom - button.top;
  const int closeX = window.right - w - kCloseRightInset, y = window.top + kButtonTop;
  const UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
  m_pClose->SetWindowPos(nullptr, closeX, y, w, h, flags);
  if (m_pMinimize) m_pMinimize->SetWindowPos(nullptr, closeX - kButtonGap - w, y, w, h, flags);
  if (m_pHelp) m_pHelp->SetWindowPos(nullptr, closeX - 2 * (kButtonGap + w), y, w, h, flags);
}

BOOL CBaseDialog::OnInitDialog() {
  WindowSkinInfo& s = *m_pSkinInfo;
  s.bSkinnable = TRUE;
  s.bInheritBackground = FALSE;
  s.sPicture = kDialogMask;
  s.nLeft = 5, s.nRight = 5, s.nTop = 70, s.nBottom = 45;
  s.pWnd = this;
  CDialog::OnInitDialog();
  LoadSkin();
  ModifyStyle(WS_CAPTION | DS_3DLOOK, 0, SWP_FRAMECHANGED);
  CreateTitleButtons();
  LoadSkin();
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  return TRUE;
}

int CBaseDialog::OnCreate(LPCREATESTRUCT cs) {
  if (CJiuGongBaseDlg::OnCreate(cs) == -1) return -1;
  if ((GetStyle() & WS_BORDER) && (cs->style & WS_BORDER)) {
    ModifyStyle(WS_BORDER, 0, SWP_FRAMECHANGED);
    RECT r;
    GetWindowRect(&r);
    SetWindowPos(nullptr, 0, 0, r.right - r.left, r.bottom - r.top - GetSystemMetrics(SM_CYCAPTION),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return 0;
}

void CBaseDialog::OnSize(UINT type, int cx, int cy) {
  RedrawSkin();
  CDialog::OnSize(type, cx, cy);
  RECT r;
  GetWindowRect(&r);
  if (r.right - r.left < 0) return;
  SetWindowRgn(VqHelp::GetPolygonRGN(this, 3, 3, 4, 4), TRUE);
  if (m_pClose && m_pClose->GetSafeHwnd()) {
    LayoutTitleButtons();
    DrawBackground();
    Invalidate(TRUE);
  }
}

BOOL CBaseDialog::OnEraseBkgnd(CDC* dc) {
  CJiuGongBaseDlg::OnEraseBkgnd(dc);
  if (!dc || !dc->GetSafeHdc() || !GetMemoryDC()) return TRUE;
  RECT box, client, r;
  dc->GetClipBox(&box);
  GetClientRect(&client);
  if (::IntersectRect(&r, &box, &client))
    dc->BitBlt(r.left, r.top, r.right - r.left, r.bottom - r.top, &m_memDC, r.left, r.top, SRCCOPY);
  return TRUE;
}

void CBaseDialog::OnLButtonDown(UINT flags, CPoint pt) {
  if (pt.y < kDragBand) {
    PostMessage(WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(pt.x, pt.y));
    return;
  }
  CJiuGongBaseDlg::OnLButtonDown(flags, pt);
}

void CBaseDialog::OnClose() {
  SendMessage(WM_COMMAND, MAKEWPARAM(ui::ID_TITLE_CLOSE, BN_CLICKED),
              reinterpret_cast<LPARAM>(m_pClose ? m_pClose->GetSafeHwnd() : nullptr));
}

BOOL CBaseDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The title buttons also report their focus changes under their ids: only a click acts.
  if (HIWORD(wParam) != BN_CLICKED) return CJiuGongBaseDlg::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case ui::ID_TITLE_CLOSE:
      EndDialog(IDCANCEL);
      return TRUE;
    case ui::ID_TITLE_HELP:
      if (IAstroContext* context = GetAppContext())
        if (HWND main = context->GetMainWnd()) ::SendMessageW(main, ui::UM_HELP_REQUEST, ui::kHelpRequestTag, 0);
      return TRUE;
    case ui::ID_TITLE_MINIMIZE:
      ShowWindow(SW_MINIMIZE);
      return TRUE;
    default:
      return CJiuGongBaseDlg::OnCommand(wParam, lParam);
  }
}
