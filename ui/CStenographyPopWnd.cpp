#include "ui/CStenographyPopWnd.h"

#include "core/AstroContextHelpers.h"
#include "ui/CBaseParentWnd.h"
#include "ui/CStenographyPopWndTemplate.h"
#include "ui/UiFonts.h"
#include "ui/UiMessages.h"

namespace {
constexpr const wchar_t* kRegisteredName = L"CStenographyPopWnd";
constexpr const wchar_t* kClosePicture = L"/Parvel/关闭.png";
constexpr const wchar_t* kButtonNormal = L"/Parvel/按钮-1.png";
constexpr const wchar_t* kButtonOther = L"/Parvel/按钮-2.png";
constexpr int kButtonFontHeight = -12;
}  // namespace

CStenographyPopWnd::CStenographyPopWnd() : CPopWnd(ui::IDD_NOTE_POPUP, nullptr) {}

CStenographyPopWnd::~CStenographyPopWnd() {
  if (m_hWnd) DestroyWindow();
}

void CStenographyPopWnd::InitSkinInfo() {
  CPopWnd::InitSkinInfo();
  m_bRegistered = RegisterPanelHelper(m_pSkinInfo, kRegisteredName);
}

BOOL CStenographyPopWnd::OnInitDialog() {
  ui::InitSkinnedWindow(*this);
  // The window is new each time, so the controls are attached anew; only the pictures and fonts
  // the button objects keep are set once.
  m_edit.SubclassDlgItem(ui::IDC_NOTE_POPUP_EDIT, this);
  m_change.SubclassDlgItem(ui::IDC_NOTE_POPUP_CHANGE, this);
  m_cancel.SubclassDlgItem(ui::IDC_NOTE_POPUP_CANCEL, this);
  m_delete.SubclassDlgItem(ui::IDC_NOTE_POPUP_DELETE, this);
  m_close.SubclassDlgItem(ui::IDC_NOTE_POPUP_CLOSE, this);
  StyleButtonsOnce();
  for (CEngComButton* b : {&m_change, &m_cancel, &m_delete, &m_close}) b->SetTransparent(GetMemoryDC());
  m_edit.SetTextColor(kEditColour);
  m_edit.SetBorderColor(kEditColour);
  m_edit.SetBkDC(GetMemoryDC());
  DisableChange();
  if (!m_text.IsEmpty()) SetText(m_text);
  m_edit.SetFocus();
  return FALSE;  // the focus is set
}

void CStenographyPopWnd::StyleButtonsOnce() {
  if (m_bStyled) return;
  m_bStyled = true;
  LOGFONTW font = ui::SongFont(kButtonFontHeight, FW_NORMAL);
  font.lfPitchAndFamily = FF_SWISS;
  m_close.SetPic(kClosePicture, kClosePicture, kClosePicture, L"");
  m_close.QuiteTransparent(true);
  m_close.SetAutoSize(1);
  for (CEngComButton* b : {&m_change, &m_cancel, &m_delete}) {
    b->SetPic(kButtonNormal, kButtonOther, kButtonOther, kButtonOther);
    b->SetTextFont(font);
    b->QuiteTransparent(true);
    b->SetTextColor(kButtonText);
  }
}

void CStenographyPopWnd::DisableChange() {
  if (!m_change.m_hWnd || !m_change.IsWindowEnabled()) return;
  m_change.EnableWindow(FALSE);
  m_change.SetTextColor(kButtonTextDisabled);
}

void CStenographyPopWnd::SetText(const CStringW& text) {
  m_text = text;
  if (m_edit.m_hWnd) {
    m_edit.SetWindowText(text);
    m_edit.SetFocus();
    m_edit.SetSel(0, text.GetLength());
    m_edit.SendMessage(EM_SCROLLCARET, 0, 0);
  }
  // Filling the edit told us of a change; a newly shown note starts with "修改" disabled.
  DisableChange();
}

CStringW CStenographyPopWnd::ReadText() {
  if (m_edit.m_hWnd) m_edit.GetWindowText(m_text);
  return m_text;
}

BOOL CStenographyPopWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == ui::IDC_NOTE_POPUP_EDIT && code == EN_CHANGE) {
    if (m_change.m_hWnd && !m_change.IsWindowEnabled()) {
      m_change.EnableWindow(TRUE);
      m_change.SetTextColor(kButtonText);
    }
    return TRUE;
  }
  if (code != BN_CLICKED) return CPopWnd::OnCommand(wParam, lParam);
  switch (id) {
    case ui::IDC_NOTE_POPUP_CLOSE:
    case ui::IDC_NOTE_POPUP_CANCEL:
      DestroyWindow();
      return TRUE;
    case ui::IDC_NOTE_POPUP_CHANGE:
      if (m_pOwner && m_pOwner->SendMessage(ui::UM_NOTE_MODIFY, 0, m_noteId) == 1) DestroyWindow();
      return TRUE;
    case ui::IDC_NOTE_POPUP_DELETE:
      if (m_pOwner) m_pOwner->PostMessage(ui::UM_NOTE_DELETE, 0, m_noteId);
      DestroyWindow();
      return TRUE;
    default:
      return CPopWnd::OnCommand(wParam, lParam);
  }
}

void CStenographyPopWnd::OnDestroy() {
  if (m_bRegistered) UnregisterPanelHelper(m_pSkinInfo, kRegisteredName);
  m_bRegistered = false;
  CPopWnd::OnDestroy();
}
