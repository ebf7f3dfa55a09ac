// Window data: the window longs (procedure, styles, id, user data, extra slots), the window text
// and the dialog-item helpers.
#include <algorithm>
#include <cstring>

#include "platform/base/CodePage.h"
#include "platform/win/WindowTreeShared.h"

using namespace platform::win::detail;

// An unknown handle and a stored zero both read as 0, so the result alone can't tell them apart.
// Negative indices name fixed fields; an index from 0 up is a byte offset into the window's extra
// storage.
LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return 0;
  std::lock_guard guard(d.lock);
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    // The cast through LONG sign-extends a style with the top bit set, such as WS_POPUP, which
    // matches the old value that SetWindowLongPtrW returns for the same style.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(w->exStyle);
    case GWLP_ID: return static_cast<LONG_PTR>(w->id);
    case GWLP_USERDATA: return w->userData;
    // A window with a parent reports the parent; otherwise the owner is given, which may be null.
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWLP_HINSTANCE: return 0;
    default: break;
  }
  if (index < 0) return 0;
  // The byte offset is rounded down to a whole slot: with 8-byte slots, index 8 gives slot 1. An
  // offset past the end reads 0.
  const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
  return slot < w->extra.size() ? w->extra[slot] : 0;
}

// Returns the previous value, or 0 for an unknown handle or an index out of range. Plain fields
// return from inside the locked block; the two style cases leave it and send their notifications
// with the lock released, because the window procedure may call back into this API.
LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return 0;
  LONG_PTR old = 0;
  bool shapeChanged = false;
  STYLESTRUCT styles{0, 0};
  {
    std::lock_guard guard(d.lock);
    switch (index) {
      case GWLP_WNDPROC:
        old = reinterpret_cast<LONG_PTR>(w->proc);
        w->proc = reinterpret_cast<WNDPROC>(value);
        return old;
      case GWL_STYLE:
        old = static_cast<LONG>(w->style);
        w->style = static_cast<DWORD>(value);
        // The XOR leaves the bits that differ, so this is true when WS_VISIBLE was switched on or
        // off and false when other style bits changed.
        shapeChanged = ((static_cast<DWORD>(old) ^ w->style) & WS_VISIBLE) != 0;
        styles = STYLESTRUCT{static_cast<DWORD>(old), w->style};
        break;
      case GWL_EXSTYLE:
        old = w->exStyle;
        // The topmost bit is changed only through SetWindowPos.
        w->exStyle = (static_cast<DWORD>(value) & ~WS_EX_TOPMOST) | (w->exStyle & WS_EX_TOPMOST);
        shapeChanged = ((static_cast<DWORD>(old) ^ w->exStyle) & WS_EX_LAYERED) != 0;
        styles = STYLESTRUCT{static_cast<DWORD>(old), w->exStyle};
        break;
      case GWLP_ID: old = static_cast<LONG_PTR>(w->id); w->id = static_cast<UINT_PTR>(value); return old;
      case GWLP_USERDATA: old = w->userData; w->userData = value; return old;
      case GWLP_HWNDPARENT:
        old = reinterpret_cast<LONG_PTR>(w->owner);
        // The owner can be replaced on a window without a parent. For a child the value is ignored
        // here; moving it also means relinking the child lists, which SetParent does.
        if (!w->parent) w->owner = reinterpret_cast<HWND>(value);
        return old;
      default: {
        if (index < 0) return 0;
        const std::size_t slot = static_cast<std::size_t>(index) / sizeof(LONG_PTR);
        if (slot >= w->extra.size()) return 0;
        old = w->extra[slot];
        w->extra[slot] = value;
        return old;
      }
    }
  }
  // Visibility and layering affect what is on screen, so the area the window covers is handed on
  // as changed. The rectangle is copied under the lock and used after its release.
  if (shapeChanged) {
    RECT r;
    {
      std::lock_guard guard(d.lock);
      r = ScreenRectOf(*w);
    }
    AfterGeometryChange(hwnd, r, true, 0);
  }
  // The desktop shows styles too (a tool window leaves the task bar).
  NotifyBackendTopLevel(hwnd);
  // As on the original platform, the window hears of a real style change (a list view shows or
  // hides its header by it).
  if (styles.styleOld != styles.styleNew)
    SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&styles));
  return old;
}

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return proc ? proc(hwnd, msg, wParam, lParam) : 0;
}

// The text goes through WM_SETTEXT, so the window procedure decides what is stored and what is
// returned. Null text is sent as an empty string.
BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!IsWindow(hwnd)) return FALSE;
  return static_cast<BOOL>(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : L"")));
}

BOOL SetWindowTextA(HWND hwnd, LPCSTR text) {
  // The converted string lives until the end of this function, which covers the synchronous send
  // that reads it.
  const std::wstring wide = platform::ToWide(text ? text : "", CP_ACP);
  return SetWindowTextW(hwnd, wide.c_str());
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  // Terminated up front, so the caller has an empty string even if the window writes nothing.
  buffer[0] = 0;
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextA(HWND hwnd, LPSTR buffer, int max) {
  if (!buffer || max <= 0) return 0;
  const int len = GetWindowTextLengthW(hwnd);
  // One character more than the reported length, for the terminator: a text of 5 needs 6.
  std::wstring wide(static_cast<std::size_t>(len) + 1, L'\0');
  GetWindowTextW(hwnd, wide.data(), len + 1);
  // The window may write less than the length it reported; cutting at the first null drops the
  // unused zeros before conversion.
  wide.resize(std::wcslen(wide.c_str()));
  const std::string narrow = platform::FromWide(wide, CP_ACP);
  // One byte is kept for the terminator: 10 converted bytes with max 8 copy 7, put the null at
  // index 7 and return 7.
  const int n = std::min(static_cast<int>(narrow.size()), max - 1);
  std::memcpy(buffer, narrow.data(), static_cast<std::size_t>(n));
  buffer[n] = 0;
  return n;
}

int GetWindowTextLengthW(HWND hwnd) { return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0)); }

// Searches the direct children in list order and returns the first with this id, so with duplicate
// ids the earlier one wins. Grandchildren are not searched.
HWND GetDlgItem(HWND dialog, int id) {
  auto& d = Desktop::Get();
  auto w = d.Find(dialog);
  if (!w) return nullptr;
  std::lock_guard guard(d.lock);
  for (HWND h : w->children)
    if (static_cast<int>(d.windows[reinterpret_cast<std::uintptr_t>(h)]->id) == id) return h;
  return nullptr;
}

int GetDlgCtrlID(HWND hwnd) {
  auto w = Desktop::Get().Find(hwnd);
  if (!w) return 0;
  std::lock_guard guard(Desktop::Get().lock);
  return static_cast<int>(w->id);
}

// A missing control gives 0, the same as a control that answers 0.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND h = GetDlgItem(dialog, id);
  return h ? SendMessageW(h, msg, wParam, lParam) : 0;
}

BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text) { return SetWindowTextW(GetDlgItem(dialog, id), text); }

UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int max) {
  return static_cast<UINT>(GetWindowTextW(GetDlgItem(dialog, id), buffer, max));
}
