/*
 * Builds a dialog template in memory from a text, a caption and the type bits, runs it modally and
 * returns the id of the button that ended it. The wide-character entry point does the layout; the
 * other two supply its owner, caption or converted text and pass on its result. The template only
 * points at strings and items held in local variables, which works because the modal call returns
 * before they are destroyed.
 */
#include "platform/win/MessageBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/CodePage.h"
#include "platform/win/CWinApp.h"
#include "platform/win/DialogTemplate.h"

namespace {

struct ButtonSet {
  std::vector<std::pair<int, const wchar_t*>> buttons;
};

// The low four bits choose the buttons, so icon and default-button bits do not matter here: 0x34
// gives 4, yes and no. Unlisted values get a single OK button.
ButtonSet ButtonsOf(UINT type) {
  switch (type & 0xF) {
    case MB_OKCANCEL: return {{{IDOK, L"确定"}, {IDCANCEL, L"取消"}}};
    case MB_ABORTRETRYIGNORE: return {{{IDABORT, L"中止(&A)"}, {IDRETRY, L"重试(&R)"}, {IDIGNORE, L"忽略(&I)"}}};
    case MB_YESNOCANCEL: return {{{IDYES, L"是(&Y)"}, {IDNO, L"否(&N)"}, {IDCANCEL, L"取消"}}};
    case MB_YESNO: return {{{IDYES, L"是(&Y)"}, {IDNO, L"否(&N)"}}};
    case MB_RETRYCANCEL: return {{{IDRETRY, L"重试(&R)"}, {IDCANCEL, L"取消"}}};
    default: return {{{IDOK, L"确定"}}};
  }
}

// Ends the dialog with the id of the clicked button. A cancel in a box with neither a cancel nor
// an OK button, such as yes/no, is swallowed and the box stays open.
INT_PTR BoxProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && HIWORD(wParam) == 0) {
    const int id = LOWORD(wParam);
    // Escape and the close box answer IDCANCEL only where the box has such a button (or is OK only).
    if (id == IDCANCEL && !GetDlgItem(dlg, IDCANCEL)) {
      if (GetDlgItem(dlg, IDOK) && !GetDlgItem(dlg, IDNO)) EndDialog(dlg, IDOK);
      return TRUE;
    }
    EndDialog(dlg, id);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::wstring body = text ? text : L"";
  const ButtonSet set = ButtonsOf(type);
  // Size the box from the text: six dialog units per character, wrapped at 60 characters.
  std::size_t longest = 0, lines = 1, run = 0;
  for (wchar_t c : body) {
    if (c == L'\n') {
      ++lines;
      run = 0;
    } else {
      longest = std::max(longest, ++run);
    }
  }
  // A longest line of 20 characters gives 110 units; from 58 characters on the width stays at 300.
  const short textWidth = static_cast<short>(std::clamp<std::size_t>(longest * 5 + 10, 60, 300));
  // Eight units per line, with extra lines for wrapping of the longest one: a single line of 130
  // characters counts as 1 + 2 lines, giving 28.
  const short textHeight = static_cast<short>(8 * (lines + longest / 60) + 4);
  const short buttons = static_cast<short>(set.buttons.size());
  // Buttons are 50 wide and placed 56 apart, so three need 178 units even when the text is short.
  const short width = std::max<short>(static_cast<short>(textWidth + 20), static_cast<short>(buttons * 56 + 10));
  const short height = static_cast<short>(textHeight + 40);
  std::vector<platform::win::DialogItem> items;
  items.push_back({L"Static", -1, 10, 10, textWidth, textHeight, WS_VISIBLE | 0x80 /* SS_NOPREFIX */, body.c_str()});
  // Centres the row, whose last button has no gap of 6 after it: at width 178 three buttons start
  // at 8 and end at 170.
  short x = static_cast<short>((width - buttons * 56 + 6) / 2);
  const UINT defIndex = (type & MB_DEFBUTTON2) ? 1u : 0u;
  for (std::size_t i = 0; i < set.buttons.size(); ++i) {
    const DWORD style = WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP : 0) | (i == defIndex ? 1u /* BS_DEFPUSHBUTTON */ : 0u);
    items.push_back({L"Button", set.buttons[i].first, x, static_cast<short>(textHeight + 18), 50, 14, style,
                     set.buttons[i].second});
    x = static_cast<short>(x + 56);
  }
  const platform::win::DialogTemplate tmpl{0,
                                           WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER |
                                               DS_SETFONT | WS_VISIBLE,
                                           (type & MB_TOPMOST) ? WS_EX_TOPMOST : 0,
                                           0,
                                           0,
                                           width,
                                           height,
                                           caption ? caption : L"错误",
                                           L"宋体",
                                           9,
                                           items.data(),
                                           items.size()};
  return static_cast<int>(DialogBoxIndirectParamW(nullptr, &tmpl, owner, BoxProc, 0));
}

// Without a main window the box has no owner. The third parameter is ignored.
int AfxMessageBox(LPCWSTR text, UINT type, UINT) {
  CWnd* main = AfxGetMainWnd();
  CWinApp* app = AfxGetApp();
  return MessageBoxW(main ? main->m_hWnd : nullptr, text, app && app->m_pszAppName ? app->m_pszAppName : L"",
                     type);
}

int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  const std::wstring body = text ? platform::GbkToWide(text) : std::wstring();
  const std::wstring title = caption ? platform::GbkToWide(caption) : std::wstring();
  // A null caption is passed on as null, so that MessageBoxW puts in its default title.
  return MessageBoxW(owner, body.c_str(), caption ? title.c_str() : nullptr, type);
}
