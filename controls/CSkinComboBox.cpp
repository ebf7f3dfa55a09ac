#include "controls/CSkinComboBox.h"

CSkinComboBox::CSkinComboBox()
    : m_pInfo(std::make_unique<COMBOBOXINFO>()),
      m_pEdit(std::make_unique<CLEdit>()),
      m_pButton(std::make_unique<CRButton>(this)),
      m_pDropList(std::make_unique<CDropList>(this)) {
  m_pInfo->cbSize = sizeof(COMBOBOXINFO);
}

// The parts go before the combo box's own window; the drop list takes its list with it.
CSkinComboBox::~CSkinComboBox() = default;

void CSkinComboBox::SetPic(CStringW&, CStringW&, CStringW&, CStringW&) {}
void CSkinComboBox::SetPic(wchar_t*, wchar_t*, wchar_t*, wchar_t*) {}

void CSkinComboBox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  GetComboBoxInfo(m_pInfo.get());
  if (m_pInfo->hwndList) ::DestroyWindow(m_pInfo->hwndList);
  CWnd* parent = GetParent();
  if (!parent) return;
  CRect combo;
  GetWindowRect(&combo);
  parent->ScreenToClient(&combo);
  const int width = combo.Width();
  m_pEdit->Create(WS_CHILD, combo, parent, 0);
  m_pButton->Create(L"", WS_CHILD, combo, parent, 0);
  CRect screen(combo);
  parent->ClientToScreen(&screen);
  m_pDropList->Create(WS_POPUP, screen);

  m_pButton->SetAutoSize(1);
  CRect button;
  m_pButton->GetWindowRect(&button);
  const int bw = button.Width(), bh = button.Height();
  m_rcPart = CRect(0, 0, width, bh);
  m_pEdit->SetWindowPos(nullptr, combo.left, combo.top + 1, width - bw, bh - 2, SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_pButton->SetWindowPos(this, combo.right - bw + 1, combo.top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);

  CRect dropped;
  GetDroppedControlRect(&dropped);
  m_rcDrop = CRect(0, 0, width + 1, dropped.Height() + combo.Height() - bh);
  if (m_pDropList->GetSafeHwnd()) {
    m_pDropList->SetWindowPos(nullptr, 0, 0, m_rcDrop.Width(), m_rcDrop.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CEngComListBox& list = m_pDropList->List();
    list.MoveWindow(1, 1, width, m_rcDrop.Height() - 2);
    list.SetColumnWidth(0, width - 1);
  }
  ShowWindow(SW_HIDE);
}

void CSkinComboBox::OnSetFocus(CWnd* old) {
  CComboBox::OnSetFocus(old);
  if (m_pEdit->GetSafeHwnd()) m_pEdit->SetFocus();
}

int CSkinComboBox::AddString(const wchar_t* text) { return m_pDropList->List().AddString(text); }
int CSkinComboBox::InsertString(int index, const wchar_t* text) { return m_pDropList->List().InsertString(index, text); }
int CSkinComboBox::DeleteString(UINT index) { return m_pDropList->List().DeleteString(index); }
void CSkinComboBox::ResetContent() { m_pDropList->List().ResetContent(); }
int CSkinComboBox::GetCount() const { return m_pDropList->List().GetCount(); }
int CSkinComboBox::GetCurSel() const { return m_pDropList->List().GetCurSel(); }

int CSkinComboBox::SetCurSel(int index) {
  CEngComListBox& list = m_pDropList->List();
  if (index == -1) return list.SetCurSel(-1);
  if (!list.SetCurSel(index)) return 0;
  CStringW text;
  list.GetItemText(text);
  if (m_pEdit->GetSafeHwnd()) m_pEdit->SetWindowText(text);
  return 1;
}

void CSkinComboBox::ShowDropDown() {
  if (!m_pDropList->GetSafeHwnd()) return;
  CRect combo;
  GetWindowRect(&combo);
  m_pDropList->SetWindowPos(&CWnd::wndTopMost, combo.left - 1, combo.top + m_rcPart.Height() + 1, 0, 0,
                            SWP_SHOWWINDOW | SWP_NOSIZE);
  m_pDropList->Invalidate(TRUE);
}

void CSkinComboBox::SetTextFont(LOGFONTW font) { m_pEdit->SetTextFont(font); }

void CSkinComboBox::SetFreshWindow(CWnd* wnd) { m_pButton->SetFreshWindow(wnd); }
