/*
 * Watches and drives the X display over a connection of its own, so a test compares the program's
 * belief with what the server holds. Lookups walk the window tree from the root and return ids
 * that the other queries take; input is injected through the XTEST extension. After sending input
 * the calls wait with XSync, which means that the server has processed it, not that the program
 * has: callers still have to serve messages and poll. Windows may vanish between two requests, so
 * failures come back as 0, an empty result or false.
 */
#include "OutsideView.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

// Xlib names a map state as the view names its question.
constexpr int kViewable = IsViewable;
#undef IsViewable
#undef InputFocus

#include <algorithm>

#include "platform/gdi/Surface.h"

namespace desktoptest {
namespace {

// Xlib hands out format 32 items as longs, which take 8 bytes each on 64-bit Linux, hence the cast
// to unsigned long and not to a 32-bit type. A property that is absent or of another type gives an
// empty vector.
std::vector<unsigned long> Longs(Display* d, Window w, const char* prop, Atom type) {
  Atom actual;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::vector<unsigned long> out;
  if (XGetWindowProperty(d, w, XInternAtom(d, prop, False), 0, 4096, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data && format == 32) {
    const auto* v = reinterpret_cast<const unsigned long*>(data);
    out.assign(v, v + count);
  }
  if (data) XFree(data);
  return out;
}

// Accepts any property type, because names are stored both as STRING and as UTF8_STRING. The
// length is asked for in 32-bit units, so 1024 means that text is cut after 4096 bytes.
std::string Utf8Property(Display* d, Window w, const char* prop) {
  Atom actual;
  int format;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  std::string out;
  if (XGetWindowProperty(d, w, XInternAtom(d, prop, False), 0, 1024, False, AnyPropertyType, &actual, &format, &count,
                         &after, &data) == Success &&
      data && format == 8)
    out.assign(reinterpret_cast<const char*>(data), count);
  if (data) XFree(data);
  return out;
}

// Depth first, with a window tested before its children, and the first match ends the walk. A
// matcher that always answers false therefore visits the whole tree. The result is 0 when nothing
// matches; a window that is gone by the time it is queried counts as having no match.
template <typename Match>
Window Search(Display* d, Window w, const Match& match) {
  if (match(w)) return w;
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(d, w, &root, &parent, &children, &n)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < n && !found; ++i) found = Search(d, children[i], match);
  if (children) XFree(children);
  return found;
}

int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

}  // namespace

// A null name makes Xlib take the display from the DISPLAY variable. The error handler belongs to
// the whole process, not to this connection; Xlib's default one would end the program at the first
// error, such as a query on a window that has just been destroyed.
OutsideView::OutsideView() : display_(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreErrors); }

OutsideView::~OutsideView() {
  if (display_) XCloseDisplay(display_);
}

void OutsideView::Sync() const { XSync(display_, False); }

unsigned long OutsideView::Root() const { return DefaultRootWindow(display_); }

// Reads both names because a client may set only the older WM_NAME, as CreateOtherWindow does.
// When nested windows carry the same name, the outer one is returned.
unsigned long OutsideView::FindByName(const std::string& name) const {
  return Search(display_, Root(), [&](Window w) {
    return Utf8Property(display_, w, "_NET_WM_NAME") == name || Utf8Property(display_, w, "WM_NAME") == name;
  });
}

// Compares the class part of WM_CLASS, not the instance part. Both strings are allocated by Xlib
// and have to be freed whether or not they match.
unsigned long OutsideView::FindByClass(const std::string& resClass) const {
  return Search(display_, Root(), [&](Window w) {
    XClassHint hint{};
    if (!XGetClassHint(display_, w, &hint)) return false;
    const bool match = hint.res_class && resClass == hint.res_class;
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return match;
  });
}

std::vector<unsigned long> OutsideView::FindAllByClass(const std::string& resClass) const {
  std::vector<unsigned long> found;
  Search(display_, Root(), [&](Window w) {
    XClassHint hint{};
    if (!XGetClassHint(display_, w, &hint)) return false;
    if (hint.res_class && resClass == hint.res_class) found.push_back(w);
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return false;  // go on through the whole tree
  });
  return found;
}

std::string OutsideView::NameOf(unsigned long w) const { return Utf8Property(display_, w, "_NET_WM_NAME"); }

// Accepts 0, so the result of a failed lookup can be passed straight in. Viewable means that the
// window and all its ancestors are mapped; other windows may still cover it.
bool OutsideView::IsViewable(unsigned long w) const {
  XWindowAttributes a;
  return w && XGetWindowAttributes(display_, w, &a) && a.map_state == kViewable;
}

// Under a window manager that reparents, this is usually a frame and not the root. The root itself
// has no parent and gives 0.
unsigned long OutsideView::ParentOf(unsigned long w) const {
  Window root, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(display_, w, &root, &parent, &children, &n)) return 0;
  if (children) XFree(children);
  return parent;
}

RECT OutsideView::ScreenRect(unsigned long w) const {
  XWindowAttributes a;
  if (!XGetWindowAttributes(display_, w, &a)) return RECT{};
  int x = 0, y = 0;
  Window child;
  // The position in the attributes is relative to the parent, which may be a frame, so the origin
  // is translated to the root: a window at (4, 20) inside a frame at (100, 100) starts at (104,
  // 120).
  XTranslateCoordinates(display_, w, Root(), 0, 0, &x, &y, &child);
  return RECT{x, y, x + a.width, y + a.height};
}

unsigned long OutsideView::WindowAt(int x, int y) const {
  Window inner = 0, child = 0;
  int cx = 0, cy = 0;
  // Each round asks which child of w contains the point and goes down into it, until no child
  // does. The result is the innermost window, or 0 where only the root lies under the point.
  for (Window w = Root(); XTranslateCoordinates(display_, Root(), w, x, y, &cx, &cy, &child) && child; w = child)
    inner = child;
  return inner;
}

std::vector<unsigned long> OutsideView::ClientStacking() const {
  return Longs(display_, Root(), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

// Only children of the root can be compared with each other, so the climb first finds the ancestor
// directly below it, such as the frame. XQueryTree lists children from bottom to top, so a higher
// index is nearer the front. The answer is -1 for the root itself or when the query fails.
int OutsideView::RootStackIndex(unsigned long w) const {
  const unsigned long root = Root();
  unsigned long top = w;
  for (unsigned long p = ParentOf(top); p && p != root; p = ParentOf(top)) top = p;
  Window r, parent, *children = nullptr;
  unsigned n = 0;
  if (!XQueryTree(display_, root, &r, &parent, &children, &n)) return -1;
  int index = -1;
  for (unsigned i = 0; i < n; ++i)
    if (children[i] == top) index = static_cast<int>(i);
  if (children) XFree(children);
  return index;
}

unsigned long OutsideView::TransientFor(unsigned long w) const {
  Window owner = 0;
  return XGetTransientForHint(display_, w, &owner) ? owner : 0;
}

std::vector<std::string> OutsideView::WindowTypes(unsigned long w) const {
  std::vector<std::string> out;
  for (unsigned long a : Longs(display_, w, "_NET_WM_WINDOW_TYPE", XA_ATOM)) {
    char* name = XGetAtomName(display_, a);
    if (name) {
      out.emplace_back(name);
      XFree(name);
    }
  }
  return out;
}

std::vector<std::string> OutsideView::States(unsigned long w) const {
  std::vector<std::string> out;
  for (unsigned long a : Longs(display_, w, "_NET_WM_STATE", XA_ATOM)) {
    char* name = XGetAtomName(display_, a);
    if (name) {
      out.emplace_back(name);
      XFree(name);
    }
  }
  return out;
}

// The state is the full atom name, such as "_NET_WM_STATE_ABOVE".
bool OutsideView::HasState(unsigned long w, const std::string& state) const {
  const auto s = States(w);
  return std::find(s.begin(), s.end(), state) != s.end();
}

// The rectangles are relative to the window's own origin and together make up its outline. Right
// and bottom are exclusive: x 10 with width 30 gives right 40.
std::vector<RECT> OutsideView::ShapeRects(unsigned long w) const {
  int count = 0, ordering = 0;
  XRectangle* rects = XShapeGetRectangles(display_, w, ShapeBounding, &count, &ordering);
  std::vector<RECT> out;
  for (int i = 0; i < count; ++i)
    out.push_back(RECT{rects[i].x, rects[i].y, rects[i].x + rects[i].width, rects[i].y + rects[i].height});
  if (rects) XFree(rects);
  return out;
}

std::optional<RECT> OutsideView::WorkArea() const {
  const auto v = Longs(display_, Root(), "_NET_WORKAREA", XA_CARDINAL);
  // The property holds x, y, width and height for each virtual desktop in turn, and the first four
  // belong to the first desktop. Values 0, 24, 1280, 776 become the rectangle 0, 24, 1280, 800.
  // Without a window manager that sets it there is no answer.
  if (v.size() < 4) return std::nullopt;
  return RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
              static_cast<LONG>(v[1] + v[3])};
}

// The result need not be a window: X also reports 0 for no focus and 1 for focus that follows the
// pointer.
unsigned long OutsideView::InputFocus() const {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

std::vector<unsigned long> OutsideView::CursorPicture() const {
  XFixesCursorImage* image = XFixesGetCursorImage(display_);
  if (!image) return {};
  // Width, height and hot spot come first, then one value per pixel. The pointer's position is
  // left out, so the same cursor compares equal wherever it stands.
  std::vector<unsigned long> out{image->width, image->height, image->xhot, image->yhot};
  out.insert(out.end(), image->pixels, image->pixels + image->width * image->height);
  XFree(image);
  return out;
}

void OutsideView::MovePointer(int x, int y) {
  XTestFakeMotionEvent(display_, DefaultScreen(display_), x, y, CurrentTime);
  XSync(display_, False);
}

void OutsideView::Click(int x, int y, unsigned button) {
  MovePointer(x, y);
  XTestFakeButtonEvent(display_, button, True, CurrentTime);
  XTestFakeButtonEvent(display_, button, False, CurrentTime);
  XSync(display_, False);
}

// Half a click, for drags and held buttons: the button stays down until a call with false.
void OutsideView::Button(bool down, unsigned button) {
  XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
  XSync(display_, False);
}

void OutsideView::TypeCharacter(wchar_t c) {
  int minCode = 0, maxCode = 0;
  XDisplayKeycodes(display_, &minCode, &maxCode);
  // The highest key code is unused on a virtual keyboard.
  const KeyCode spare = static_cast<KeyCode>(maxCode - 1);
  // Latin-1 characters are their own keysyms, others are the code point plus 0x1000000: U+00E9
  // stays 0xE9, while U+20AC becomes 0x10020AC.
  KeySym sym = static_cast<KeySym>(c) < 0x100 ? static_cast<KeySym>(c) : 0x1000000 + static_cast<KeySym>(c);
  // The same symbol without and with Shift, so the state of Shift does not change what is typed.
  KeySym syms[2] = {sym, sym};
  XChangeKeyboardMapping(display_, spare, 2, syms, 1);
  XSync(display_, False);
  usleep(50000);  // clients refresh their key map on the mapping notice
  XTestFakeKeyEvent(display_, spare, True, CurrentTime);
  XTestFakeKeyEvent(display_, spare, False, CurrentTime);
  XSync(display_, False);
}

void OutsideView::TypeKeysyms(const std::vector<std::string>& keysymNames) {
  int minCode = 0, maxCode = 0;
  XDisplayKeycodes(display_, &minCode, &maxCode);
  // The highest key codes are unused on a virtual keyboard; a key's mapping is read when the
  // program takes its press, so each keysym keeps a key of its own until all are typed.
  const int count = static_cast<int>(keysymNames.size());
  // The bound keeps the first key code from falling below the lowest valid one. With codes 8 to
  // 255 and three keysyms, the keys used are 252, 253 and 254.
  if (count == 0 || count > maxCode - minCode) return;
  const KeyCode first = static_cast<KeyCode>(maxCode - count);
  std::vector<KeySym> syms;
  // Two entries per key, matching the 2 passed to XChangeKeyboardMapping. A name Xlib does not
  // know becomes NoSymbol, but still takes up a key.
  for (const std::string& name : keysymNames) syms.insert(syms.end(), 2, XStringToKeysym(name.c_str()));
  XChangeKeyboardMapping(display_, first, 2, syms.data(), count);
  XSync(display_, False);
  usleep(50000);  // clients refresh their key map on the mapping notice
  for (int i = 0; i < count; ++i) {
    XTestFakeKeyEvent(display_, static_cast<KeyCode>(first + i), True, CurrentTime);
    XTestFakeKeyEvent(display_, static_cast<KeyCode>(first + i), False, CurrentTime);
  }
  XSync(display_, False);
}

// Uses the keyboard map as it stands and does nothing when no key carries the symbol. Shift is not
// pressed, so a symbol that sits only on a key's shifted level comes out as the unshifted one.
void OutsideView::PressKey(const char* keysymName) {
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
  if (code == 0) return;
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  XSync(display_, False);
}

void OutsideView::RequestActivation(unsigned long w) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = w;
  e.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = 2;  // from a pager, as a taskbar asks
  e.xclient.data.l[1] = CurrentTime;
  // The event goes to the root with the substructure masks because that is where a window manager
  // listens for such requests. It is only a request, so the caller has to wait for the effect.
  XSendEvent(display_, Root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
  XSync(display_, False);
}

void OutsideView::PressChord(const char* modifierName, const char* keysymName) {
  const KeyCode modifier = XKeysymToKeycode(display_, XStringToKeysym(modifierName));
  const KeyCode code = XKeysymToKeycode(display_, XStringToKeysym(keysymName));
  if (modifier == 0 || code == 0) return;
  XTestFakeKeyEvent(display_, modifier, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, True, CurrentTime);
  XTestFakeKeyEvent(display_, code, False, CurrentTime);
  // The modifier is released last, so the key arrives while it is held and later input is not
  // modified.
  XTestFakeKeyEvent(display_, modifier, False, CurrentTime);
  XSync(display_, False);
}

// The window belongs to this view's connection, so the window manager sees another client than the
// program. It disappears when the view is destroyed, because closing the connection frees its
// resources.
unsigned long OutsideView::CreateOtherWindow(const std::string& name, RECT rect) {
  XSetWindowAttributes a{};
  a.background_pixel = 0x2060A0;
  Window w = XCreateWindow(display_, Root(), rect.left, rect.top, static_cast<unsigned>(rect.right - rect.left),
                           static_cast<unsigned>(rect.bottom - rect.top), 0, CopyFromParent, InputOutput, CopyFromParent,
                           CWBackPixel, &a);
  XStoreName(display_, w, name.c_str());
  XSizeHints hints{};
  // Marks the place and size as the user's choice, which window managers normally respect. Tests
  // click at fixed screen positions and rely on that.
  hints.flags = USPosition | USSize;
  hints.x = rect.left;
  hints.y = rect.top;
  XSetWMNormalHints(display_, w, &hints);
  XMapWindow(display_, w);
  XSync(display_, False);
  return w;
}

// Gives 0xRRGGBB, so RGB(200, 40, 40) reads as 0xC82828. The failure value 0xFFFFFFFF cannot be
// mistaken for a colour, because real pixels have their top byte cleared.
std::uint32_t OutsideView::ScreenPixel(int x, int y) const {
  XImage* image = XGetImage(display_, Root(), x, y, 1, 1, AllPlanes, ZPixmap);
  if (!image) return 0xFFFFFFFF;
  const std::uint32_t px = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
  XDestroyImage(image);
  return px;
}

bool OutsideView::SaveScreen(const std::filesystem::path& file) const {
  const int w = DisplayWidth(display_, DefaultScreen(display_)), h = DisplayHeight(display_, DefaultScreen(display_));
  return SaveScreenRect(file, RECT{0, 0, w, h});
}

// Row by row from the top, pixel (x, y) at index y * w + x. The result is empty for an empty
// rectangle and when the server refuses the read, as it does for one that reaches off the screen.
std::vector<std::uint32_t> OutsideView::ScreenPixels(RECT r) const {
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (w <= 0 || h <= 0) return {};
  XImage* image = XGetImage(display_, Root(), r.left, r.top, static_cast<unsigned>(w), static_cast<unsigned>(h),
                            AllPlanes, ZPixmap);
  if (!image) return {};
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)] =
          static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFF;
  XDestroyImage(image);
  return pixels;
}

bool OutsideView::SaveScreenRect(const std::filesystem::path& file, RECT r) const {
  const std::vector<std::uint32_t> pixels = ScreenPixels(r);
  if (pixels.empty()) return false;
  const int w = r.right - r.left, h = r.bottom - r.top;
  auto s = platform::gdi::Surface::Create(w, h, platform::gdi::PixelLayout::Rgb);
  s->BeginAccess();
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      s->Row(y)[x] = pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)];
  s->EndAccess();
  // The folder may not exist yet when the first picture of a run is saved.
  std::filesystem::create_directories(file.parent_path());
  return s->WritePng(file);
}

// When the program under test owns the clipboard on this same thread, it can answer only while
// serve() runs its message loop. No value means a timeout or a refusal; an empty string means that
// the owner delivered empty text.
std::optional<std::string> OutsideView::PasteText(const std::function<void()>& serve, int timeoutMs) {
  Window requestor = XCreateSimpleWindow(display_, Root(), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
  const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
  const Atom into = XInternAtom(display_, "ALMANAC_PASTE", False);
  // The owner writes the text into the named property of the requestor window and then sends
  // SelectionNotify, so the property is read only after that event.
  XConvertSelection(display_, clipboard, utf8, into, requestor, CurrentTime);
  XSync(display_, False);
  std::optional<std::string> text;
  for (int waited = 0; waited < timeoutMs; waited += 5) {
    serve();
    XEvent e;
    if (XCheckTypedWindowEvent(display_, requestor, SelectionNotify, &e)) {
      // A property of None is the owner's way of saying it cannot deliver this type.
      if (e.xselection.property != None) text = Utf8Property(display_, requestor, "ALMANAC_PASTE");
      break;
    }
    usleep(5000);
  }
  XDestroyWindow(display_, requestor);
  return text;
}

// Blocks while it answers requests and does not serve the program's messages, so whatever pastes
// has to run on another thread or in another process. The text is on offer only during the call,
// as destroying the owner window gives up the selection.
void OutsideView::OwnClipboard(const std::string& utf8, int timeoutMs) {
  Window owner = XCreateSimpleWindow(display_, Root(), 0, 0, 1, 1, 0, 0, 0);
  const Atom clipboard = XInternAtom(display_, "CLIPBOARD", False);
  const Atom utf8Type = XInternAtom(display_, "UTF8_STRING", False);
  const Atom targets = XInternAtom(display_, "TARGETS", False);
  XSetSelectionOwner(display_, clipboard, owner, CurrentTime);
  XSync(display_, False);
  for (int waited = 0; waited < timeoutMs; waited += 5) {
    XEvent e;
    while (XCheckTypedWindowEvent(display_, owner, SelectionRequest, &e)) {
      const XSelectionRequestEvent& req = e.xselectionrequest;
      XEvent reply{};
      // The property field starts as None and is filled in only for the two targets handled below.
      // Any other target is thus refused, and the requestor still gets its answer and need not
      // wait for a timeout.
      reply.xselection.type = SelectionNotify;
      reply.xselection.requestor = req.requestor;
      reply.xselection.selection = req.selection;
      reply.xselection.target = req.target;
      reply.xselection.time = req.time;
      if (req.target == utf8Type) {
        XChangeProperty(display_, req.requestor, req.property, utf8Type, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
        reply.xselection.property = req.property;
      } else if (req.target == targets) {
        // Requestors commonly ask for TARGETS first to learn which types are on offer. Atoms are
        // longs, as Xlib expects for format 32 data.
        const Atom list[] = {targets, utf8Type};
        XChangeProperty(display_, req.requestor, req.property, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(list), 2);
        reply.xselection.property = req.property;
      }
      XSendEvent(display_, req.requestor, False, NoEventMask, &reply);
      XFlush(display_);
    }
    // Another client has taken the clipboard, so no more requests will come here.
    if (XCheckTypedWindowEvent(display_, owner, SelectionClear, &e)) break;
    usleep(5000);
  }
  XDestroyWindow(display_, owner);
  XSync(display_, False);
}

}  // namespace desktoptest
