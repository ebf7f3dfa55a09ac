#pragma once
// Window procedures of the standard controls and the helpers they share. Internal.
#include <string>

#include "platform/win/ControlStyles.h"
#include "platform/win/WinUser.h"

namespace platform::win::detail {

LRESULT CALLBACK_Button(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_Static(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_Edit(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_ScrollBar(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_ToolTip(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_Menu(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_ListBox(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_ComboBox(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_Trackbar(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_ProgressBar(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_Header(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_ListView(HWND, UINT, WPARAM, LPARAM);
LRESULT CALLBACK_TreeView(HWND, UINT, WPARAM, LPARAM);

// Control state kept in the window's extra slots (slot n at byte offset n * sizeof(LONG_PTR)).
inline LONG_PTR Slot(HWND h, int n) { return GetWindowLongPtrW(h, n * static_cast<int>(sizeof(LONG_PTR))); }
inline void SetSlot(HWND h, int n, LONG_PTR v) { SetWindowLongPtrW(h, n * static_cast<int>(sizeof(LONG_PTR)), v); }

// WM_COMMAND with a notification code to the control's parent.
void NotifyParent(HWND control, WORD code);
// Asks the parent for the control's background brush (WM_CTLCOLOR...), setting the DC's colours.
HBRUSH ControlBrush(HWND control, HDC dc, UINT ctlColorMessage);
// The window's text.
std::wstring TextOf(HWND h);
// A raised (or sunken) two-pixel 3-D frame inside rect.
void DrawEdge3d(HDC dc, RECT rect, bool sunken);
// The default processing, then the whole control repainted (text and enabled state show in it).
LRESULT DefaultThenRepaint(HWND h, UINT msg, WPARAM wParam, LPARAM lParam);
// WM_SETFONT / WM_GETFONT handling shared by the controls (font kept in the given slot).
// SelectControlFont puts that font into dc and returns what it replaced (null when no font was
// set: the system font stays), for SelectObject back before the DC is released.
bool HandleFont(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, int slot, LRESULT* result);
HGDIOBJ SelectControlFont(HWND h, HDC dc, int slot);
// The answer to WM_SETFONT or WM_GETFONT, for controls that do nothing more with them.
LRESULT FontMessage(HWND h, UINT msg, WPARAM wParam, LPARAM lParam, int slot);

// Whether the caret belongs to hwnd and is shown (Caret.cpp).
bool CaretShownIn(HWND hwnd);

// Window scroll bars (ScrollBars.cpp): a press on one, their drawing, and forgetting them.
void ScrollBarPress(HWND h, LRESULT hit, POINT screen);
void DrawWindowScrollBars(HWND h, HDC windowDc);
void ForgetScrollBars(HWND h);

// The bars of an item list (ListScrolling.cpp). The highest first row that still fills a page;
// the bar's range set to the rows (min 0, max count - 1, page perPage, position top) and shown
// only while the rows overflow, when the list may have a bar at all; and the first row after a
// scroll code (wParam), lines of lineStep, kept between 0 and the highest first row. The list
// view's horizontal bar uses the same with pixels for rows.
int ListTopLimit(int count, int perPage);
void SyncListScrollBar(HWND h, int count, int perPage, int top, bool barAllowed, int bar = SB_VERT);
int ListTopAfterScroll(WPARAM code, int top, int count, int perPage, int lineStep = 1);
// After rows were removed or the view grew: the first row brought back within the last page
// (repainting when it moved) and the vertical bar synced; returns the first row to keep.
int SyncListRows(HWND h, int count, int perPage, int top, bool barAllowed);

}  // namespace platform::win::detail
