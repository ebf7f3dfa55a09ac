#pragma once
// CDialog: a dialog built from a registered template (DialogTemplate.h), run modally with DoModal
// or created modeless with Create. The dialog's keyboard interface (Tab, arrows, Enter, Escape)
// works through PreTranslateMessage; Enter and Escape arrive as the commands IDOK and IDCANCEL,
// which call OnOK and OnCancel.
#include "platform/win/CWnd.h"
#include "platform/win/DialogTemplate.h"

class CDataExchange;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog() = default;
  explicit CDialog(UINT templateId, CWnd* parent = nullptr) : m_nIDHelp(templateId), m_pParentWnd(parent) {}

  // Runs the dialog; returns the EndDialog value, -1 when the template is missing or creation fails.
  virtual INT_PTR DoModal();
  // Creates the dialog modeless; parent null means the application's main window.
  virtual BOOL Create(UINT templateId, CWnd* parent = nullptr);
  BOOL CreateIndirect(const platform::win::DialogTemplate* tmpl, CWnd* parent = nullptr);
  // Ends a modal run with result; a modeless dialog is only hidden.
  void EndDialog(int result);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  // Moves data between the controls and members (DoDataExchange); FALSE when validation failed.
  BOOL UpdateData(BOOL saveAndValidate = TRUE);
  virtual void DoDataExchange(CDataExchange* dx) {}
  void SetDefID(UINT id) { SendMessage(DM_SETDEFID, id); }
  DWORD GetDefID() const { return static_cast<DWORD>(SendMessage(DM_GETDEFID)); }
  void NextDlgCtrl() const;
  void PrevDlgCtrl() const;
  void GotoDlgCtrl(CWnd* control);
  void MapDialogRect(LPRECT rect) const { ::MapDialogRect(m_hWnd, rect); }

  BOOL PreTranslateMessage(MSG* msg) override;

  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  BOOL OnWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void OnClose() override { Default(); }

 private:
  bool m_modal = false;
  HWND m_disabledOwner = nullptr;  // the owner this modal run disabled, until it is enabled again
  void EnableDisabledOwner();
};

// Data exchange for UpdateData / DoDataExchange.
class CDataExchange {
 public:
  // The window whose child controls are exchanged: a dialog, or any window with controls.
  CDataExchange(CWnd* dialog, BOOL save) : m_bSaveAndValidate(save), m_pDlgWnd(dialog) {}
  BOOL m_bSaveAndValidate;
  CWnd* m_pDlgWnd;
  bool m_failed = false;
  HWND m_idLastControl = nullptr;
  HWND PrepareCtrl(int id);
  // Marks the exchange failed and puts the focus back on the last control.
  void Fail();
};

// An int member and an edit control: a text that is not a whole number shows the framework's own
// message, refocuses the control and fails the exchange.
void DDX_Text(CDataExchange* dx, int id, int& value);
void DDX_Text(CDataExchange* dx, int id, CStringW& value);
