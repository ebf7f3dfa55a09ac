/*
 * Places the person form in a dialog and stores what it delivers. In "Edit" mode the form checks
 * and builds the record but writes nothing, so OnOK has to update the people list and then set the
 * owner. OnInitDialog loads the owner, creates the form and ends with a size message, which
 * reaches CentreForm through OnSize.
 */
#include "ui/CModifHostPeople.h"

#include <tuple>

#include "controls/ExMessageBox.h"
#include "core/AstroContextHelpers.h"
#include "core/IPeopleList.h"
#include "platform/win/MessageBox.h"
#include "ui/DialogButtonLook.h"
#include "ui/UiFonts.h"

namespace {
constexpr const wchar_t* kTitle = L"修改主人信息";
constexpr const wchar_t* kUpdateFailed = L"修改人员失败";
}  // namespace

// The empty mode is provisional; OnInitDialog sets the real one before the form's window exists.
CModifHostPeople::CModifHostPeople(CWnd* parent) : CBaseDialog(IDD_OWNER_DIALOG, parent), m_form("", this) {}

BOOL CModifHostPeople::OnInitDialog() {
  CBaseDialog::OnInitDialog();
  PeopleInfo owner;
  // Without a context the form starts from a default record.
  if (IAstroContext* context = GetAppContext()) context->GetOptPerson(&owner);
  m_form.SetPeopleInfo(owner, CMZChildInfoDlg::kModeEdit);
  m_form.Create(IDD_PERSON_FORM, this);
  m_form.SetParentMemoryDC(GetMemoryDC());
  m_form.ShowWindow(SW_SHOW);
  SetTitle(kTitle);
  const LOGFONTW font = ui::SongFont(-ui::PointsToPixels(10), FW_NORMAL);
  for (auto [button, id] : {std::pair{&m_okButton, static_cast<UINT>(IDOK)}, std::pair{&m_cancelButton, static_cast<UINT>(IDCANCEL)}}) {
    button->SubclassDlgItem(id, this);
    ui::StyleDialogButton(*button, font);
    button->SetAutoSize(1);
  }
  if (m_pMinimize) m_pMinimize->ShowWindow(SW_HIDE);
  if (m_pHelp) m_pHelp->ShowWindow(SW_HIDE);
  // Sent once the form exists: CentreForm does nothing for size messages that arrive before that.
  SendMessage(WM_SIZE, SIZE_RESTORED, 0);
  SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

void CModifHostPeople::CentreForm() {
  if (!m_form.GetSafeHwnd()) return;
  CRect client, form;
  GetClientRect(&client);
  m_form.GetWindowRect(&form);
  // A client area of 800 by 400 and a form of 600 by 200 give the position (100, 100).
  m_form.SetWindowPos(nullptr, (client.Width() - form.Width()) / 2, (client.Height() - form.Height()) / 2, 0, 0,
                      SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // SWP_NOSIZE means the move brings no WM_SIZE of its own, so the form is sent one with its
  // unchanged size.
  m_form.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(form.Width(), form.Height()));
}

void CModifHostPeople::OnSize(UINT type, int cx, int cy) {
  CBaseDialog::OnSize(type, cx, cy);
  CentreForm();
}

void CModifHostPeople::OnOK() {
  // A refused check leaves the dialog open with the input in place, as does a failed update
  // further down.
  if (!m_form.CheckAndSave()) return;
  const PeopleInfo& record = m_form.GetSavedPerson();
  IAstroContext* context = GetAppContext();
  IPeopleList* people = nullptr;
  // The owner changes only when the people list has taken the record.
  if (context && context->GetPeopleList(&people) && people && people->UpdatePersonByGuid(record.dGuid, record) == 1) {
    context->SetOptPerson(record);
    EndDialog(IDOK);
    return;
  }
  ExMessageBox(6, kUpdateFailed, const_cast<wchar_t*>(L"错误"), MB_OK, this);
}

BOOL CModifHostPeople::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == IDOK) {
    OnOK();
    return TRUE;
  }
  return CBaseDialog::OnCommand(wParam, lParam);
}
