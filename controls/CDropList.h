#pragma once
// CDropList: the pop-up drop list of a CSkinComboBox, a top-level tool window of the class
// "DropListExClass" holding one skinned list box. A click on an item puts its text into the combo
// box's edit part and hides the list; the list losing the focus hides it too.
#include "controls/CSkinListCtrl.h"
#include "platform/win/CWnd.h"

class CSkinComboBox;

class CDropList : public CWnd {
 public:
  explicit CDropList(CSkinComboBox* combo) : m_pCombo(combo) {}

  // A pop-up with no parent over the rectangle (screen coordinates); FALSE when the window class
  // cannot be registered or the window not made.
  virtual BOOL Create(DWORD style, const RECT& rect);
  CEngComListBox& List() { return m_list; }

 protected:
  int OnCreate(LPCREATESTRUCT cs) override;
  void OnSetFocus(CWnd* old) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;

 private:
  CSkinComboBox* m_pCombo;
  CEngComListBox m_list;
};
