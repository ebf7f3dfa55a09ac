#pragma once
// The tool tip control ("tooltips_class32") and CToolTipCtrl. Tools are rectangles of a window, or
// whole windows (TTF_IDISHWND); the tip shows after the initial delay when the mouse rests on a
// tool (mouse messages reach it by TTM_RELAYEVENT, or by themselves with TTF_SUBCLASS) and goes
// at the automatic pop time, on a press, or when the mouse leaves the tool. TTN_SHOW and TTN_POP
// go to the tool's window as WM_NOTIFY; TTN_SHOW comes before the tip appears, with the tip's window
// text set to the tool's text, and an answer of TRUE keeps the place its handler gave the tip.
#include "platform/win/CWnd.h"

constexpr const wchar_t* TOOLTIPS_CLASSW = L"tooltips_class32";
constexpr DWORD TTS_ALWAYSTIP = 0x01;
constexpr DWORD TTS_NOPREFIX = 0x02;
constexpr UINT TTF_IDISHWND = 0x0001;
constexpr UINT TTF_SUBCLASS = 0x0010;
constexpr UINT TTM_ACTIVATE = WM_USER + 1;
constexpr UINT TTM_SETDELAYTIME = WM_USER + 3;
constexpr UINT TTM_RELAYEVENT = WM_USER + 7;
constexpr UINT TTM_GETTOOLCOUNT = WM_USER + 13;
constexpr UINT TTM_SETTIPBKCOLOR = WM_USER + 19;
constexpr UINT TTM_SETTIPTEXTCOLOR = WM_USER + 20;
constexpr UINT TTM_SETMAXTIPWIDTH = WM_USER + 24;
constexpr UINT TTM_SETMARGIN = WM_USER + 26;
constexpr UINT TTM_GETMARGIN = WM_USER + 27;
constexpr UINT TTM_POP = WM_USER + 28;
constexpr UINT TTM_ADDTOOLW = WM_USER + 50;
constexpr UINT TTM_DELTOOLW = WM_USER + 51;
constexpr UINT TTM_NEWTOOLRECTW = WM_USER + 52;
constexpr UINT TTM_GETTEXTW = WM_USER + 56;
constexpr UINT TTM_UPDATETIPTEXTW = WM_USER + 57;
constexpr WPARAM TTDT_AUTOPOP = 2;
constexpr WPARAM TTDT_INITIAL = 3;
constexpr int TTN_FIRST = -520;
constexpr int TTN_SHOW = TTN_FIRST - 1;
constexpr int TTN_POP = TTN_FIRST - 2;

struct TOOLINFOW {
  UINT cbSize;
  UINT uFlags;
  HWND hwnd;
  UINT_PTR uId;
  RECT rect;
  HINSTANCE hinst;
  LPWSTR lpszText;
  LPARAM lParam;
  void* lpReserved;
};

class CToolTipCtrl : public CWnd {
  DECLARE_DYNAMIC(CToolTipCtrl)

 public:
  // A tool tip owned by parent's top-level window.
  BOOL Create(CWnd* parent, DWORD style = 0);
  // A tool for the whole window (rect null and id 0) or for a rectangle of it.
  BOOL AddTool(CWnd* wnd, LPCWSTR text, LPCRECT rect = nullptr, UINT_PTR id = 0);
  void DelTool(CWnd* wnd, UINT_PTR id = 0);
  void Activate(BOOL active) { SendMessage(TTM_ACTIVATE, active); }
  void UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id = 0);
  void RelayEvent(MSG* msg) { SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(msg)); }
  void SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect);
  int SetMaxTipWidth(int width) { return static_cast<int>(SendMessage(TTM_SETMAXTIPWIDTH, 0, width)); }
  void SetTipBkColor(COLORREF c) { SendMessage(TTM_SETTIPBKCOLOR, c); }
  void SetTipTextColor(COLORREF c) { SendMessage(TTM_SETTIPTEXTCOLOR, c); }
  void SetMargin(LPRECT rect) { SendMessage(TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(rect)); }
  void GetMargin(LPRECT rect) const { SendMessage(TTM_GETMARGIN, 0, reinterpret_cast<LPARAM>(rect)); }
  int GetToolCount() const { return static_cast<int>(SendMessage(TTM_GETTOOLCOUNT)); }
  void SetDelayTime(UINT which, int ms) { SendMessage(TTM_SETDELAYTIME, which, ms); }
  void Pop() { SendMessage(TTM_POP); }
  void GetText(CStringW& out, CWnd* wnd, UINT_PTR id = 0) const;
};
