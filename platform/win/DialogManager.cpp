// The dialog manager: dialogs from templates, the dialog procedure's defaults, EndDialog, and the
// keyboard interface (Tab order, arrow keys in groups, Enter and Escape).
#include <algorithm>
#include <cwchar>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/gdi/Gdi.h"
#include "platform/win/Desktop.h"
#include "platform/win/DialogTemplate.h"
#include "platform/win/ModalOwner.h"

using namespace platform::win;
using namespace platform::win::detail;

namespace {

constexpr UINT BM_CLICK_MSG = 0x00F5;

// What the manager remembers about a dialog, from its creation in CreateDialogIndirectParamW to
// WM_NCDESTROY. A window without an entry is either not made from a template or already gone.
struct DialogInfo {
  SIZE baseUnits{8, 16};
  HFONT font = nullptr;       // WM_SETFONT's font (null: the system font)
  HFONT ownFont = nullptr;    // the template's font, made for this dialog and deleted with it
  int defId = 0;
  // Set by EndDialog and polled by the modal loop, which then destroys the window.
  bool ended = false;
  INT_PTR result = 0;
  // May name a control that has since been destroyed, so readers check it with IsWindow and
  // IsChild before use.
  HWND lastFocus = nullptr;
  HWND disabledOwner = nullptr;
};

// Guards both maps below. It is not recursive, so nothing that can run a window procedure may be
// called while it is held.
std::mutex g_dialogMutex;
std::unordered_map<HWND, DialogInfo>& Dialogs() {
  static auto* map = new std::unordered_map<HWND, DialogInfo>();
  return *map;
}
std::map<int, const DialogTemplate*>& Templates() {
  static auto* map = new std::map<int, const DialogTemplate*>();
  return *map;
}

// Runs f under the mutex, so f should just copy values in or out: a SendMessageW or a nested
// WithInfo inside it could lock the mutex twice and hang. False means that there is no entry and f
// did not run, so callers preset the value they want in that case.
bool WithInfo(HWND h, const std::function<void(DialogInfo&)>& f) {
  std::lock_guard lock(g_dialogMutex);
  auto it = Dialogs().find(h);
  if (it == Dialogs().end()) return false;
  f(it->second);
  return true;
}

// Looks at the control's own WS_VISIBLE bit, not at whether it shows on the screen, so tab stops
// are found while the dialog itself is still hidden during creation.
bool IsTabStop(HWND h) {
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  return (style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The direct children in z-order, which serves as the Tab order. It is a copy, so later changes to
// the windows do not disturb a walk through it.
std::vector<HWND> Controls(HWND dialog) {
  std::vector<HWND> out;
  for (HWND c = GetWindow(dialog, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) out.push_back(c);
  return out;
}

HWND FirstTabStop(HWND dialog) {
  for (HWND c : Controls(dialog))
    if (IsTabStop(c)) return c;
  return nullptr;
}

// The control of `dialog` that contains `h` (h itself or an ancestor below the dialog).
HWND ControlOf(HWND dialog, HWND h) {
  while (h && GetAncestor(h, GA_PARENT) != dialog) h = GetAncestor(h, GA_PARENT);
  // The edit inside a combo box leads to the combo box. A window outside the dialog climbs until
  // no parent is left and gives null.
  return h;
}

// Asks a control which keys it wants for itself. With a message the question is about that key;
// with null it is about the kind of control.
UINT DlgCode(HWND h, MSG* msg) {
  return h ? static_cast<UINT>(SendMessageW(h, WM_GETDLGCODE, msg ? msg->wParam : 0, reinterpret_cast<LPARAM>(msg)))
           : 0;
}

// The font of a DS_SETFONT template: its face at its point size on a 96 dpi screen.
HFONT CreateTemplateFont(const DialogTemplate& t) {
  LOGFONTW lf{};
  // A negative height means the character height without leading: 9 points give 9 * 96 / 72 = 12,
  // so -12.
  lf.lfHeight = -MulDiv(t.pointSize, 96, 72);
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  // The structure was zeroed and the last element is never written, so a face name that is too
  // long is cut but still ends in a null.
  if (t.fontFace) std::wcsncpy(lf.lfFaceName, t.fontFace, LF_FACESIZE - 1);
  return CreateFontIndirectW(&lf);
}

int DefaultId(HWND dialog) {
  const LRESULT r = SendMessageW(dialog, DM_GETDEFID, 0, 0);
  // The high word tells a real answer from the 0 of a procedure that does not know the message; in
  // the second case Enter means IDOK.
  return HIWORD(static_cast<std::uintptr_t>(r)) == DC_HASDEFID ? LOWORD(static_cast<std::uintptr_t>(r)) : IDOK;
}

void Command(HWND dialog, int id) {
  HWND ctl = GetDlgItem(dialog, id);
  // A disabled button swallows its command, so Enter cannot press it. A missing control does not
  // stop the command, which then carries a null handle.
  if (ctl && !IsWindowEnabled(ctl)) return;
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0 /* BN_CLICKED */),
               reinterpret_cast<LPARAM>(ctl));
}

// Where a top-level dialog of size `size` goes: centred over its owner's top window when asked
// (or over the work area when there is none or it shows nothing: a hidden or empty owner would put
// the dialog half off the screen), else at `at`; either way moved into the work area of the
// owner's monitor (or of the dialog's), so that all of it, its title and buttons, can be reached.
POINT PlaceTopLevelDialog(HWND parent, bool centre, POINT at, SIZE size) {
  RECT owner{};
  const HWND root = parent ? GetAncestor(parent, GA_ROOT) : nullptr;
  if (root) GetWindowRect(root, &owner);
  const bool shown = root && IsWindowVisible(root) && owner.right > owner.left && owner.bottom > owner.top;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  const RECT own{at.x, at.y, at.x + size.cx, at.y + size.cy};
  if (!GetMonitorInfoW(MonitorFromRect(shown ? &owner : &own, MONITOR_DEFAULTTONEAREST), &info))
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  const RECT area = info.rcWork;
  if (centre) {
    const RECT& over = shown ? owner : area;
    // An owner from 100 to 900 and a dialog 300 wide give 100 + (800 - 300) / 2 = 350.
    at.x = over.left + (over.right - over.left - size.cx) / 2;
    at.y = over.top + (over.bottom - over.top - size.cy) / 2;
  }
  // The top left corner wins where the dialog is larger than the area.
  at.x = std::max<LONG>(std::min<LONG>(at.x, area.right - size.cx), area.left);
  // In an area from 0 to 1050, a dialog 400 high at 800 moves up to 650. One that is 1200 high
  // would get -150 from the inner step, and the outer one brings it back to 0 so the title stays
  // visible.
  at.y = std::max<LONG>(std::min<LONG>(at.y, area.bottom - size.cy), area.top);
  return at;
}

}  // namespace

namespace platform::win {

// Stores the pointer, not a copy, so the template must outlive its use. A second template with the
// same id replaces the first.
void RegisterDialogTemplate(const DialogTemplate* tmpl) {
  if (!tmpl) return;
  std::lock_guard lock(g_dialogMutex);
  Templates()[tmpl->id] = tmpl;
}

const DialogTemplate* FindDialogTemplate(int id) {
  std::lock_guard lock(g_dialogMutex);
  auto it = Templates().find(id);
  return it == Templates().end() ? nullptr : it->second;
}

}  // namespace platform::win

// Builds the dialog hidden, gives it its procedure and font, creates the items, sends
// WM_INITDIALOG and shows it last. The messages sent on the way run program code that may destroy
// the dialog, hence the repeated IsWindow checks and the null result.
HWND CreateDialogIndirectParamW(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc,
                                LPARAM init) {
  if (!t) return nullptr;
  const SIZE base = (t->style & DS_SETFONT) ? DialogBaseUnits(t->fontFace, t->pointSize) : SIZE{8, 16};
  RECT client = DialogUnitsToPixels(RECT{t->x, t->y, t->x + t->cx, t->y + t->cy}, base);
  // Visibility is held back until the items exist and WM_INITDIALOG has run; the template's own
  // bit is looked at again at the end.
  const DWORD style = t->style & ~WS_VISIBLE;
  DWORD ex = t->exStyle;
  if (t->style & DS_MODALFRAME) ex |= WS_EX_DLGMODALFRAME;
  RECT win{0, 0, client.right - client.left, client.bottom - client.top};
  // The template gives the size of the client area, so the frame and title are added around it.
  AdjustWindowRectEx(&win, style, FALSE, ex);
  int x = client.left, y = client.top;
  // A top-level dialog's position counts from the parent's client corner unless DS_ABSALIGN makes
  // it a screen position. A child's position is already relative to its parent.
  if (!(style & WS_CHILD) && parent && !(t->style & DS_ABSALIGN)) {
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    x += o.x;
    y += o.y;
  }
  const int w = win.right - win.left, h = win.bottom - win.top;
  if (!(style & WS_CHILD)) {
    const POINT at = PlaceTopLevelDialog(parent, (t->style & DS_CENTER) || (t->x == 0 && t->y == 0), POINT{x, y},
                                         SIZE{w, h});
    x = at.x;
    y = at.y;
  }
  HWND dlg = CreateWindowExW(ex, t->className ? t->className : L"#32770", t->caption ? t->caption : L"", style, x, y,
                             w, h, parent, nullptr, instance, reinterpret_cast<LPVOID>(init));
  if (!dlg) return nullptr;
  {
    std::lock_guard lock(g_dialogMutex);
    // The entry is made before the procedure is set, so EndDialog or MapDialogRect called from the
    // procedure finds it.
    Dialogs()[dlg].baseUnits = base;
  }
  SetWindowLongPtrW(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  // The template's font is made once for the dialog; the dialog and each of its items get it.
  HFONT font = nullptr;
  if ((t->style & DS_SETFONT) && t->fontFace && *t->fontFace) {
    font = CreateTemplateFont(*t);
    // Recorded before the font is sent out, so it is deleted in WM_NCDESTROY even if the dialog is
    // destroyed by the next message.
    WithInfo(dlg, [&](DialogInfo& info) { info.ownFont = font; });
    SendMessageW(dlg, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    if (!IsWindow(dlg)) return nullptr;
  }
  for (std::size_t i = 0; i < t->itemCount; ++i) {
    const DialogItem& it = t->items[i];
    // Both edges are converted, not the width, so neighbours meet exactly. With a base width of 6,
    // an item at 1 that is 3 wide runs from 1.5, rounded to 2, to 6, and an item starting at unit
    // 4 begins at 6 too; converting the width alone would give 5 pixels and an overlap.
    const RECT r = DialogUnitsToPixels(RECT{it.x, it.y, it.x + it.cx, it.y + it.cy}, base);
    // WS_EX_NOPARENTNOTIFY spares the dialog a WM_PARENTNOTIFY for the item. For a child window
    // the menu argument carries the control id.
    HWND c = CreateWindowExW(it.exStyle | WS_EX_NOPARENTNOTIFY, it.className, it.text ? it.text : L"",
                             it.style | WS_CHILD, r.left, r.top, r.right - r.left, r.bottom - r.top, dlg,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(it.id)), instance, nullptr);
    // An item that cannot be created is left out and the rest go on; the function gives up here if
    // the dialog itself is gone.
    if (!c && !IsWindow(dlg)) return nullptr;
    if (c && font) SendMessageW(c, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  }
  if (!IsWindow(dlg)) return nullptr;
  HWND first = FirstTabStop(dlg);
  // Zero from the procedure means that it has placed the focus itself. Otherwise the first tab
  // stop is looked up again, because the handler may have hidden, disabled or added controls.
  if (SendMessageW(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init) && IsWindow(dlg)) {
    first = FirstTabStop(dlg);
    if (first) SetFocus(first);
  }
  if (!IsWindow(dlg)) return nullptr;
  if (t->style & WS_VISIBLE) {
    // EndDialog may have been called in WM_INITDIALOG; showing the dialog now would undo its
    // hiding.
    bool ended = false;
    WithInfo(dlg, [&](DialogInfo& info) { ended = info.ended; });
    if (!ended) ShowWindow(dlg, (style & WS_CHILD) ? SW_SHOWNA : SW_SHOWNORMAL);
  }
  return dlg;
}

HWND CreateDialogParamW(HINSTANCE instance, int templateId, HWND parent, DLGPROC proc, LPARAM init) {
  return CreateDialogIndirectParamW(instance, FindDialogTemplate(templateId), parent, proc, init);
}

INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc,
                                LPARAM init) {
  // The box belongs to its parent's top-level window; given none, or a parent that is not shown
  // (the hidden host), to the program's active window.
  HWND owner = ModalOwnerOf(parent);
  // Remembers whether the owner was enabled, so that a box opened over an already disabled window
  // does not enable it on closing.
  const bool disable = owner && IsWindowEnabled(owner);
  HWND dlg = CreateDialogIndirectParamW(instance, t, parent && GetAncestor(parent, GA_ROOT) == owner ? parent : owner,
                                       proc, init);
  // The owner is disabled after this check, so a failed creation leaves it untouched.
  if (!dlg) return -1;
  if (disable) {
    EnableWindow(owner, FALSE);
    WithInfo(dlg, [&](DialogInfo& info) { info.disabledOwner = owner; });
  }
  MSG msg;
  auto ended = [&] {
    // Starts as true because a missing entry means that the dialog has been destroyed, which must
    // end the loop too.
    bool e = true;
    WithInfo(dlg, [&](DialogInfo& info) { e = info.ended; });
    return e;
  };
  // A dialog whose template does not say WS_VISIBLE appears once its start-up messages are done.
  bool showOnIdle = !(GetWindowLongW(dlg, GWL_STYLE) & WS_VISIBLE);
  while (IsWindow(dlg) && !ended()) {
    // The message is left in the queue; an empty queue is the sign that start-up is done. After
    // showing, the loop condition is tested again, since the messages sent by ShowWindow and
    // UpdateWindow may have ended the dialog.
    if (showOnIdle && !PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      showOnIdle = false;
      ShowWindow(dlg, SW_SHOWNORMAL);
      UpdateWindow(dlg);
      continue;
    }
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // GetMessageW has taken the quit request out of the queue, so it is posted again for the
      // outer loop. The box itself returns 0 unless EndDialog had already stored a result.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (!IsDialogMessageW(dlg, &msg)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  INT_PTR result = 0;
  // Read before DestroyWindow, whose WM_NCDESTROY erases the entry.
  WithInfo(dlg, [&](DialogInfo& info) { result = info.result; });
  // Covers the exits that do not go through EndDialog, and an EndDialog during WM_INITDIALOG,
  // which came before disabledOwner was recorded. It precedes DestroyWindow because a disabled
  // owner could not take the activation back.
  if (disable && IsWindow(owner)) EnableWindow(owner, TRUE);
  DestroyWindow(dlg);
  return result;
}

LONG GetDialogBaseUnits() { return MAKELONG(8, 16); }

BOOL MapDialogRect(HWND dialog, LPRECT rect) {
  if (!rect) return FALSE;
  SIZE base{8, 16};
  if (!WithInfo(dialog, [&](DialogInfo& info) { base = info.baseUnits; })) return FALSE;
  *rect = DialogUnitsToPixels(*rect, base);
  return TRUE;
}

// Marks the dialog as ended and hides it, but does not destroy it: the modal loop does that after
// reading the result. A modeless dialog stays hidden until its creator destroys it.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  HWND owner = nullptr;
  if (!WithInfo(dialog, [&](DialogInfo& info) {
        info.ended = true;
        info.result = result;
        owner = info.disabledOwner;
        // Cleared so that a second call does not enable the owner again.
        info.disabledOwner = nullptr;
      }))
    return FALSE;
  // The owner is enabled before the dialog hides, so activation returns to it.
  if (owner && IsWindow(owner)) EnableWindow(owner, TRUE);
  ShowWindow(dialog, SW_HIDE);
  PostMessageW(dialog, WM_NULL, 0, 0);  // wakes the modal loop
  return TRUE;
}

// The dialog procedure sees the message first, and a nonzero answer means that it was handled.
// Otherwise the dialog defaults below apply, and what they do not finish goes to DefWindowProcW.
LRESULT DefDlgProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtrW(hwnd, DWLP_DLGPROC));
  if (proc) {
    const INT_PTR handled = proc(hwnd, msg, wParam, lParam);
    if (handled) {
      // For these messages the returned value is itself the answer, such as the brush for a
      // control. For others it just says "handled", and the real result is what the procedure
      // stored in DWLP_MSGRESULT.
      if (msg == WM_INITDIALOG || IsCtlColorMessage(msg)) return handled;
      return GetWindowLongPtrW(hwnd, DWLP_MSGRESULT);
    }
  }
  switch (msg) {
    case WM_INITDIALOG: return TRUE;
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      // The dialog asks itself for the brush, so its procedure can choose the background by
      // answering WM_CTLCOLORDLG.
      auto brush = reinterpret_cast<HBRUSH>(SendMessageW(hwnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hwnd)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT r;
      GetClientRect(hwnd, &r);
      FillRect(dc, &r, brush);
      return TRUE;
    }
    // Closing is treated as pressing Cancel, so the program's own command handler decides what
    // happens. A disabled Cancel button blocks it, and without such a button the command is still
    // posted.
    case WM_CLOSE: {
      HWND cancel = GetDlgItem(hwnd, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(cancel));
      return 0;
    }
    case DM_GETDEFID: {
      int id = 0;
      WithInfo(hwnd, [&](DialogInfo& info) { id = info.defId; });
      return id ? MAKELONG(static_cast<WORD>(id), DC_HASDEFID) : MAKELONG(IDOK, DC_HASDEFID);
    }
    case WM_SETFONT:
      WithInfo(hwnd, [&](DialogInfo& info) { info.font = reinterpret_cast<HFONT>(wParam); });
      return 0;
    case WM_GETFONT: {
      HFONT font = nullptr;
      WithInfo(hwnd, [&](DialogInfo& info) { font = info.font; });
      return reinterpret_cast<LRESULT>(font);
    }
    case DM_SETDEFID:
      WithInfo(hwnd, [&](DialogInfo& info) { info.defId = static_cast<int>(wParam); });
      return TRUE;
    case WM_ACTIVATE:
      // On deactivation the focused control is remembered, and on the next activation it gets the
      // focus back if it still belongs to the dialog.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(hwnd, focus)) WithInfo(hwnd, [&](DialogInfo& info) { info.lastFocus = focus; });
      } else {
        HWND target = nullptr;
        WithInfo(hwnd, [&](DialogInfo& info) { target = info.lastFocus; });
        if (!target || !IsWindow(target) || !IsChild(hwnd, target)) target = FirstTabStop(hwnd);
        HWND focus = GetFocus();
        if (target && !(focus && IsChild(hwnd, focus))) SetFocus(target);
        // With no control to take the focus, the dialog keeps it itself so that keys still reach
        // it.
        if (!target && focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    // The dialog window is not meant to hold the focus while a control can, so it passes the focus
    // on to the last one used or the first tab stop.
    case WM_SETFOCUS: {
      HWND target = nullptr;
      WithInfo(hwnd, [&](DialogInfo& info) { target = info.lastFocus; });
      if (!target || !IsWindow(target) || !IsChild(hwnd, target)) target = FirstTabStop(hwnd);
      if (target) SetFocus(target);
      return 0;
    }
    case WM_NCDESTROY: {
      HFONT own = nullptr;
      {
        std::lock_guard lock(g_dialogMutex);
        auto it = Dialogs().find(hwnd);
        if (it != Dialogs().end()) own = it->second.ownFont;
        Dialogs().erase(hwnd);
      }
      // The items are gone by now, so nothing draws with the font any more.
      if (own) DeleteObject(own);
      // Goes on to DefWindowProcW, which has clean-up of its own for this message.
      break;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
  auto list = Controls(dialog);
  if (list.empty()) return nullptr;
  const int n = static_cast<int>(list.size());
  int start = static_cast<int>(std::find(list.begin(), list.end(), ControlOf(dialog, control)) - list.begin());
  // For a control that is not in the list, the start is chosen so that the first step lands on an
  // end: going forward from n - 1 reaches index 0, going back from 0 reaches n - 1.
  if (start >= n) start = previous ? 0 : n - 1;
  for (int step = 1; step <= n; ++step) {
    // The remainder of a negative number is negative in C++, hence the added n: back from 0 with n
    // = 5 gives -1, then 4. The last step, n, comes round to the starting control itself.
    const int i = ((previous ? start - step : start + step) % n + n) % n;
    if (IsTabStop(list[static_cast<std::size_t>(i)])) return list[static_cast<std::size_t>(i)];
  }
  return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
  auto list = Controls(dialog);
  control = ControlOf(dialog, control);
  auto pos = std::find(list.begin(), list.end(), control);
  if (pos == list.end()) return nullptr;
  // The group runs from the WS_GROUP control at or before `control` up to the next WS_GROUP one.
  auto first = pos;
  while (first != list.begin() && !(GetWindowLongW(*first, GWL_STYLE) & WS_GROUP)) --first;
  auto last = pos + 1;
  while (last != list.end() && !(GetWindowLongW(*last, GWL_STYLE) & WS_GROUP)) ++last;
  // For A, B, C, D with WS_GROUP on A and D, the group of B is A, B, C; moving on from C wraps to
  // A and never reaches D.
  std::vector<HWND> group(first, last);
  const int n = static_cast<int>(group.size());
  const int start = static_cast<int>(std::find(group.begin(), group.end(), control) - group.begin());
  for (int step = 1; step < n; ++step) {
    HWND c = group[static_cast<std::size_t>((((previous ? start - step : start + step) % n) + n) % n)];
    const LONG style = GetWindowLongW(c, GWL_STYLE);
    if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) return c;
  }
  // No other control of the group can be used, so the focus stays where it is.
  return control;
}

// TRUE means that the message has been dealt with, either used as a dialog key or translated and
// dispatched here, so the caller must not dispatch it again. FALSE leaves messages for windows
// outside the dialog to the caller.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
  if (!msg || !IsWindow(dialog)) return FALSE;
  if (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)) return FALSE;
  if (msg->message == WM_KEYDOWN) {
    const UINT code = DlgCode(msg->hwnd, msg);
    // A control that claims all keys gets them untouched through the dispatch at the end.
    if (!(code & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE))) {
      switch (msg->wParam) {
        case VK_TAB:
          if (!(code & DLGC_WANTTAB)) {
            // GetKeyState is negative while the key is down, so Shift+Tab walks backwards.
            HWND next = GetNextDlgTabItem(dialog, GetFocus(), GetKeyState(VK_SHIFT) < 0);
            if (next) {
              SetFocus(next);
              // Tabbing into an edit selects its whole text, so typing replaces it.
              if (DlgCode(next, nullptr) & DLGC_HASSETSEL) SendMessageW(next, 0x00B1 /* EM_SETSEL */, 0, -1);
            }
            return TRUE;
          }
          break;
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN:
          if (!(code & DLGC_WANTARROWS)) {
            const bool prev = msg->wParam == VK_LEFT || msg->wParam == VK_UP;
            HWND next = GetNextDlgGroupItem(dialog, GetFocus(), prev);
            if (next && next != GetFocus()) {
              SetFocus(next);
              // Arrow keys both move to a radio button and choose it, and the click makes the
              // button notify the dialog as with the mouse.
              if (DlgCode(next, nullptr) & DLGC_RADIOBUTTON) SendMessageW(next, BM_CLICK_MSG, 0, 0);
            }
            return TRUE;
          }
          break;
        case VK_RETURN: {
          HWND focus = GetFocus();
          const UINT fcode = DlgCode(focus, nullptr);
          // Enter presses the focused push button, even when another one is the default; on any
          // other control it presses the default button.
          if (focus && (fcode & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) && IsChild(dialog, focus))
            Command(dialog, GetDlgCtrlID(focus));
          else
            Command(dialog, DefaultId(dialog));
          return TRUE;
        }
        case VK_ESCAPE:
          // A dialog without an IDCANCEL control still gets the command, with a null handle, so
          // Escape can close it.
          SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, 0), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
          return TRUE;
        default: break;
      }
    }
  } else if (msg->message == WM_CHAR) {
    const UINT code = DlgCode(msg->hwnd, msg);
    // The characters of Tab, Enter and Escape (27) are dropped unless the control asked for them,
    // so that it does not take a navigation key as typed text.
    const bool special = msg->wParam == L'\t' || msg->wParam == L'\r' || msg->wParam == 27;
    if (special && !(code & (DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTMESSAGE)) &&
        !(msg->wParam == L'\t' && (code & DLGC_WANTTAB)))
      return TRUE;
  }
  TranslateMessage(msg);
  DispatchMessageW(msg);
  return TRUE;
}
