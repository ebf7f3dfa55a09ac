// The standard combo box: a selection field (drop-down list) or an edit (drop-down) with a button,
// and a drop-down list ("ComboLBox") that opens under it. Items live in the list; the CB_
// messages are the list's LB_ ones. Slots: 0 list, 1 edit, 2 dropped height, 3 dropped, 4 font,
// 5 the selection when the list opened (hovering the open list moves the highlight only).
// The wheel, the arrow and paging keys and typing move the selection (the wheel scrolls an open
// list); the list opens as whole rows with the selection in view.
#include <algorithm>
#include <map>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/ListStyles.h"

namespace platform::win::detail {

void AttachListToCombo(HWND list, HWND combo);  // ListBoxControl.cpp

namespace {

constexpr int kList = 0, kEdit = 1, kDroppedHeight = 2, kDropped = 3, kFont = 4, kSelAtDrop = 5;

HWND List(HWND h) { return reinterpret_cast<HWND>(Slot(h, kList)); }
HWND EditOf(HWND h) { return reinterpret_cast<HWND>(Slot(h, kEdit)); }
DWORD Kind(HWND h) { return static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & 3; }
int FieldHeight(HWND h) { return static_cast<int>(SendMessageW(List(h), LB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0)) + 6; }

// Set while the combo box sizes its own field, so that the size is not taken for a dropped height.
thread_local bool t_sizingField = false;

// Typed characters within this time of each other make one prefix ("1", "19", "198", "1985").
constexpr LONG kTypeAheadMs = 1000;
constexpr int kWheelRows = 3;  // rows an open list scrolls per wheel notch

struct TypeAhead {
  std::wstring prefix;
  LONG last = 0;
};
// The prefixes being typed, per combo box of the UI thread.
thread_local std::map<HWND, TypeAhead> t_typeAhead;

void SizeField(HWND h, int cx, int cy) {
  t_sizingField = true;
  SetWindowPos(h, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  t_sizingField = false;
}

RECT ButtonRect(HWND h) {
  RECT r;
  GetClientRect(h, &r);
  return RECT{r.right - GetSystemMetrics(SM_CXVSCROLL), r.top, r.right, r.bottom};
}

std::wstring SelectedText(HWND h) {
  const LRESULT sel = SendMessageW(List(h), LB_GETCURSEL, 0, 0);
  if (sel < 0) return L"";
  const LRESULT len = SendMessageW(List(h), LB_GETTEXTLEN, static_cast<WPARAM>(sel), 0);
  std::wstring t(static_cast<std::size_t>(std::max<LRESULT>(len, 0)) + 1, L'\0');
  SendMessageW(List(h), LB_GETTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(t.data()));
  t.resize(static_cast<std::size_t>(std::max<LRESULT>(len, 0)));
  return t;
}

// Set while the combo box writes the selection into its edit: as on the original platform, only
// what the user types there is an edit change (CBN_EDITCHANGE, CBN_EDITUPDATE).
thread_local HWND t_fillingField = nullptr;

void SyncField(HWND h) {
  if (HWND e = EditOf(h)) {
    const HWND outer = t_fillingField;
    t_fillingField = h;
    SetWindowTextW(e, SelectedText(h).c_str());
    t_fillingField = outer;
  }
  InvalidateRect(h, nullptr, TRUE);
}

// Under the field, as many whole rows as the dropped height leaves room for (at least one), and
// the list's border.
RECT DroppedRect(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  const int items = static_cast<int>(SendMessageW(List(h), LB_GETCOUNT, 0, 0));
  const int itemHeight = std::max(1, static_cast<int>(SendMessageW(List(h), LB_GETITEMHEIGHT, 0, 0)));
  constexpr int kBorder = 2;
  const int room = static_cast<int>(Slot(h, kDroppedHeight)) - (r.bottom - r.top) - kBorder;
  const int rows = std::min(std::max(1, items), std::max(1, room / itemHeight));
  return RECT{r.left, r.bottom, r.right, r.bottom + rows * itemHeight + kBorder};
}

void Drop(HWND h, bool show) {
  if ((Slot(h, kDropped) != 0) == show) return;
  HWND list = List(h);
  if (show) {
    NotifyParent(h, CBN_DROPDOWN);
    SetSlot(h, kSelAtDrop, SendMessageW(list, LB_GETCURSEL, 0, 0));
    const RECT r = DroppedRect(h);
    SetWindowPos(list, HWND_TOPMOST, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The chosen row opens at the top (the list keeps its last page whole), the first without one.
    const LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max<LRESULT>(sel, 0)), 0);
    SetSlot(h, kDropped, 1);
    SetCapture(h);
  } else {
    SetSlot(h, kDropped, 0);
    ShowWindow(list, SW_HIDE);
    if (GetCapture() == h) ReleaseCapture();
    NotifyParent(h, CBN_CLOSEUP);
  }
  InvalidateRect(h, nullptr, TRUE);
}

// A choice by key or wheel notifies only a change; a click on an item of the open list always
// does, also on the item already chosen (the user chose it).
void Select(HWND h, LRESULT index, LRESULT old, bool clicked = false) {
  SendMessageW(List(h), LB_SETCURSEL, static_cast<WPARAM>(index), 0);
  SyncField(h);
  if (old != index || clicked) NotifyParent(h, CBN_SELCHANGE);
}

// Whole rows the open list shows (the rows it would show when closed).
int RowsPerPage(HWND h) {
  const RECT r = DroppedRect(h);
  const int itemHeight = std::max(1, static_cast<int>(SendMessageW(List(h), LB_GETITEMHEIGHT, 0, 0)));
  return std::max(1, static_cast<int>((r.bottom - r.top - 2) / itemHeight));
}

// The selection moved by the arrow, paging, Home and End keys; false for other keys.
bool MoveByKey(HWND h, WPARAM key) {
  const int count = static_cast<int>(SendMessageW(List(h), LB_GETCOUNT, 0, 0));
  const int sel = static_cast<int>(SendMessageW(List(h), LB_GETCURSEL, 0, 0));
  int next;
  switch (key) {
    case VK_UP: next = sel - 1; break;
    case VK_DOWN: next = sel + 1; break;
    case VK_PRIOR: next = sel - RowsPerPage(h); break;
    case VK_NEXT: next = sel + RowsPerPage(h); break;
    case VK_HOME: next = 0; break;
    case VK_END: next = count - 1; break;
    default: return false;
  }
  if (count == 0) return true;
  next = std::clamp(next, 0, count - 1);
  if (sel < 0 && key == VK_UP) next = 0;
  if (next != sel) Select(h, next, sel);
  return true;
}

// Typing selects the first item that begins with what was typed lately; a character that makes
// no item's prefix starts a new prefix of its own.
void TypeToSelect(HWND h, wchar_t c) {
  if (c < L' ') return;
  TypeAhead& t = t_typeAhead[h];
  const LONG now = GetMessageTime();
  if (now - t.last > kTypeAheadMs) t.prefix.clear();
  t.last = now;
  t.prefix += c;
  HWND list = List(h);
  LRESULT found = SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.prefix.c_str()));
  if (found == LB_ERR && t.prefix.size() > 1) {
    t.prefix.assign(1, c);
    found = SendMessageW(list, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(t.prefix.c_str()));
  }
  if (found == LB_ERR) return;
  const LRESULT sel = SendMessageW(list, LB_GETCURSEL, 0, 0);
  if (found != sel) Select(h, found, sel);
}

void Paint(HWND h) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  const RECT button = ButtonRect(h);
  const DWORD style = static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE));
  RECT field{r.left, r.top, button.left, r.bottom};
  if (!EditOf(h)) {
    const LRESULT sel = SendMessageW(List(h), LB_GETCURSEL, 0, 0);
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
      DRAWITEMSTRUCT dis{ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(h)), static_cast<UINT>(sel), ODA_DRAWENTIRE,
                         ODS_COMBOBOXEDIT | (GetFocus() == h ? ODS_SELECTED | ODS_FOCUS : 0u), h, dc, field,
                         sel >= 0 ? static_cast<ULONG_PTR>(SendMessageW(List(h), LB_GETITEMDATA, static_cast<WPARAM>(sel), 0)) : 0};
      SendMessageW(GetAncestor(h, GA_PARENT), WM_DRAWITEM, dis.CtlID, reinterpret_cast<LPARAM>(&dis));
    } else {
      HBRUSH brush = ControlBrush(h, dc, WM_CTLCOLOREDIT);
      FillRect(dc, &field, brush ? brush : GetSysColorBrush(COLOR_WINDOW));
      HGDIOBJ old = SelectControlFont(h, dc, kFont);
      SetBkMode(dc, TRANSPARENT);
      RECT tr{field.left + 3, field.top, field.right, field.bottom};
      DrawTextW(dc, SelectedText(h).c_str(), -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
      if (old) SelectObject(dc, old);
    }
  }
  FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
  DrawEdge3d(dc, button, Slot(h, kDropped) != 0);
  RECT arrow = button;
  SetBkMode(dc, TRANSPARENT);
  DrawTextW(dc, L"\u25BE", -1, &arrow, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  EndPaint(h, &ps);
}

}  // namespace

LRESULT CALLBACK_ComboBox(HWND h, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      SetSlot(h, kDroppedHeight, cs->cy);
      HWND list = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, L"ComboLBox", L"",
                                  WS_POPUP | WS_BORDER | WS_VSCROLL, 0, 0, cs->cx, 10, GetAncestor(h, GA_ROOT), nullptr, nullptr, nullptr);
      AttachListToCombo(list, h);
      SetSlot(h, kList, reinterpret_cast<LONG_PTR>(list));
      if ((static_cast<DWORD>(cs->style) & 3) == CBS_DROPDOWN) {
        HWND edit = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 0, 0, 10, 10, h,
                                    reinterpret_cast<HMENU>(1001), nullptr, nullptr);
        SetSlot(h, kEdit, reinterpret_cast<LONG_PTR>(edit));
      }
      // Scroll bar styles given to a combo box are its list's (which always has a vertical bar).
      SetWindowLongW(h, GWL_STYLE, static_cast<LONG>(static_cast<DWORD>(GetWindowLongW(h, GWL_STYLE)) & ~(WS_VSCROLL | WS_HSCROLL)));
      // The window is as high as its field; the height given at creation is the dropped height.
      SizeField(h, cs->cx, FieldHeight(h));
      return 0;
    }
    case WM_WINDOWPOSCHANGING: {
      // As at creation, a height given to a drop-down combo box is its dropped height; the window
      // keeps the height of its field.
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      if (t_sizingField || Kind(h) == CBS_SIMPLE || (pos->flags & SWP_NOSIZE)) return 0;
      RECT r;
      GetWindowRect(h, &r);
      if (pos->cy != r.bottom - r.top) {
        SetSlot(h, kDroppedHeight, pos->cy);
        pos->cy = r.bottom - r.top;
      }
      return 0;
    }
    case WM_SIZE:
      if (HWND e = EditOf(h)) {
        const RECT b = ButtonRect(h);
        MoveWindow(e, 1, 1, b.left - 2, HIWORD(static_cast<std::uintptr_t>(lParam)) - 2, TRUE);
      }
      return 0;
    case WM_DESTROY:
      t_typeAhead.erase(h);
      if (HWND list = List(h)) DestroyWindow(list);
      return 0;
    case WM_SETFONT:
      SetSlot(h, kFont, static_cast<LONG_PTR>(wParam));
      if (HWND e = EditOf(h)) SendMessageW(e, WM_SETFONT, wParam, lParam);
      if (HWND list = List(h)) SendMessageW(list, WM_SETFONT, wParam, FALSE);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return Slot(h, kFont);
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (Slot(h, kDropped) ? DLGC_WANTALLKEYS : 0);
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
              static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      if (Slot(h, kDropped)) {
        ClientToScreen(h, &p);
        RECT lr;
        GetWindowRect(List(h), &lr);
        if (!PtInRect(&lr, p)) {
          Drop(h, false);
          SendMessageW(List(h), LB_SETCURSEL, static_cast<WPARAM>(Slot(h, kSelAtDrop)), 0);
          SyncField(h);
          NotifyParent(h, CBN_SELENDCANCEL);
        } else if (SendMessageW(List(h), WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y))) ==
                   HTVSCROLL) {
          // The list's own scroll bar; a thumb drag borrows the capture, which comes back after.
          ScrollBarPress(List(h), HTVSCROLL, p);
          if (Slot(h, kDropped) && GetCapture() != h) SetCapture(h);
        }
        return 0;
      }
      RECT r;
      GetClientRect(h, &r);
      const RECT b = ButtonRect(h);
      if (Kind(h) == CBS_DROPDOWNLIST || PtInRect(&b, p)) {
        SetFocus(EditOf(h) ? EditOf(h) : h);
        Drop(h, true);
      }
      return 0;
    }
    case WM_LBUTTONUP: {
      if (!Slot(h, kDropped)) return 0;
      POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
              static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
      ClientToScreen(h, &p);
      HWND list = List(h);
      RECT lr;
      GetWindowRect(list, &lr);
      if (!PtInRect(&lr, p)) return 0;  // the release of the press that opened the list
      ScreenToClient(list, &p);
      RECT items;
      GetClientRect(list, &items);
      if (!PtInRect(&items, p)) return 0;  // a release on the list's scroll bar chooses nothing
      const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
      if (HIWORD(static_cast<std::uintptr_t>(hit)) == 0) {
        Drop(h, false);
        Select(h, LOWORD(static_cast<std::uintptr_t>(hit)), Slot(h, kSelAtDrop), true);
        NotifyParent(h, CBN_SELENDOK);
      }
      return 0;
    }
    case WM_MOUSEMOVE:
      if (Slot(h, kDropped)) {
        POINT p{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))),
                static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lParam)))};
        ClientToScreen(h, &p);
        HWND list = List(h);
        ScreenToClient(list, &p);
        RECT items;
        GetClientRect(list, &items);
        if (!PtInRect(&items, p)) return 0;  // over the list's scroll bar or outside it
        const LRESULT hit = SendMessageW(list, LB_ITEMFROMPOINT, 0, MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
        if (HIWORD(static_cast<std::uintptr_t>(hit)) == 0) SendMessageW(list, LB_SETCURSEL, LOWORD(static_cast<std::uintptr_t>(hit)), 0);
      }
      return 0;
    case WM_CAPTURECHANGED:
      if (Slot(h, kDropped) && reinterpret_cast<HWND>(lParam) != h && reinterpret_cast<HWND>(lParam) != List(h)) {
        SetSlot(h, kDropped, 0);
        ShowWindow(List(h), SW_HIDE);
        NotifyParent(h, CBN_CLOSEUP);
      }
      return 0;
    case WM_KEYDOWN: {
      if (wParam == VK_F4 || ((wParam == VK_DOWN || wParam == VK_UP) && GetKeyState(VK_MENU) < 0)) {
        Drop(h, !Slot(h, kDropped));
      } else if (EditOf(h) && wParam != VK_UP && wParam != VK_DOWN && !Slot(h, kDropped)) {
        // A drop-down combo box's edit keeps Home, End and the paging keys.
      } else if (MoveByKey(h, wParam)) {
      } else if ((wParam == VK_RETURN || wParam == VK_ESCAPE) && Slot(h, kDropped)) {
        Drop(h, false);
      }
      return 0;
    }
    case WM_CHAR:
      if (!EditOf(h)) TypeToSelect(h, static_cast<wchar_t>(wParam));
      return 0;
    case WM_MOUSEWHEEL: {
      const int notches = static_cast<SHORT>(HIWORD(wParam)) / WHEEL_DELTA;
      if (notches == 0) return 0;
      if (Slot(h, kDropped)) {
        // An open list scrolls; the selection stays where it is.
        HWND list = List(h);
        const int top = static_cast<int>(SendMessageW(list, LB_GETTOPINDEX, 0, 0));
        const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
        const int next = std::clamp(top - notches * kWheelRows, 0, std::max(0, count - 1));
        if (next != top) SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(next), 0);
        return 0;
      }
      // A closed one steps its selection, one item per notch.
      const int count = static_cast<int>(SendMessageW(List(h), LB_GETCOUNT, 0, 0));
      const int sel = static_cast<int>(SendMessageW(List(h), LB_GETCURSEL, 0, 0));
      if (count == 0) return 0;
      const int next = std::clamp(sel - notches, 0, count - 1);
      if (next != sel) Select(h, next, sel);
      return 0;
    }
    case WM_SETFOCUS:
      // A box with an edit passes the focus on to it: keys typed at the box (a dialog opens with
      // the focus on its first control) reach the edit. The edit's focus is the box's.
      if (HWND e = EditOf(h)) {
        SetFocus(e);
        return 0;
      }
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, CBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      if (EditOf(h)) return 0;
      Drop(h, false);
      InvalidateRect(h, nullptr, TRUE);
      NotifyParent(h, CBN_KILLFOCUS);
      return 0;
    case WM_COMMAND:
      if (reinterpret_cast<HWND>(lParam) == EditOf(h)) {
        const bool typed = t_fillingField != h;
        if (HIWORD(wParam) == EN_CHANGE && typed) NotifyParent(h, CBN_EDITCHANGE);
        if (HIWORD(wParam) == EN_UPDATE && typed) NotifyParent(h, CBN_EDITUPDATE);
        if (HIWORD(wParam) == EN_SETFOCUS) NotifyParent(h, CBN_SETFOCUS);
        if (HIWORD(wParam) == EN_KILLFOCUS) {
          Drop(h, false);
          InvalidateRect(h, nullptr, TRUE);
          NotifyParent(h, CBN_KILLFOCUS);
        }
      }
      return 0;
    case WM_SETTEXT:
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      if (HWND e = EditOf(h)) return SendMessageW(e, msg, wParam, lParam);
      if (msg == WM_SETTEXT) return DefWindowProcW(h, msg, wParam, lParam);
      {
        const std::wstring t = SelectedText(h);
        if (msg == WM_GETTEXTLENGTH) return static_cast<LRESULT>(t.size());
        const int max = static_cast<int>(wParam);
        if (max <= 0 || !lParam) return 0;
        const int n = std::min(static_cast<int>(t.size()), max - 1);
        std::copy_n(t.data(), n, reinterpret_cast<LPWSTR>(lParam));
        reinterpret_cast<LPWSTR>(lParam)[n] = 0;
        return n;
      }
    case CB_ADDSTRING: {
      const LRESULT r = SendMessageW(List(h), LB_ADDSTRING, wParam, lParam);
      return r;
    }
    case CB_INSERTSTRING: return SendMessageW(List(h), LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
      const LRESULT r = SendMessageW(List(h), LB_DELETESTRING, wParam, lParam);
      SyncField(h);
      return r;
    }
    case CB_RESETCONTENT:
      SendMessageW(List(h), LB_RESETCONTENT, 0, 0);
      SyncField(h);
      return 0;
    case CB_GETCOUNT: return SendMessageW(List(h), LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return SendMessageW(List(h), LB_GETCURSEL, 0, 0);
    case CB_SETCURSEL: {
      const LRESULT r = SendMessageW(List(h), LB_SETCURSEL, wParam, 0);
      SyncField(h);
      return r;
    }
    case CB_GETLBTEXT: return SendMessageW(List(h), LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return SendMessageW(List(h), LB_GETTEXTLEN, wParam, lParam);
    case CB_FINDSTRING: return SendMessageW(List(h), LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return SendMessageW(List(h), LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
      const LRESULT r = SendMessageW(List(h), LB_SELECTSTRING, wParam, lParam);
      SyncField(h);
      return r;
    }
    case CB_GETITEMDATA: return SendMessageW(List(h), LB_GETITEMDATA, wParam, lParam);
    case CB_SETITEMDATA: return SendMessageW(List(h), LB_SETITEMDATA, wParam, lParam);
    case CB_SETITEMHEIGHT:
      if (static_cast<int>(static_cast<std::intptr_t>(wParam)) == -1) {
        RECT r;
        GetWindowRect(h, &r);
        SizeField(h, r.right - r.left, static_cast<int>(lParam) + 6);
        return 0;
      }
      return SendMessageW(List(h), LB_SETITEMHEIGHT, wParam, lParam);
    case CB_GETITEMHEIGHT: {
      if (static_cast<int>(static_cast<std::intptr_t>(wParam)) == -1) {
        RECT r;
        GetClientRect(h, &r);
        return r.bottom - 6;
      }
      return SendMessageW(List(h), LB_GETITEMHEIGHT, wParam, lParam);
    }
    case CB_SHOWDROPDOWN: Drop(h, wParam != 0); return TRUE;
    case CB_GETDROPPEDSTATE: return Slot(h, kDropped) != 0;
    case CB_GETDROPPEDCONTROLRECT: {
      if (!lParam) return 0;
      RECT r;
      GetWindowRect(h, &r);
      r.bottom = r.top + static_cast<LONG>(Slot(h, kDroppedHeight));
      *reinterpret_cast<RECT*>(lParam) = r;
      return TRUE;
    }
    case CB_GETCOMBOBOXINFO: {
      auto* info = reinterpret_cast<COMBOBOXINFO*>(lParam);
      if (!info) return FALSE;
      RECT r;
      GetClientRect(h, &r);
      info->rcButton = ButtonRect(h);
      info->rcItem = RECT{r.left + 1, r.top + 1, info->rcButton.left - 1, r.bottom - 1};
      info->stateButton = 0;
      info->hwndCombo = h;
      info->hwndItem = EditOf(h) ? EditOf(h) : h;
      info->hwndList = List(h);
      return TRUE;
    }
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: Paint(h); return 0;
    default: return DefWindowProcW(h, msg, wParam, lParam);
  }
}

}  // namespace platform::win::detail

BOOL GetComboBoxInfo(HWND combo, COMBOBOXINFO* info) {
  return static_cast<BOOL>(SendMessageW(combo, CB_GETCOMBOBOXINFO, 0, reinterpret_cast<LPARAM>(info)));
}
