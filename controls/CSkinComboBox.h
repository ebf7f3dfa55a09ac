#pragma once
// CSkinComboBox: replaces a combo box taken from a dialog template by three parts laid over it in
// the parent: an edit part showing the chosen text, a picture button, and a pop-up drop list with a
// skinned list box. The template's combo box is hidden and its own drop-down list destroyed; the
// item operations act on the drop list's list. CEngComComboBox is the same under another name.
#include <memory>

#include "controls/CDropList.h"
#include "controls/SkinComboParts.h"
#include "platform/win/ListStyles.h"
#include "platform/win/StdControls.h"

class CSkinComboBox : public CComboBox {
 public:
  // Makes the three parts (their windows come when the template's combo box is subclassed).
  CSkinComboBox();
  ~CSkinComboBox() override;
  CSkinComboBox(const CSkinComboBox&) = delete;
  CSkinComboBox& operator=(const CSkinComboBox&) = delete;

  // The combo box has one picture set: these do nothing.
  virtual void SetPic(CStringW& normal, CStringW& hover, CStringW& pressed, CStringW& disabled);
  virtual void SetPic(wchar_t* normal, wchar_t* hover, wchar_t* pressed, wchar_t* disabled);

  // Text items of the drop list: the index of the new item, -1 when it was not inserted.
  int AddString(const wchar_t* text);
  int InsertString(int index, const wchar_t* text);
  int DeleteString(UINT index);
  void ResetContent();
  int GetCount() const;
  // The selected item of the drop list, -1 for none.
  int GetCurSel() const;
  // -1 deselects and returns 0; otherwise the item is selected and its text shown: 1, or 0 when
  // the index names no item.
  int SetCurSel(int index);
  // Shows the drop list under the combo box, topmost.
  void ShowDropDown();
  void SetTextFont(LOGFONTW font);
  // The window repainted with the button part (the parent when unset).
  void SetFreshWindow(CWnd* wnd);
  void SetEditEnable(bool enable) { m_bEditEnable = enable; }

  CLEdit& EditPart() { return *m_pEdit; }
  CRButton& ButtonPart() { return *m_pButton; }
  CDropList& DropList() { return *m_pDropList; }

 protected:
  void PreSubclassWindow() override;
  void OnSetFocus(CWnd* old) override;
  BOOL OnEraseBkgnd(CDC*) override { return TRUE; }

 private:
  std::unique_ptr<COMBOBOXINFO> m_pInfo;
  bool m_bEditEnable = true;
  CRect m_rcDrop;
  CRect m_rcPart;
  std::unique_ptr<CLEdit> m_pEdit;
  std::unique_ptr<CRButton> m_pButton;
  std::unique_ptr<CDropList> m_pDropList;
};

class CEngComComboBox : public CSkinComboBox {};
