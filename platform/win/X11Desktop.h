#pragma once
// What the SDL2 back end asks of an X11 desktop beyond SDL2 itself: window shapes (the X shape
// extension), the window manager's states (above others, out of the task bar, modal), owners
// (transient windows and the dialog type), stacking,
// activation requests, the pointer grab that lets pop-up menus see clicks outside the program, the
// work area and a copy of the screen. Works on SDL2's own display connection, on the UI thread.
#include <optional>
#include <vector>

#include "platform/base/WinTypes.h"

// Xlib's types, declared here so that this header stays free of Xlib's macros.
struct _XDisplay;
union _XEvent;

namespace platform::win::x11 {

using XWindow = unsigned long;  // XID
using XAtom = unsigned long;
using XTime = unsigned long;

class X11Desktop {
 public:
  explicit X11Desktop(_XDisplay* display);

  _XDisplay* display() const { return display_; }
  XWindow Root() const { return root_; }
  // True when a window manager announces itself (_NET_SUPPORTING_WM_CHECK).
  bool HasWindowManager() const;
  // True when a compositing manager owns the screen's _NET_WM_CM_Sn selection: only then does the
  // desktop blend a window's opacity over what lies below it.
  bool HasCompositor() const;

  // The bounding shape in window coordinates; nullopt restores the plain rectangle.
  void SetShape(XWindow w, const std::optional<std::vector<RECT>>& rects);
  // Lets the pointer pass through (tool tips must never take the pointer from the window below).
  void SetInputTransparent(XWindow w);
  // Adds or removes _NET_WM_STATE_SKIP_TASKBAR and _NET_WM_STATE_SKIP_PAGER.
  void SetSkipTaskbar(XWindow w, bool skip);
  // Adds or removes _NET_WM_STATE_MODAL (the window's owner takes no input while it shows).
  void SetModal(XWindow w, bool modal);
  // Names w's owner (WM_TRANSIENT_FOR; 0 removes it): the window manager keeps w above it.
  void SetTransientFor(XWindow w, XWindow owner);
  // Marks a window not mapped yet as a dialog (_NET_WM_WINDOW_TYPE_DIALOG).
  void SetDialogType(XWindow w);
  // Tells the window manager never to give w the keyboard (the input hint off, no WM_TAKE_FOCUS).
  void SetTakesNoFocus(XWindow w);
  // Puts each window directly below the one before it (front first); the first is raised when
  // raiseFirst is set.
  void Restack(const std::vector<XWindow>& frontToBack, bool raiseFirst);
  // Asks the window manager to activate w (without one: gives it the input focus).
  void RequestActivate(XWindow w, XTime userTime);
  // Grabs the pointer: every motion and press goes to GrabWindow() (a window of ours that SDL2
  // does not know, so that it cannot end the grab), in screen coordinates. False when the server
  // refused. With keyboard the keys go to GrabWindow() as well: a menu opened while no window of
  // the program has the focus (from the tray) takes its keys so. Ungrab gives both back.
  bool GrabPointer(bool keyboard);
  void UngrabPointer();
  XWindow GrabWindow() const { return grabWindow_; }
  // The virtual key of a key press or release that came to GrabWindow() (the keys a menu uses:
  // Escape, Return, the arrows, Tab, Home and End); 0 for any other event.
  UINT GrabbedKey(const _XEvent& e, bool* down) const;
  // Selects property and structure events on the root window, keeping whatever else the
  // connection selected there (the tray manager announces itself to the root's structure).
  void WatchRoot();
  XAtom Intern(const char* name) const;
  // Sends a client message of type about window `about` (format 32) to window `to`; to the root
  // window it goes to the window manager.
  void SendClientMessage(XWindow to, XWindow about, XAtom type, long l0, long l1, long l2 = 0, long l3 = 0);
  // True for a root property change that moves the work area.
  bool IsWorkAreaChange(const _XEvent& e) const;

 private:
  void ChangeState(XWindow w, XAtom a, XAtom b, bool on);

  _XDisplay* display_;
  XWindow root_;
  int screen_;
  XAtom netWmState_, skipTaskbar_, skipPager_, modal_, activeWindow_, supportingCheck_, workArea_, compositorSelection_;
  bool hasShape_ = false;
  XWindow grabWindow_ = 0;
};

}  // namespace platform::win::x11
