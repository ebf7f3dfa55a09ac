#pragma once
// CExMessageBoxDlg: the dialog of the skinned message box (template 9000): a borderless box with
// cut corners, a nine-piece frame over the user's background picture, the caption, the message
// wrapped and centred, and the buttons of its type:
//   type 0 OK: 确定 -> IDOK; type 1: 确定 IDOK, 取消 IDCANCEL; type 2: 终止, 重试, 忽略;
//   type 3: 是, 否, 取消; type 4 YES/NO: 是 IDYES, 否 IDNO; type 5: 重试, 取消;
//   type 6: 取消, 重试 IDTRYAGAIN, 继续 IDCONTINUE; type 7: 是, 否 and a check box (12, 13 when
//   ticked). The close button and Esc give -1 for type 0, IDNO (or 13) for types 4 and 7, IDABORT
//   for type 2 and IDCANCEL otherwise. Types above 7 show as type 0.
#include <vector>

#include "controls/CSkinButton.h"
#include "controls/CSkinCheckButton.h"
#include "controls/CSkinStatic.h"
#include "controls/SkinDraw.h"
#include "platform/win/CDialog.h"

class CExMessageBoxDlg : public CDialog {
 public:
  CExMessageBoxDlg(const CStringW& text, const CStringW& caption, UINT type, CWnd* parent);
  ~CExMessageBoxDlg() override;

  // Set before DoModal.
  void SetTextFont(const LOGFONTW& font);
  void SetColors(COLORREF text, COLORREF title) {
    m_textColor = text;
    m_titleColor = title;
  }
  // The answer of the box once DoModal has returned.
  int Result() const { return m_nResult; }
  const std::vector<CStringW>& Lines() const { return m_lines; }
  const RECT& TextRect() const { return m_rcText; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL PreTranslateMessage(MSG* msg) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnEraseBkgnd(CDC* dc) override;
  void OnPaint() override;
  void OnLButtonDown(UINT flags, CPoint pt) override;

 private:
  struct TypeButtons;
  const TypeButtons& Buttons() const;
  void SetUpControls();
  void Layout();
  void DrawBackground(int width, int height);
  // Ends the box with the answer of button index (0, 1, 2) or of dismissing it (-1).
  void Answer(int index);

  CStringW m_strText;
  CStringW m_strCaption;
  UINT m_nType;
  int m_nMaxWidth = 962;
  CFont m_font;
  CFont m_buttonFont;
  CFont m_titleFont;
  CDC m_bkDC;
  CBitmap m_bkBitmap;
  HGDIOBJ m_oldBkBitmap = nullptr;
  RECT m_rcDialog{};
  RECT m_rcText{};
  std::vector<CStringW> m_lines;
  COLORREF m_textColor = 0;
  COLORREF m_titleColor = 0;
  skindraw::NinePieces m_frame;
  Gdiplus::Image* m_pUserBk = nullptr;
  CEngComStatic m_title;
  CEngComButton m_close, m_first, m_second, m_third;
  CEngComCheckButton m_check;
  CWnd* m_pOwner;
  int m_nResult = -1;
};
