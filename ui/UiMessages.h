#pragma once
// The private messages, timers, command ids and usage codes through which the program's windows
// talk to each other. A message number is unique only among the windows that receive it: WM_USER
// + 2000 is the module-use report at the host dialog; the skinned controls use + 500, + 501 and
// + 901 for messages of their own.
#include "core/IAstroContext.h"  // UM_REPORT_MODULE and its wParam tag
#include "platform/win/WinMessages.h"

namespace ui {

// Private messages (posted or sent as noted).
// Posted; wParam what changed (kDateChanged... bits, 0 refresh everything), lParam 1 when the user
// picked the day.
constexpr UINT UM_DATE_CHANGED = WM_USER + 500;
constexpr WPARAM kDateChangedMinute = 0x1;
constexpr WPARAM kDateChangedHour = 0x10;
constexpr WPARAM kDateChangedDay = 0x100;
constexpr WPARAM kDateChangedAll = 0;
// Sent; wParam the part to repaint (kPanelRefresh... codes).
constexpr UINT UM_PANEL_REFRESH = WM_USER + 501;
constexpr WPARAM kPanelRefreshTime = 0;
constexpr WPARAM kPanelRefreshFromClock = 1;
constexpr WPARAM kPanelRefreshClockData = 256;
constexpr WPARAM kPanelRefreshDayFortune = 1725;
// Sent to the host dialog: the program ends.
constexpr UINT UM_APP_QUIT = WM_USER + 600;
// Sent by the process messenger; lParam the code (kProcessCommand... codes).
constexpr UINT UM_PROCESS_COMMAND = WM_USER + 900;
// The notification-area icon to the host dialog; wParam icon id, lParam the mouse message.
constexpr UINT UM_TRAY_NOTIFY = WM_USER + 901;
// Sent by the login dialog to the host dialog before each login attempt.
constexpr UINT UM_RELOGIN = WM_USER + 1000;
// Sent by the quick-note pop-up; lParam the shown note's id. A reply of 1 closes the pop-up.
constexpr UINT UM_NOTE_MODIFY = WM_USER + 1001;
// Posted by the quick-note pop-up; lParam the shown note's id (never its address: the panel may
// reload its notes before the message arrives).
constexpr UINT UM_NOTE_DELETE = WM_USER + 1002;
// UM_REPORT_MODULE (WM_USER + 2000, wParam kReportModuleTag) comes from core/IAstroContext.h.
// Posted by a window's exchange worker (ui/ExchangeQueue.h) to the window: an exchange has ended.
constexpr UINT UM_EXCHANGE_DONE = WM_USER + 2001;
// Sent by a dialog's help title button to the context's main window; wParam kHelpRequestTag.
constexpr UINT UM_HELP_REQUEST = WM_USER + 5000;
constexpr WPARAM kHelpRequestTag = 0x10005000;
// Sent by the settings page to "CAlendarHelpPopView"; lParam ID_SETTINGS_SAVED.
constexpr UINT UM_SETTINGS_SAVED = WM_USER + 8904;
// Sent by the luck-guide and weather workers; the weather strip's lParam is 1 when an icon was found.
constexpr UINT UM_DATA_READY = WM_USER + 8905;
// The month grid's selected date becomes the current date.
constexpr UINT UM_APPLY_SELECTED_DATE = WM_USER + 8906;

// Messages of the controls library that the program's windows receive.
constexpr UINT UM_ITEM_CHOSEN = WM_USER + 201;
constexpr UINT UM_ITEM_DELETE = WM_USER + 202;
constexpr UINT UM_VECT_SIZED = WM_USER + 885;
constexpr UINT UM_ITEM_MODIFY = WM_USER + 8903;
constexpr UINT UM_THUMB_RELEASED = WM_USER + 6800;

// Codes of UM_PROCESS_COMMAND.
constexpr LPARAM kProcessCommandOwnerReload = 0;    // time panel
constexpr LPARAM kProcessCommandSessionId = 1825;   // calendar window
constexpr LPARAM kProcessCommandQuit = 33037;       // calendar window
constexpr LPARAM kProcessCommandShow = 33040;       // calendar window
// What the reminder panel asks of the outside calendar view "CAlmanaWndView" with the code
// CMD_REFRESH_CALENDAR_VIEW (core/commands/CommandCodes.h).
constexpr const wchar_t* kRefreshCalendarText = L"refurbsh_cal";

// Usage codes counted through UM_REPORT_MODULE.
constexpr LPARAM kUsageProgramStart = 0xE50000C;  // also when the skin chooser opens
constexpr LPARAM kUsageOneHour = 0xE50000D;
constexpr LPARAM kUsageSettingsSaved = 0xE500009;
constexpr LPARAM kUsageReminderOk = 0xE500007;

// Timers (ids are per window).
constexpr UINT_PTR IDT_CLOCK_TICK = 1;      // analogue clock, 1000 ms
constexpr UINT_PTR IDT_DOCK_POLL = 1;       // edge-docking window, 200 ms
constexpr UINT_PTR IDT_DOCK_SLIDE = 2;      // edge-docking window, 5 ms
constexpr UINT_PTR IDT_HOVER_TIP = 9024;    // month grid, only killed
constexpr UINT_PTR IDT_TODAY_MARK = 9025;   // month grid, 1000 ms
constexpr UINT_PTR IDT_KEEP_ALIVE = 11025;  // host dialog, 15 minutes
constexpr UINT kClockTickMs = 1000;
constexpr UINT kDockPollMs = 200;
constexpr UINT kDockSlideMs = 5;
constexpr UINT kTodayMarkMs = 1000;
constexpr UINT kKeepAliveMs = 900000;

// Command ids.
constexpr UINT ID_CHANGE_USER = 32778;       // "更改用户登录"
constexpr UINT ID_IDEA_BOARD = 32781;        // "悬赏或建议..."
constexpr UINT ID_LOG_OUT = 33030;           // "注销登录"
constexpr UINT ID_HIDE_CALENDAR = 33031;     // menu 10015
constexpr UINT ID_SHOW_CALENDAR = 33032;     // menu 10016
constexpr UINT ID_SETTINGS = 33033;          // "设置"
constexpr UINT ID_SETTINGS_SAVED = 33034;    // lParam of UM_SETTINGS_SAVED only
constexpr UINT ID_TOPMOST = 33035;           // "置顶"
constexpr UINT ID_OWNER = 33036;             // "修改主人"
constexpr UINT ID_APP_EXIT = 33037;          // "退出"
constexpr UINT ID_ABOUT = 33039;             // "关于"
constexpr UINT ID_SHOW_CALENDAR_CMD = 33040; // process command only
constexpr UINT IDC_CAL_MENU = 1003;
constexpr UINT IDC_CAL_SKIN = 1033;
constexpr UINT IDC_CAL_ACCOUNT = 1034;
constexpr UINT IDC_CAL_PANEL0 = 1030;
constexpr UINT IDC_CAL_PANEL1 = 1009;
constexpr UINT IDC_CAL_PANEL2 = 1031;
constexpr UINT IDC_CAL_PANEL3 = 1032;
constexpr UINT IDC_HOST_HIDE = 1004;
// The dialog title buttons: control ids, and the 16-bit command ids they arrive as.
constexpr UINT IDC_TITLE_CLOSE = 3000001;
constexpr UINT IDC_TITLE_HELP = 3000002;
constexpr UINT IDC_TITLE_MINIMIZE = 3000003;
constexpr UINT ID_TITLE_CLOSE = IDC_TITLE_CLOSE & 0xFFFF;        // 50881
constexpr UINT ID_TITLE_HELP = IDC_TITLE_HELP & 0xFFFF;          // 50882
constexpr UINT ID_TITLE_MINIMIZE = IDC_TITLE_MINIMIZE & 0xFFFF;  // 50883
static_assert(ID_TITLE_CLOSE == 50881 && ID_TITLE_HELP == 50882 && ID_TITLE_MINIMIZE == 50883);

// Menu resources of the calendar window: while it is visible, while it is hidden.
constexpr UINT IDR_MENU_CAL_SHOWN = 10015;
constexpr UINT IDR_MENU_CAL_HIDDEN = 10016;

}  // namespace ui
