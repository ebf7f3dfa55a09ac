#include "platform/win/X11Clipboard.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/base/CodePage.h"

namespace platform::win::x11 {

X11Clipboard::X11Clipboard(X11Desktop& x, const char* selection) : x_(x) {
  window_ = XCreateSimpleWindow(x.display(), x.Root(), -10, -10, 1, 1, 0, 0, 0);
  selection_ = x.Intern(selection);
  targets_ = x.Intern("TARGETS");
  utf8_ = x.Intern("UTF8_STRING");
  text_ = x.Intern("TEXT");
}

X11Clipboard::~X11Clipboard() { XDestroyWindow(x_.display(), window_); }

bool X11Clipboard::Own(const std::string& utf8) {
  text_utf8_ = utf8;
  XSetSelectionOwner(x_.display(), selection_, window_, CurrentTime);
  owned_ = XGetSelectionOwner(x_.display(), selection_) == window_;
  return owned_;
}

std::optional<std::string> X11Clipboard::OwnText() const {
  if (!owned_) return std::nullopt;
  return text_utf8_;
}

bool X11Clipboard::HandleEvent(const XEvent& e) {
  if (e.type == SelectionClear && e.xselectionclear.window == window_) {
    owned_ = false;  // another program took the selection
    return true;
  }
  if (e.type != SelectionRequest || e.xselectionrequest.owner != window_) return false;
  const XSelectionRequestEvent& req = e.xselectionrequest;
  XEvent reply{};
  reply.xselection.type = SelectionNotify;
  reply.xselection.requestor = req.requestor;
  reply.xselection.selection = req.selection;
  reply.xselection.target = req.target;
  reply.xselection.time = req.time;
  // Old clients name no property: the target's name serves.
  const Atom property = req.property != None ? req.property : req.target;
  Display* d = x_.display();
  if (owned_ && req.target == targets_) {
    const Atom list[] = {targets_, utf8_, text_, XA_STRING};
    XChangeProperty(d, req.requestor, property, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(list), 4);
    reply.xselection.property = property;
  } else if (owned_ && (req.target == utf8_ || req.target == text_)) {
    XChangeProperty(d, req.requestor, property, utf8_, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(text_utf8_.data()), static_cast<int>(text_utf8_.size()));
    reply.xselection.property = property;
  } else if (owned_ && req.target == XA_STRING) {
    // Latin-1: what it cannot hold becomes "?".
    std::string latin;
    for (wchar_t c : platform::Utf8ToWide(text_utf8_)) latin += c < 0x100 ? static_cast<char>(c) : '?';
    XChangeProperty(d, req.requestor, property, XA_STRING, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(latin.data()), static_cast<int>(latin.size()));
    reply.xselection.property = property;
  } else {
    reply.xselection.property = None;
  }
  XSendEvent(d, req.requestor, False, NoEventMask, &reply);
  XFlush(d);
  return true;
}

}  // namespace platform::win::x11
