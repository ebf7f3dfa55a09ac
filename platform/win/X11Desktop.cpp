#include "platform/win/X11Desktop.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <X11/keysym.h>

#include <string>

#include "platform/win/WinKeys.h"

namespace platform::win::x11 {
namespace {

constexpr long kStateRemove = 0, kStateAdd = 1;
constexpr long kSourceApplication = 1;

// A window's property as a list of 32-bit values (longs on the client side).
std::vector<long> CardinalList(_XDisplay* d, XWindow w, Atom prop, Atom type, long max) {
  Atom actual;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<long> out;
  if (XGetWindowProperty(d, w, prop, 0, max, False, type, &actual, &format, &count, &after, &data) == Success &&
      data && format == 32) {
    const long* values = reinterpret_cast<const long*>(data);
    out.assign(values, values + count);
  }
  if (data) XFree(data);
  return out;
}

bool IsMapped(_XDisplay* d, XWindow w) {
  XWindowAttributes a;
  return XGetWindowAttributes(d, w, &a) && a.map_state != IsUnmapped;
}

}  // namespace

X11Desktop::X11Desktop(_XDisplay* display)
    : display_(display), root_(DefaultRootWindow(display)), screen_(DefaultScreen(display)) {
  netWmState_ = Intern("_NET_WM_STATE");
  skipTaskbar_ = Intern("_NET_WM_STATE_SKIP_TASKBAR");
  skipPager_ = Intern("_NET_WM_STATE_SKIP_PAGER");
  modal_ = Intern("_NET_WM_STATE_MODAL");
  activeWindow_ = Intern("_NET_ACTIVE_WINDOW");
  supportingCheck_ = Intern("_NET_SUPPORTING_WM_CHECK");
  workArea_ = Intern("_NET_WORKAREA");
  compositorSelection_ = Intern(("_NET_WM_CM_S" + std::to_string(screen_)).c_str());
  int event, error;
  hasShape_ = XShapeQueryExtension(display_, &event, &error) != 0;
}

XAtom X11Desktop::Intern(const char* name) const { return XInternAtom(display_, name, False); }

bool X11Desktop::HasWindowManager() const {
  const auto check = CardinalList(display_, root_, supportingCheck_, XA_WINDOW, 1);
  if (check.empty()) return false;
  // The check window must exist and name itself: a stale property from a window manager that
  // has gone names a window that is gone too.
  const auto self = CardinalList(display_, static_cast<XWindow>(check[0]), supportingCheck_, XA_WINDOW, 1);
  return !self.empty() && self[0] == check[0];
}

bool X11Desktop::HasCompositor() const { return XGetSelectionOwner(display_, compositorSelection_) != None; }

void X11Desktop::SetShape(XWindow w, const std::optional<std::vector<RECT>>& rects) {
  if (!hasShape_) return;
  if (!rects) {
    XShapeCombineMask(display_, w, ShapeBounding, 0, 0, None, ShapeSet);
    return;
  }
  std::vector<XRectangle> xr;
  xr.reserve(rects->size());
  for (const RECT& r : *rects)
    xr.push_back(XRectangle{static_cast<short>(r.left), static_cast<short>(r.top),
                            static_cast<unsigned short>(r.right - r.left), static_cast<unsigned short>(r.bottom - r.top)});
  XShapeCombineRectangles(display_, w, ShapeBounding, 0, 0, xr.data(), static_cast<int>(xr.size()), ShapeSet,
                          Unsorted);
}

void X11Desktop::SetInputTransparent(XWindow w) {
  if (hasShape_) XShapeCombineRectangles(display_, w, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
}

void X11Desktop::ChangeState(XWindow w, Atom a, Atom b, bool on) {
  if (IsMapped(display_, w)) {
    // A mapped window's state belongs to the window manager: ask it.
    SendClientMessage(root_, w, netWmState_, on ? kStateAdd : kStateRemove, static_cast<long>(a), static_cast<long>(b),
                      kSourceApplication);
    return;
  }
  auto atoms = CardinalList(display_, w, netWmState_, XA_ATOM, 64);
  std::vector<long> kept;
  for (long x : atoms)
    if (static_cast<Atom>(x) != a && static_cast<Atom>(x) != b) kept.push_back(x);
  if (on) {
    kept.push_back(static_cast<long>(a));
    if (b) kept.push_back(static_cast<long>(b));
  }
  XChangeProperty(display_, w, netWmState_, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(kept.data()), static_cast<int>(kept.size()));
}

void X11Desktop::SetSkipTaskbar(XWindow w, bool skip) { ChangeState(w, skipTaskbar_, skipPager_, skip); }

void X11Desktop::SetModal(XWindow w, bool modal) { ChangeState(w, modal_, 0, modal); }

void X11Desktop::SetTransientFor(XWindow w, XWindow owner) {
  if (owner)
    XSetTransientForHint(display_, w, owner);
  else
    XDeleteProperty(display_, w, XA_WM_TRANSIENT_FOR);
}

void X11Desktop::SetDialogType(XWindow w) {
  const long type = static_cast<long>(Intern("_NET_WM_WINDOW_TYPE_DIALOG"));
  XChangeProperty(display_, w, Intern("_NET_WM_WINDOW_TYPE"), XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
}

void X11Desktop::SetTakesNoFocus(XWindow w) {
  XWMHints* hints = XGetWMHints(display_, w);
  XWMHints fresh{};
  XWMHints* h = hints ? hints : &fresh;
  h->flags |= InputHint;
  h->input = False;
  XSetWMHints(display_, w, h);
  if (hints) XFree(hints);
  // Without the input hint a window that lists WM_TAKE_FOCUS is still offered the focus.
  Atom* protocols = nullptr;
  int count = 0;
  if (!XGetWMProtocols(display_, w, &protocols, &count)) return;
  const Atom takeFocus = Intern("WM_TAKE_FOCUS");
  std::vector<Atom> kept;
  for (int i = 0; i < count; ++i)
    if (protocols[i] != takeFocus) kept.push_back(protocols[i]);
  XFree(protocols);
  if (static_cast<int>(kept.size()) != count) XSetWMProtocols(display_, w, kept.data(), static_cast<int>(kept.size()));
}

void X11Desktop::Restack(const std::vector<XWindow>& frontToBack, bool raiseFirst) {
  if (frontToBack.empty()) return;
  if (raiseFirst) {
    XWindowChanges c{};
    c.stack_mode = Above;
    XReconfigureWMWindow(display_, frontToBack[0], screen_, CWStackMode, &c);
  }
  for (std::size_t i = 1; i < frontToBack.size(); ++i) {
    XWindowChanges c{};
    c.sibling = frontToBack[i - 1];
    c.stack_mode = Below;
    XReconfigureWMWindow(display_, frontToBack[i], screen_, CWSibling | CWStackMode, &c);
  }
}

void X11Desktop::RequestActivate(XWindow w, XTime userTime) {
  if (!HasWindowManager()) {
    XSetInputFocus(display_, w, RevertToParent, CurrentTime);
    return;
  }
  SendClientMessage(root_, w, activeWindow_, kSourceApplication, static_cast<long>(userTime));
}

void X11Desktop::SendClientMessage(XWindow to, XWindow about, XAtom type, long l0, long l1, long l2, long l3) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = about;
  e.xclient.message_type = type;
  e.xclient.format = 32;
  e.xclient.data.l[0] = l0;
  e.xclient.data.l[1] = l1;
  e.xclient.data.l[2] = l2;
  e.xclient.data.l[3] = l3;
  const long mask = to == root_ ? SubstructureNotifyMask | SubstructureRedirectMask : NoEventMask;
  XSendEvent(display_, to, False, mask, &e);
}

bool X11Desktop::GrabPointer(bool keyboard) {
  if (!grabWindow_) {
    XSetWindowAttributes a{};
    a.override_redirect = True;
    grabWindow_ = XCreateWindow(display_, root_, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect, &a);
    XMapWindow(display_, grabWindow_);
  }
  const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
  const bool pointer = XGrabPointer(display_, grabWindow_, False, mask, GrabModeAsync, GrabModeAsync, None, None,
                                    CurrentTime) == GrabSuccess;
  if (pointer && keyboard) XGrabKeyboard(display_, grabWindow_, False, GrabModeAsync, GrabModeAsync, CurrentTime);
  return pointer;
}

UINT X11Desktop::GrabbedKey(const XEvent& e, bool* down) const {
  if ((e.type != KeyPress && e.type != KeyRelease) || !grabWindow_ || e.xkey.window != grabWindow_) return 0;
  *down = e.type == KeyPress;
  XKeyEvent key = e.xkey;
  switch (XLookupKeysym(&key, 0)) {
    case XK_Escape: return VK_ESCAPE;
    case XK_Return:
    case XK_KP_Enter: return VK_RETURN;
    case XK_Up: return VK_UP;
    case XK_Down: return VK_DOWN;
    case XK_Left: return VK_LEFT;
    case XK_Right: return VK_RIGHT;
    case XK_Tab: return VK_TAB;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    default: return 0;
  }
}

void X11Desktop::UngrabPointer() {
  XUngrabKeyboard(display_, CurrentTime);
  XUngrabPointer(display_, CurrentTime);
}

bool X11Desktop::IsWorkAreaChange(const XEvent& e) const {
  return e.type == PropertyNotify && e.xproperty.window == root_ && e.xproperty.atom == workArea_;
}

void X11Desktop::WatchRoot() {
  XWindowAttributes a;
  long mask = PropertyChangeMask | StructureNotifyMask;
  if (XGetWindowAttributes(display_, root_, &a)) mask |= a.your_event_mask;
  XSelectInput(display_, root_, mask);
}

}  // namespace platform::win::x11
