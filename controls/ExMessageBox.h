#pragma once
// The skinned message box: every message of the host program is shown in it. Each box keeps its
// own owner and answer; a box asked for on a worker thread is shown on the UI thread while the
// worker waits, so boxes of several threads never share state.
#include "platform/gdi/GdiTypes.h"
#include "platform/win/CWnd.h"

// Box type 7: yes and no with a "for all" check box (answers 12 and 13 when it is ticked).
constexpr UINT MB_YESNO_FORALL = 7;
constexpr UINT MB_CANCELTRYCONTINUE = 6;
constexpr int IDTRYAGAIN = 10;
constexpr int IDCONTINUE = 11;
constexpr int IDYES_FORALL = 12;
constexpr int IDNO_FORALL = 13;

// A row of the fixed style table (ids 1 and 6).
struct ExMessageBoxStyle {
  int id;
  LOGFONTW font;
  COLORREF textColor;
  COLORREF titleColor;
};
// The row of a style id; an id without a row gives row 6, the style the host program uses.
const ExMessageBoxStyle& FindExMessageBoxStyle(int id);

// Shows the box modally and returns its answer (see the button table of CExMessageBoxDlg). A null
// font is 宋体 13; a null caption is the owner's title up to its first blank, or "ExMessageBox"
// without an owner; a null parent means the application's main window.
int ExMessageBox(const wchar_t* text, wchar_t* caption, UINT type, LOGFONTW* font, COLORREF textColor,
                 COLORREF titleColor, CWnd* parent);
// The same with the font and colours of a style row.
int ExMessageBox(int style, const wchar_t* text, wchar_t* caption, UINT type, CWnd* parent);
