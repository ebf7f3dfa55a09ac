#pragma once
// CEditEx: an in-place editor in the library's colours. It tells its parent when it gains the focus
// (UM_EDIT_BEGIN), and when it loses it or Enter is pressed (UM_EDIT_END); both parameters 0.
#include "controls/CSkinEdit.h"

constexpr UINT UM_EDIT_BEGIN = WM_USER + 500;
constexpr UINT UM_EDIT_END = WM_USER + 501;

class CEditEx : public CEngComEdit {
 protected:
  BOOL OnChildNotify(UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) override;
  void OnKeyDown(UINT ch, UINT repeat, UINT flags) override;

 private:
  void TellParent(UINT msg);
};

// CSelectEditCtrl: the library's colours; kept as its own class for the callers that name it.
class CSelectEditCtrl : public CEngComEdit {};
