#pragma once
// CToolRollCtlTip: the small tip window that CToolRollCtl shows above the item under the pointer:
// its text centred on a tiled background picture.
#include "controls/CBaseDrawWnd.h"
#include "platform/base/CString.h"

class CToolRollCtlTip : public CBaseDrawWnd {
 public:
  // Transparent drawing base; the font and the background picture.
  CToolRollCtlTip();

  // A tool window of the given style.
  BOOL Create(LPCWSTR className, LPCWSTR windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id,
              void* context = nullptr) override;
  void SetTipText(const CStringW& text) { m_text = text; }
  const CStringW& TipText() const { return m_text; }

  void ImageFromIDResource() override;
  // The background picture tiled over the client area.
  void SetBkPic() override;
  // The text, centred on one line.
  void DrawBk() override;

 private:
  CStringW m_text;
  CFont m_font;
};
