#pragma once
// What the reminder and quick-note panels of the calendar window share: the heading (title and
// the gold band along the top), the small filter buttons of which the current one is disabled,
// the collapse arrow, the item list's look, and the message boxes over the calendar window.
#include "controls/CFxListCtrl.h"
#include "controls/CSkinButton.h"
#include "platform/gdi/AfxDc.h"

namespace ui {

constexpr UINT IDC_PANEL_LIST = 1256;
constexpr UINT IDC_PANEL_FILTER_ALL = 1016;
constexpr UINT IDC_PANEL_FILTER_SECOND = 1009;
constexpr UINT IDC_PANEL_FILTER_THIRD = 1010;
constexpr UINT IDC_PANEL_COLLAPSE = 2;  // IDCANCEL
constexpr COLORREF kPanelButtonText = 0xBFE2FF;

// Title in white with the font inside (11, 7, 41, 37), then the band along the top filled with the
// separator picture as a texture.
void DrawPanelHeading(CDC& dc, CFont* font, const wchar_t* title, int width);
// A small transparent panel button with a 12-pixel caption over the day-button pictures.
void StylePanelButton(CEngComButton& button, CDC* background, const wchar_t* tip);
// The arrow picture and tool tip of the collapse button for the state.
void SetCollapseArrow(CEngComButton& button, bool expanded, const wchar_t* tipExpanded, const wchar_t* tipCollapsed);
// Filter buttons in filter order (1, 2, 3): false when the chosen one is already disabled; else it
// is disabled, the others enabled, true.
bool ChooseFilterButton(CEngComButton (&buttons)[3], int filter);
// The item list's pictures and colours, then the list made visible in the rectangle.
bool CreatePanelList(CFxListCtrl& list, CWnd* panel, CDC* background, COLORREF title, COLORREF titleSelected,
                     const RECT& rect);
// The calendar window (registered as "CParvelCalendarWnd"), parent of the panels' boxes; may be null.
CWnd* CalendarWindow();
// The skinned box with OK only.
void TellUser(CWnd* parent, const wchar_t* text, const wchar_t* caption);
// The skinned box with yes and no; true for yes.
bool AskUser(CWnd* parent, const wchar_t* text, const wchar_t* caption);

}  // namespace ui
