#include "platform/win/CDialog.h"

#include <cwchar>
#include <cwctype>

#include "platform/win/CWinApp.h"
#include "platform/win/ModalOwner.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)


BOOL CDialog::CreateIndirect(const platform::win::DialogTemplate* tmpl, CWnd* parent) {
  if (!tmpl) return FALSE;
  if (parent) m_pParentWnd = parent;
  HWND parentHwnd = m_pParentWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!parentHwnd && !(tmpl->style & WS_CHILD)) {
    CWnd* main = AfxGetMainWnd();
    if (main && main != this) parentHwnd = main->m_hWnd;
  }
  AfxHookWindowCreate(this);
  HWND h = CreateDialogIndirectParamW(nullptr, tmpl, parentHwnd, nullptr, 0);
  AfxUnhookWindowCreate();
  return h != nullptr;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent) {
  m_nIDHelp = templateId;
  return CreateIndirect(platform::win::FindDialogTemplate(static_cast<int>(templateId)), parent);
}

INT_PTR CDialog::DoModal() {
  const platform::win::DialogTemplate* tmpl = platform::win::FindDialogTemplate(static_cast<int>(m_nIDHelp));
  if (!tmpl) return -1;
  // A dialog belongs to its parent's top-level window, or, given none, to the program's main
  // window; when that window is not shown (the hidden host), to the program's active window.
  HWND given = m_pParentWnd && m_pParentWnd->m_hWnd ? m_pParentWnd->m_hWnd : nullptr;
  if (!given) {
    CWnd* main = AfxGetMainWnd();
    if (main && main != this) given = main->m_hWnd;
  }
  HWND owner = platform::win::ModalOwnerOf(given);
  if (owner && ::IsWindowEnabled(owner)) {
    ::EnableWindow(owner, FALSE);
    m_disabledOwner = owner;
  }
  m_modal = true;
  m_nModalResult = -1;
  m_nFlags |= kContinueModal;
  AfxHookWindowCreate(this);
  HWND h = CreateDialogIndirectParamW(nullptr, tmpl, owner, nullptr, 0);
  AfxUnhookWindowCreate();
  // A modal dialog is shown when its loop starts, whether or not its template makes it visible;
  // one that ended while it was being made is not.
  if (h && (m_nFlags & kContinueModal) && ::IsWindow(h) && !(::GetWindowLongW(h, GWL_STYLE) & WS_VISIBLE))
    ::ShowWindow(h, SW_SHOWNORMAL);
  if (h && (m_nFlags & kContinueModal)) RunModalLoop();
  m_nFlags &= ~kContinueModal;
  EnableDisabledOwner();
  if (m_hWnd) ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
  if (owner && ::IsWindow(owner) && (!::GetActiveWindow() || ::GetActiveWindow() == m_hWnd)) ::SetActiveWindow(owner);
  if (m_hWnd) DestroyWindow();
  m_modal = false;
  return m_nModalResult;
}

void CDialog::EndDialog(int result) {
  m_nModalResult = result;
  if (m_nFlags & kContinueModal) EndModalLoop(result);
  // The owner is enabled before the dialog hides, so that the activation goes back to it and
  // not to another window of the program.
  EnableDisabledOwner();
  if (m_hWnd) ::EndDialog(m_hWnd, result);
}

void CDialog::EnableDisabledOwner() {
  HWND owner = m_disabledOwner;
  m_disabledOwner = nullptr;
  if (owner && ::IsWindow(owner)) ::EnableWindow(owner, TRUE);
}

BOOL CDialog::OnInitDialog() {
  UpdateData(FALSE);
  return TRUE;
}

void CDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

BOOL CDialog::UpdateData(BOOL saveAndValidate) {
  CDataExchange dx(this, saveAndValidate);
  DoDataExchange(&dx);
  return !dx.m_failed;
}

void CDialog::NextDlgCtrl() const { ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), FALSE)); }
void CDialog::PrevDlgCtrl() const { ::SetFocus(::GetNextDlgTabItem(m_hWnd, ::GetFocus(), TRUE)); }
void CDialog::GotoDlgCtrl(CWnd* control) {
  if (control) ::SetFocus(control->m_hWnd);
}

BOOL CDialog::PreTranslateMessage(MSG* msg) {
  if (!m_hWnd || msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST) return FALSE;
  if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd)) return FALSE;
  return ::IsDialogMessageW(m_hWnd, msg);
}

BOOL CDialog::OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  if (msg == WM_INITDIALOG) {
    *result = OnInitDialog();
    return TRUE;
  }
  return CWnd::OnWndMsg(msg, wParam, lParam, result);
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (CWnd::OnCommand(wParam, lParam)) return TRUE;
  if (HIWORD(wParam) != 0) return FALSE;  // BN_CLICKED or a menu / accelerator command
  switch (LOWORD(wParam)) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: OnCancel(); return TRUE;
    default: return FALSE;
  }
}

HWND CDataExchange::PrepareCtrl(int id) {
  m_idLastControl = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
  return m_idLastControl;
}

void CDataExchange::Fail() {
  m_failed = true;
  if (m_idLastControl) {
    ::SetFocus(m_idLastControl);
    ::SendMessageW(m_idLastControl, 0x00B1 /* EM_SETSEL */, 0, -1);
  }
}

void DDX_Text(CDataExchange* dx, int id, CStringW& value) {
  HWND h = dx->PrepareCtrl(id);
  if (dx->m_bSaveAndValidate) {
    CWnd::FromHandle(h)->GetWindowText(value);
  } else {
    ::SetWindowTextW(h, value);
  }
}

void DDX_Text(CDataExchange* dx, int id, int& value) {
  HWND h = dx->PrepareCtrl(id);
  if (!dx->m_bSaveAndValidate) {
    ::SetWindowTextW(h, std::to_wstring(value).c_str());
    return;
  }
  CStringW text;
  if (CWnd* w = CWnd::FromHandle(h)) w->GetWindowText(text);
  const wchar_t* s = text;
  while (std::iswspace(static_cast<wint_t>(*s))) ++s;
  wchar_t* end = nullptr;
  errno = 0;
  const long v = std::wcstol(s, &end, 10);
  while (end && std::iswspace(static_cast<wint_t>(*end))) ++end;
  if (end == s || (end && *end) || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) {
    AfxMessageBox(L"请输入一个整数。");
    dx->Fail();
    return;
  }
  value = static_cast<int>(v);
}
