// The tool tip control's procedure and CToolTipCtrl.
#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/Desktop.h"
#include "platform/win/ToolTip.h"

namespace platform::win::detail {
namespace {

constexpr UINT_PTR kShowTimer = 1, kPopTimer = 2;
constexpr int kFont = 0;  // the window's one extra slot: WM_SETFONT's font
// Room between the text and the one-pixel frame, on the left and right and above and below.
constexpr int kPadX = 4, kPadY = 3;

// hwnd and id together name a tool, and hwnd gets its notifications. With TTF_IDISHWND the id is
// itself the handle of the window to watch, and rect is not used.
struct Tool {
  UINT flags;
  HWND hwnd;
  UINT_PTR id;
  RECT rect;
  std::wstring text;
};

// One tip's settings and progress. current is an index into tools or -1, so it has to be reset
// whenever erasing moves the entries; a maxWidth of 0 or less means one unbroken line.
struct TipState {
  std::vector<Tool> tools;
  bool active = true;
  int current = -1;  // the tool under the mouse
  bool showing = false;
  int maxWidth = -1;
  COLORREF back = 0, text = 0;
  // Background first, then text. Flags are needed because 0 is a real colour, black; until one is
  // set the system's tip colour is used.
  bool colorsSet[2] = {false, false};
  RECT margin{0, 0, 0, 0};
  UINT initialMs = 500, autopopMs = 5000;
};

// Touched only by the UI thread, which owns the tool tips.
std::map<HWND, TipState>& Tips() {
  // Allocated once and not freed, so the map outlives static destruction at exit. References to
  // its entries stay valid while other tips come and go.
  static auto* map = new std::map<HWND, TipState>();
  return *map;
}

LRESULT Notify(HWND tip, const Tool& tool, int code) {
  NMHDR hdr{tip, tool.id, static_cast<UINT>(code)};
  return SendMessageW(tool.hwnd, WM_NOTIFY, tool.id, reinterpret_cast<LPARAM>(&hdr));
}

// Stops both timers even if nothing shows, which also cancels a tip still waiting for its delay.
// showing is cleared before TTN_POP goes out, so a nested call from the handler ends early.
// current stays, and Relay uses that to keep the tip from coming back while the mouse remains on
// the same tool.
void Hide(HWND tip, TipState& st) {
  KillTimer(tip, kShowTimer);
  KillTimer(tip, kPopTimer);
  if (!st.showing) return;
  st.showing = false;
  ShowWindow(tip, SW_HIDE);
  if (st.current >= 0 && st.current < static_cast<int>(st.tools.size())) Notify(tip, st.tools[static_cast<std::size_t>(st.current)], TTN_POP);
}

// Tools are tried in the order they were added and the first hit wins, so overlapping tools favour
// the older one. A null over skips the window test and leaves the choice to the rectangle.
int ToolAt(const TipState& st, HWND over, POINT screen) {
  for (std::size_t i = 0; i < st.tools.size(); ++i) {
    const Tool& t = st.tools[i];
    HWND target = (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd;
    if (!IsWindow(target) || (over && over != target && !IsChild(target, over))) continue;
    POINT p = screen;
    ScreenToClient(target, &p);
    RECT r = t.rect;
    if (t.flags & TTF_IDISHWND) GetClientRect(target, &r);
    if (PtInRect(&r, p)) return static_cast<int>(i);
  }
  return -1;
}

void Relay(HWND tip, const MSG& m) {
  auto it = Tips().find(tip);
  if (it == Tips().end()) return;
  TipState& st = it->second;
  if (m.message == WM_MOUSEMOVE || m.message == WM_MOUSELEAVE) {
    POINT cursor;
    GetCursorPos(&cursor);
    const int tool = m.message == WM_MOUSELEAVE ? -1 : ToolAt(st, m.hwnd, cursor);
    // Movement inside one tool changes nothing, so the initial delay runs from entering the tool
    // and is not restarted by further moves.
    if (tool == st.current) return;
    // Hide must run before current changes, since it sends TTN_POP to the tool being left.
    Hide(tip, st);
    st.current = tool;
    if (tool >= 0 && st.active) SetTimer(tip, kShowTimer, st.initialMs, nullptr);
    return;
  }
  if (m.message >= WM_LBUTTONDOWN && m.message <= WM_MOUSELAST) Hide(tip, st);
}

// The tip's font: the one given with WM_SETFONT, else the GUI font (as a tip's status font), never
// the DC's large system font. Returns what was selected before.
HGDIOBJ SelectTipFont(HWND tip, HDC dc) {
  if (HGDIOBJ old = SelectControlFont(tip, dc, kFont)) return old;
  return SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
}

void Show(HWND tip) {
  auto it = Tips().find(tip);
  if (it == Tips().end()) return;
  TipState& st = it->second;
  // Timers repeat until killed, and one stay on a tool should show the tip once.
  KillTimer(tip, kShowTimer);
  if (st.current < 0 || !st.active || st.tools[static_cast<std::size_t>(st.current)].text.empty()) return;
  const Tool& tool = st.tools[static_cast<std::size_t>(st.current)];
  HDC dc = GetDC(tip);
  HGDIOBJ oldFont = SelectTipFont(tip, dc);
  RECT calc{0, 0, st.maxWidth > 0 ? st.maxWidth : 10000, 0};
  const UINT format = st.maxWidth > 0 ? DT_WORDBREAK | DT_CALCRECT : DT_SINGLELINE | DT_CALCRECT;
  DrawTextW(dc, tool.text.c_str(), -1, &calc, format);
  if (oldFont) SelectObject(dc, oldFont);
  ReleaseDC(tip, dc);
  // The tip's window text is the shown tool's text, for a tip that sizes or draws itself.
  SetWindowTextW(tip, tool.text.c_str());
  // Padding and the one-pixel frame count on both sides: text of 60 by 13 with no margin gives 60
  // + 2 * 5 = 70 by 13 + 2 * 4 = 21.
  const int width = calc.right + 2 * (kPadX + 1) + st.margin.left + st.margin.right;
  const int height = calc.bottom + 2 * (kPadY + 1) + st.margin.top + st.margin.bottom;
  POINT at;
  GetCursorPos(&at);
  at.y += GetSystemMetrics(SM_CYCURSOR) / 2 + 4;
  MONITORINFO mi{};
  mi.cbSize = sizeof mi;
  GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &mi);
  // Keeps the tip on the monitor: with edges 0 and 1920 and a width of 200, x = 1900 becomes 1720.
  // The inner max keeps the clamp's bounds in order when the tip is larger than the monitor, and
  // then the left or top edge wins.
  at.x = std::clamp<LONG>(at.x, mi.rcMonitor.left, std::max(mi.rcMonitor.left, mi.rcMonitor.right - width));
  at.y = std::clamp<LONG>(at.y, mi.rcMonitor.top, std::max(mi.rcMonitor.top, mi.rcMonitor.bottom - height));
  SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE | SWP_NOREDRAW);
  // TTN_SHOW comes before the tip appears; an answer of TRUE says the tool's handler placed it.
  const UINT_PTR toolId = tool.id;
  if (Notify(tip, tool, TTN_SHOW) == 0) SetWindowPos(tip, HWND_TOPMOST, at.x, at.y, width, height, SWP_NOACTIVATE);
  // The handler may have altered the map or the tool list, so the old iterator and tool may
  // dangle; only the copied toolId is compared.
  it = Tips().find(tip);
  if (it == Tips().end() || it->second.current < 0 || it->second.tools[static_cast<std::size_t>(it->second.current)].id != toolId)
    return;  // the handler changed or destroyed the tip
  ShowWindow(tip, SW_SHOWNA);
  it->second.showing = true;
  InvalidateRect(tip, nullptr, TRUE);
  SetTimer(tip, kPopTimer, it->second.autopopMs, nullptr);
}

// BeginPaint and EndPaint run even for a tip without state, or its area would stay invalid and
// WM_PAINT would keep coming.
void Paint(HWND tip) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(tip, &ps);
  auto it = Tips().find(tip);
  if (it != Tips().end()) {
    const TipState& st = it->second;
    RECT r;
    GetClientRect(tip, &r);
    HBRUSH back = CreateSolidBrush(st.colorsSet[0] ? st.back : GetSysColor(COLOR_INFOBK));
    FillRect(dc, &r, back);
    DeleteObject(back);
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    if (st.current >= 0 && st.current < static_cast<int>(st.tools.size())) {
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, st.colorsSet[1] ? st.text : GetSysColor(COLOR_INFOTEXT));
      HGDIOBJ oldFont = SelectTipFont(tip, dc);
      // The same insets that Show added, so a tip 70 wide leaves 5 to 65, the 60 that was
      // measured.
      RECT tr{r.left + kPadX + 1 + st.margin.left, r.top + kPadY + 1 + st.margin.top,
              r.right - kPadX - 1 - st.margin.right, r.bottom - kPadY - 1 - st.margin.bottom};
      // Measured with the same font and format: no clipping, so a rounding pixel never hides a
      // character.
      DrawTextW(dc, st.tools[static_cast<std::size_t>(st.current)].text.c_str(), -1, &tr,
                (st.maxWidth > 0 ? DT_WORDBREAK : DT_SINGLELINE) | DT_NOCLIP);
      if (oldFont) SelectObject(dc, oldFont);
    }
  }
  EndPaint(tip, &ps);
}

auto FindTool(TipState& st, const TOOLINFOW* ti) {
  return std::find_if(st.tools.begin(), st.tools.end(),
                      [&](const Tool& t) { return t.hwnd == ti->hwnd && t.id == ti->uId; });
}

void InstallObserver() {
  static std::once_flag once;
  std::call_once(once, [] {
    auto& d = Desktop::Get();
    std::lock_guard guard(d.lock);
    d.mouseObserver = [](const MSG& m) {
      if (!IsUiThread()) return;
      // Handles are gathered first because Relay can send TTN_POP, and a handler that creates or
      // destroys a tip would upset a loop over the map. Relay looks each handle up again.
      std::vector<HWND> watching;
      for (auto& [tip, st] : Tips())
        for (auto& t : st.tools) {
          HWND target = (t.flags & TTF_IDISHWND) ? reinterpret_cast<HWND>(t.id) : t.hwnd;
          if ((t.flags & TTF_SUBCLASS) && target == m.hwnd) {
            watching.push_back(tip);
            break;
          }
        }
      for (HWND tip : watching) Relay(tip, m);
    };
  });
}

}  // namespace

// The first switch takes messages that need no state or fetch it themselves; the second runs only
// for a tip with an entry, which lives from WM_CREATE to WM_NCDESTROY.
LRESULT CALLBACK_ToolTip(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      Tips()[h] = TipState{};
      InstallObserver();
      return 0;
    case WM_NCDESTROY: Tips().erase(h); return 0;
    // Lets the mouse through to the window below, so a tip lying over its tool does not take the
    // mouse from it.
    case WM_NCHITTEST: return HTTRANSPARENT;
    case WM_TIMER:
      if (wParam == kShowTimer) Show(h);
      if (wParam == kPopTimer) {
        auto it = Tips().find(h);
        if (it != Tips().end()) Hide(h, it->second);
      }
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    case WM_SETFONT:
    case WM_GETFONT: return FontMessage(h, msg, wParam, lParam, kFont);
    default: break;
  }
  auto it = Tips().find(h);
  if (it == Tips().end()) return DefWindowProcW(h, msg, wParam, lParam);
  TipState& st = it->second;
  auto* ti = reinterpret_cast<const TOOLINFOW*>(lParam);
  switch (msg) {
    case TTM_ADDTOOLW: {
      if (!ti || FindTool(st, ti) != st.tools.end()) return FALSE;
      // The text is copied, so the caller's buffer may go. Null becomes empty, and Show skips a
      // tool with empty text.
      st.tools.push_back(Tool{ti->uFlags, ti->hwnd, ti->uId, ti->rect, ti->lpszText ? ti->lpszText : L""});
      return TRUE;
    }
    case TTM_DELTOOLW: {
      auto t = FindTool(st, ti);
      if (t == st.tools.end()) return 0;
      // Hide comes before the erase because TTN_POP still needs the tool's entry.
      if (st.current == static_cast<int>(t - st.tools.begin())) Hide(h, st);
      st.current = -1;
      st.tools.erase(t);
      return 0;
    }
    case TTM_UPDATETIPTEXTW: {
      auto t = FindTool(st, ti);
      if (t != st.tools.end()) t->text = ti->lpszText ? ti->lpszText : L"";
      if (st.showing) InvalidateRect(h, nullptr, TRUE);
      return 0;
    }
    case TTM_GETTEXTW: {
      auto t = FindTool(st, ti);
      auto* out = reinterpret_cast<TOOLINFOW*>(lParam);
      if (t != st.tools.end() && out->lpszText) {
        // wParam is the buffer size with the terminator: 1024 copies at most 1023 characters, and
        // 0 stands for a buffer of 80.
        const std::size_t n = std::min<std::size_t>(t->text.size(), wParam ? wParam - 1 : 79);
        std::copy_n(t->text.data(), n, out->lpszText);
        out->lpszText[n] = 0;
      }
      return 0;
    }
    case TTM_NEWTOOLRECTW: {
      auto t = FindTool(st, ti);
      if (t != st.tools.end()) t->rect = ti->rect;
      return 0;
    }
    case TTM_ACTIVATE:
      st.active = wParam != 0;
      if (!st.active) Hide(h, st);
      return 0;
    case TTM_RELAYEVENT:
      if (lParam) Relay(h, *reinterpret_cast<const MSG*>(lParam));
      return 0;
    case TTM_GETTOOLCOUNT: return static_cast<LRESULT>(st.tools.size());
    case TTM_SETTIPBKCOLOR:
      st.back = static_cast<COLORREF>(wParam);
      st.colorsSet[0] = true;
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      st.text = static_cast<COLORREF>(wParam);
      st.colorsSet[1] = true;
      return 0;
    case TTM_SETMAXTIPWIDTH: {
      const int old = st.maxWidth;
      st.maxWidth = static_cast<int>(lParam);
      return old;
    }
    case TTM_SETMARGIN:
      if (lParam) st.margin = *reinterpret_cast<const RECT*>(lParam);
      return 0;
    case TTM_GETMARGIN:
      if (lParam) *reinterpret_cast<RECT*>(lParam) = st.margin;
      return 0;
    case TTM_SETDELAYTIME:
      // Takes effect at the next SetTimer; a timer already running keeps its old time.
      if (wParam == TTDT_INITIAL) st.initialMs = static_cast<UINT>(lParam);
      if (wParam == TTDT_AUTOPOP) st.autopopMs = static_cast<UINT>(lParam);
      return 0;
    case TTM_POP: Hide(h, st); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* parent, DWORD style) {
  HWND owner = parent ? ::GetAncestor(parent->m_hWnd, GA_ROOT) : nullptr;
  return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, TOOLTIPS_CLASSW, L"", WS_POPUP | style, 0, 0, 0,
                  0, owner, nullptr);
}

namespace {
TOOLINFOW Info(CWnd* wnd, UINT_PTR id, LPCWSTR text) {
  TOOLINFOW ti{};
  ti.cbSize = sizeof ti;
  ti.hwnd = wnd ? wnd->m_hWnd : nullptr;
  ti.uId = id;
  // The cast only fits the struct's type; of the callers, GetText alone passes a buffer to be
  // written.
  ti.lpszText = const_cast<LPWSTR>(text);
  return ti;
}
}  // namespace

BOOL CToolTipCtrl::AddTool(CWnd* wnd, LPCWSTR text, LPCRECT rect, UINT_PTR id) {
  if (!wnd) return FALSE;
  TOOLINFOW ti = Info(wnd, id, text);
  ti.uFlags = TTF_SUBCLASS;
  // A rectangle needs an id of its own. Without both, the tool is the whole window and its handle
  // becomes the id, which is why DelTool, UpdateTipText and GetText turn id 0 into the handle.
  if (rect && id) {
    ti.rect = *rect;
  } else {
    ti.uFlags |= TTF_IDISHWND;
    ti.uId = reinterpret_cast<UINT_PTR>(wnd->m_hWnd);
  }
  return static_cast<BOOL>(SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&ti)));
}

void CToolTipCtrl::DelTool(CWnd* wnd, UINT_PTR id) {
  TOOLINFOW ti = Info(wnd, id ? id : reinterpret_cast<UINT_PTR>(wnd ? wnd->m_hWnd : nullptr), nullptr);
  SendMessage(TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::UpdateTipText(LPCWSTR text, CWnd* wnd, UINT_PTR id) {
  TOOLINFOW ti = Info(wnd, id ? id : reinterpret_cast<UINT_PTR>(wnd ? wnd->m_hWnd : nullptr), text);
  SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::SetToolRect(CWnd* wnd, UINT_PTR id, LPCRECT rect) {
  TOOLINFOW ti = Info(wnd, id, nullptr);
  // With a null rect the rectangle stays empty, so no point hits the tool.
  if (rect) ti.rect = *rect;
  SendMessage(TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&ti));
}

void CToolTipCtrl::GetText(CStringW& out, CWnd* wnd, UINT_PTR id) const {
  wchar_t buf[1024] = {0};
  TOOLINFOW ti = Info(wnd, id ? id : reinterpret_cast<UINT_PTR>(wnd ? wnd->m_hWnd : nullptr), buf);
  SendMessage(TTM_GETTEXTW, 1024, reinterpret_cast<LPARAM>(&ti));
  out = buf;
}
