#pragma once
// CExEdit: an edit that can be made read-only for typing while it still shows, selects and copies
// its text.
#include "platform/win/StdControls.h"

class CExEdit : public CEdit {
 public:
  void SetEnable(int editable) { m_bEditable = editable; }

 protected:
  void OnChar(UINT ch, UINT repeat, UINT flags) override;

 private:
  BOOL m_bEditable = TRUE;
};
