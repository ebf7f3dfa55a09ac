// Default message processing of every window.
#include <algorithm>
#include <cstring>

#include "platform/gdi/Gdi.h"
#include "platform/win/Backend.h"
#include "platform/win/ControlProcs.h"
#include "platform/win/Desktop.h"

using namespace platform::win::detail;

namespace {

// The cast through SHORT keeps the sign, since screen points left of or above the primary monitor
// are negative: a low word of 0xFFF6 becomes -10, not 65526.
POINT PointFromLParam(LPARAM lp) {
  return POINT{static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lp))),
               static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lp)))};
}

// Sorts a screen point from the outside inwards: outside the window, then the client area, and for
// what is left the title bar, the scroll bars and the border. Right and bottom edges are
// exclusive, so a window from 100 to 300 does not contain x = 300. A handle that is no longer in
// the table answers HTNOWHERE.
LRESULT HitTest(HWND hwnd, POINT screen) {
  auto& d = Desktop::Get();
  auto w = d.Find(hwnd);
  if (!w) return HTNOWHERE;
  std::lock_guard guard(d.lock);
  const RECT r = ScreenRectOf(*w);
  if (screen.x < r.left || screen.y < r.top || screen.x >= r.right || screen.y >= r.bottom) return HTNOWHERE;
  const POINT o = ClientOriginOf(*w);
  const LONG cx = w->client.right - w->client.left, cy = w->client.bottom - w->client.top;
  if (screen.x >= o.x && screen.y >= o.y && screen.x < o.x + cx && screen.y < o.y + cy) return HTCLIENT;
  const RECT in = NonClientInsets(w->style, w->exStyle);
  // WS_CAPTION consists of two style bits, so both must be set; a window with a plain border has
  // one of them and no title bar. The left inset serves as the thickness of the top frame: with
  // r.top 100 and in.left 4, y = 102 is border and y = 104 is caption.
  if ((w->style & WS_CAPTION) == WS_CAPTION && screen.y < o.y && screen.y >= r.top + in.left) return HTCAPTION;
  // By now the point is known to lie outside the client area, so matching the client's rows is
  // enough and holds for a bar on either side. The corner where two bars meet matches neither test
  // and ends as HTBORDER.
  if ((w->style & WS_VSCROLL) && screen.y >= o.y && screen.y < o.y + cy) return HTVSCROLL;
  if ((w->style & WS_HSCROLL) && screen.x >= o.x && screen.x < o.x + cx) return HTHSCROLL;
  return HTBORDER;
}

}  // namespace

// Handlers that need window state copy it under the desktop lock and release the lock before they
// send anything on, because the messages they send run window procedures. Several cases hand the
// message to the parent, whose own default handling may hand it further up.
LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  auto& d = Desktop::Get();
  if (IsCtlColorMessage(msg)) {
    // Edits and list boxes sit on the window colour, everything else on the face colour.
    const int back = (msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX) ? COLOR_WINDOW : COLOR_BTNFACE;
    HDC dc = reinterpret_cast<HDC>(wParam);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(dc, GetSysColor(back));
    // The sender fills the background with the returned brush and draws text with the colours set
    // in the DC, so the brush and SetBkColor must use the same system colour or the text would sit
    // on patches.
    return reinterpret_cast<LRESULT>(GetSysColorBrush(back));
  }
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<CREATESTRUCTW*>(lParam);
      // A value up to 0xFFFF is an integer stored in the pointer, not the address of a string, and
      // reading through it would fault.
      if (cs && cs->lpszName && reinterpret_cast<std::uintptr_t>(cs->lpszName) > 0xFFFF) {
        if (auto w = d.Find(hwnd)) {
          std::lock_guard guard(d.lock);
          w->text = cs->lpszName;
        }
      }
      // FALSE would make the creation fail, so a window without a title gets TRUE as well.
      return TRUE;
    }
    // Turns the window rectangle into the client rectangle in place: first the frame insets come
    // off, then the room for the scroll bars the style asks for.
    case WM_NCCALCSIZE: {
      auto* r = reinterpret_cast<RECT*>(lParam);
      auto w = d.Find(hwnd);
      if (!r || !w) return 0;
      DWORD style, ex;
      {
        std::lock_guard guard(d.lock);
        style = w->style;
        ex = w->exStyle;
      }
      const RECT in = NonClientInsets(style, ex);
      r->left += in.left;
      r->top += in.top;
      r->right -= in.right;
      r->bottom -= in.bottom;
      if (style & WS_VSCROLL) {
        if (ex & WS_EX_LEFTSCROLLBAR)
          r->left += GetSystemMetrics(SM_CXVSCROLL);
        else
          r->right -= GetSystemMetrics(SM_CXVSCROLL);
      }
      if (style & WS_HSCROLL) r->bottom -= GetSystemMetrics(SM_CYHSCROLL);
      // A window smaller than its frame gets an empty client area, never a negative one. From 0 to
      // 10 with insets of 4 and a bar of 17, left becomes 4 and right -11, so right is raised to
      // 4.
      if (r->right < r->left) r->right = r->left;
      if (r->bottom < r->top) r->bottom = r->top;
      return 0;
    }
    case WM_NCHITTEST: return HitTest(hwnd, PointFromLParam(lParam));
    case WM_SETTEXT: {
      auto w = d.Find(hwnd);
      if (!w) return FALSE;
      bool top;
      {
        std::lock_guard guard(d.lock);
        // A null lParam is a valid request and clears the text.
        w->text = lParam ? reinterpret_cast<LPCWSTR>(lParam) : L"";
        top = !w->parent;
      }
      // Called after the guard's block has ended, so the back end is not entered with the desktop
      // lock held by this handler.
      if (top && d.backend) d.backend->TopLevelChanged(hwnd);
      return TRUE;
    }
    case WM_GETTEXT: {
      auto w = d.Find(hwnd);
      auto* buf = reinterpret_cast<LPWSTR>(lParam);
      const int max = static_cast<int>(wParam);
      if (!w || !buf || max <= 0) return 0;
      std::lock_guard guard(d.lock);
      // The size in wParam includes the terminating null: with 5, the text "Dialog" is copied as
      // "Dial" and the result is 4. The lock is held during the copy so that a WM_SETTEXT on
      // another thread cannot replace the string meanwhile.
      const int n = std::min(static_cast<int>(w->text.size()), max - 1);
      std::copy_n(w->text.data(), n, buf);
      buf[n] = 0;
      return n;
    }
    case WM_GETTEXTLENGTH: {
      auto w = d.Find(hwnd);
      if (!w) return 0;
      std::lock_guard guard(d.lock);
      return static_cast<LRESULT>(w->text.size());
    }
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SETCURSOR: {
      // The parent may choose the cursor first; in the client area the class cursor of the
      // window under the pointer (wParam) is used, whichever window's default handling runs.
      HWND parent = GetAncestor(hwnd, GA_PARENT);
      // Since a parent's default handling asks its own parent first, the outermost one that gets
      // the message decides before the inner ones. A nonzero answer means that the cursor is set
      // and must be left alone.
      if (parent && SendMessageW(parent, WM_SETCURSOR, wParam, lParam)) return TRUE;
      // The low word is a hit-test code, and some of these are negative, hence the SHORT.
      if (static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lParam))) == HTCLIENT) {
        auto w = d.Find(reinterpret_cast<HWND>(wParam));
        if (!w) w = d.Find(hwnd);
        if (w && w->cls->wc.hCursor) {
          SetCursor(w->cls->wc.hCursor);
          return TRUE;
        }
      }
      return FALSE;
    }
    case WM_MOUSEWHEEL: {
      HWND parent = GetAncestor(hwnd, GA_PARENT);
      // The wheel message carries screen coordinates, so lParam stays valid for the parent and
      // needs no conversion.
      return parent ? SendMessageW(parent, msg, wParam, lParam) : 0;
    }
    case WM_NCLBUTTONDOWN:
      // A press on the title bar goes through WM_SYSCOMMAND rather than straight to the move loop,
      // so the window's own procedure can refuse or replace the move. lParam goes along, as the
      // loop needs the starting point.
      if (wParam == static_cast<WPARAM>(HTCAPTION))
        SendMessageW(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, lParam);
      else if (wParam == static_cast<WPARAM>(HTVSCROLL) || wParam == static_cast<WPARAM>(HTHSCROLL))
        ScrollBarPress(hwnd, static_cast<LRESULT>(wParam), PointFromLParam(lParam));
      return 0;
    case WM_NCDESTROY: ForgetScrollBars(hwnd); return 0;
    case WM_RBUTTONUP: {
      // A right click asks for a context menu at the pointer, in screen coordinates.
      POINT p = PointFromLParam(lParam);
      ClientToScreen(hwnd, &p);
      // The WORD casts drop the upper bits but keep the sign recoverable: -10 is packed as 0xFFF6
      // and PointFromLParam reads it back as -10.
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(static_cast<WORD>(p.x), static_cast<WORD>(p.y)));
      return 0;
    }
    case WM_CONTEXTMENU: {
      // A child without its own menu lets its parent offer one.
      HWND parent = (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) ? GetAncestor(hwnd, GA_PARENT) : nullptr;
      if (parent) SendMessageW(parent, WM_CONTEXTMENU, wParam, lParam);
      return 0;
    }
    case WM_SYSCOMMAND:
      // The low four bits are not part of the command. SC_MOVE | HTCAPTION is 0xF012 and masks to
      // 0xF010; unmasked, a move begun on the title bar would match no case.
      switch (wParam & 0xFFF0) {
        case SC_MOVE: return RunMoveLoop(hwnd, PointFromLParam(lParam));
        // Sent as WM_CLOSE instead of destroying the window here, so a procedure can ask the user
        // or refuse.
        case SC_CLOSE: SendMessageW(hwnd, WM_CLOSE, 0, 0); return 0;
        case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); return 0;
        case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); return 0;
        default: return 0;
      }
    case WM_SYSKEYDOWN:
      // Bit 29 is set while Alt is held; a system key can also arrive without Alt when no window
      // has the focus. The close goes to the top-level window because the key reaches the focused
      // window, often a control inside it.
      if (wParam == VK_F4 && (lParam & (1 << 29))) {
        HWND root = GetAncestor(hwnd, GA_ROOT);
        SendMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wParam) != WA_INACTIVE) {
        HWND focus = GetFocus();
        // A focus that is already on the window or inside it stays where it is; otherwise
        // activation would take it away from the control that holds it.
        if (focus != hwnd && !IsChild(hwnd, focus)) SetFocus(hwnd);
      }
      return 0;
    case WM_NCACTIVATE: return TRUE;
    case WM_MOUSEACTIVATE: return 1;  // MA_ACTIVATE
    // WM_MOVE and WM_SIZE are derived here, so a procedure that handles this message without
    // passing it on gets neither from it. The flags say what did not change, hence the negated
    // tests.
    case WM_WINDOWPOSCHANGED: {
      auto* pos = reinterpret_cast<WINDOWPOS*>(lParam);
      auto w = d.Find(hwnd);
      if (!pos || !w) return 0;
      RECT client, rect;
      {
        std::lock_guard guard(d.lock);
        client = w->client;
        rect = w->rect;
      }
      // WM_MOVE reports the client corner, not the window's: rect.left 100 with client.left 4 is
      // sent as 104.
      if (!(pos->flags & SWP_NOMOVE))
        SendMessageW(hwnd, WM_MOVE, 0,
                     MAKELPARAM(static_cast<WORD>(rect.left + client.left), static_cast<WORD>(rect.top + client.top)));
      if (!(pos->flags & SWP_NOSIZE))
        SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
                     MAKELPARAM(static_cast<WORD>(client.right - client.left),
                                static_cast<WORD>(client.bottom - client.top)));
      return 0;
    }
    case WM_SETREDRAW: {
      // Drawing off clears the visible bit without hiding, as the original platform does.
      auto w = d.Find(hwnd);
      if (!w) return 0;
      std::lock_guard guard(d.lock);
      if (wParam)
        w->style |= WS_VISIBLE;
      else
        w->style &= ~WS_VISIBLE;
      ++d.paintChanges;  // what was invalidated meanwhile is to be painted now
      return 0;
    }
    case WM_PAINT: DefaultPaint(hwnd); return 0;
    case WM_ERASEBKGND: return DefaultErase(hwnd, reinterpret_cast<HDC>(wParam));
    case WM_NCPAINT: DefaultNcPaint(hwnd); return 0;
    case WM_GETICON: {
      auto w = d.Find(hwnd);
      if (!w) return 0;
      std::lock_guard guard(d.lock);
      return reinterpret_cast<LRESULT>(wParam ? w->iconBig : w->iconSmall);
    }
    case WM_SETICON: {
      auto w = d.Find(hwnd);
      if (!w) return 0;
      std::lock_guard guard(d.lock);
      // The previous handle goes back to the sender and is not destroyed here, so whoever set the
      // icon stays responsible for both.
      HICON& slot = wParam ? w->iconBig : w->iconSmall;
      HICON old = slot;
      slot = reinterpret_cast<HICON>(lParam);
      return reinterpret_cast<LRESULT>(old);
    }
    case WM_PRINT:
      if (lParam & 0x00000004 /* PRF_CLIENT */) SendMessageW(hwnd, WM_PRINTCLIENT, wParam, lParam);
      return 0;
    case WM_QUERYENDSESSION: return TRUE;
    default: return 0;
  }
}
