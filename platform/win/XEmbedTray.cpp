/*
 * Keeps one small X window per notification-area icon and offers it to whichever client owns the
 * tray selection. Sync matches these windows to the icon list by owner and id. HandleEvent redraws
 * them, turns their button events into mouse messages for the icon's owner and notes when the
 * pointer arrived. Tick and TipDueInMs read that time to open the single tip window, which a
 * leave, a press or the removal of the icon closes. Nothing here runs a loop or a timer, so the
 * caller has to pass the events in and call Tick.
 */
#include "platform/win/XEmbedTray.h"

#include <X11/Xlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <ctime>
#include <string>

#include "platform/base/CodePage.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlatform.h"
#include "platform/win/Desktop.h"
#include "platform/win/Input.h"
#include "platform/win/X11Desktop.h"
#include "platform/win/X11Picture.h"

namespace platform::win::x11 {
namespace {

namespace gdi = platform::gdi;

constexpr long kRequestDock = 0;
constexpr long kXEmbedVersion = 0;
constexpr long kXEmbedMapped = 1;
constexpr int kIconSize = 22;             // asked for; the tray decides the final size
constexpr std::uint64_t kTipDelayMs = 500;
constexpr COLORREF kTipBack = RGB(255, 255, 225);

// The program's notification-area picture: a page of a day calendar, its red header bound with
// two rings, "日" on the page. Drawn at whatever size the tray gives.
std::shared_ptr<gdi::Surface> DrawIconPicture(int w, int h) {
  auto s = gdi::Surface::Create(w, h, gdi::PixelLayout::Rgb);
  if (!s) return nullptr;
  HDC dc = gdi::CreateSurfaceDC(s, POINT{0, 0}, nullptr);
  RECT all{0, 0, w, h};
  HBRUSH back = CreateSolidBrush(RGB(60, 60, 66));
  FillRect(dc, &all, back);
  DeleteObject(back);
  // At 22 by 22 the margin is 2, the page covers columns 2 to 19 and rows 4 to 19, and the band
  // takes its top third, rows 4 to 8. The page starts h / 10 below the margin so that the rings,
  // which start at row 2, stick out above it.
  const int m = std::max(1, w / 10);
  RECT page{m, m + h / 10, w - m, h - m};
  HBRUSH white = CreateSolidBrush(RGB(250, 248, 240));
  FillRect(dc, &page, white);
  DeleteObject(white);
  RECT band{page.left, page.top, page.right, page.top + (page.bottom - page.top) / 3};
  HBRUSH red = CreateSolidBrush(RGB(200, 30, 30));
  FillRect(dc, &band, red);
  DeleteObject(red);
  HBRUSH ring = CreateSolidBrush(RGB(40, 40, 40));
  const int rw = std::max(1, w / 11);
  for (int cx : {page.left + (page.right - page.left) / 4, page.right - (page.right - page.left) / 4}) {
    RECT r{cx - rw / 2, m, cx - rw / 2 + rw, band.bottom - 1};
    FillRect(dc, &r, ring);
  }
  DeleteObject(ring);
  // "日" on the page, drawn as its strokes (a frame with a bar across its middle) rather than as
  // text: the icon is drawn at start, and a bold CJK face opened only for it would cost the
  // program megabytes of font tables and file pages for as long as it runs.
  const int textHeight = page.bottom - band.bottom;
  // With 11 rows below the band (a 22 by 22 icon) the glyph is 10 high and 7 wide with strokes 1
  // thick, its corner at 7,10 and its middle bar in row 14. The lower bounds keep a stroke from
  // vanishing at very small sizes.
  const int glyphH = std::max(3, textHeight - 1);
  const int glyphW = std::max(3, (textHeight * 2 + 1) / 3);
  const int stroke = std::max(1, (textHeight + 2) / 8);
  const int gx = (page.left + page.right - glyphW) / 2;
  const int gy = band.bottom + (textHeight - glyphH + 1) / 2;
  const int midY = gy + (glyphH - stroke) / 2;
  HBRUSH ink = CreateSolidBrush(RGB(200, 30, 30));
  for (const RECT& r : {RECT{gx, gy, gx + glyphW, gy + stroke}, RECT{gx, gy + glyphH - stroke, gx + glyphW, gy + glyphH},
                        RECT{gx, gy, gx + stroke, gy + glyphH}, RECT{gx + glyphW - stroke, gy, gx + glyphW, gy + glyphH},
                        RECT{gx, midY, gx + glyphW, midY + stroke}})
    FillRect(dc, &r, ink);
  DeleteObject(ink);
  DeleteDC(dc);
  return s;
}

// The tip: its text in the GUI font on the tip colour, with a frame.
std::shared_ptr<gdi::Surface> DrawTipPicture(const std::wstring& tip, SIZE* size) {
  // The picture's size depends on the text, so the text is measured on a screen DC first:
  // DT_CALCRECT draws nothing and only adjusts r. DT_NOPREFIX keeps an ampersand in the tip as a
  // plain character, and both DrawTextW calls need it for the sizes to agree.
  HDC measure = CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
  HGDIOBJ font = GetStockObject(DEFAULT_GUI_FONT);
  HGDIOBJ old = SelectObject(measure, font);
  RECT r{0, 0, 400, 0};
  DrawTextW(measure, tip.c_str(), static_cast<int>(tip.size()), &r, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(measure, old);
  DeleteDC(measure);
  // Room for 4 pixels at each side and 3 above and below; the text rectangle below uses the same
  // margins, so the two change together.
  size->cx = r.right + 8;
  size->cy = r.bottom + 6;
  auto s = gdi::Surface::Create(size->cx, size->cy, gdi::PixelLayout::Rgb);
  if (!s) return nullptr;
  HDC dc = gdi::CreateSurfaceDC(s, POINT{0, 0}, nullptr);
  RECT all{0, 0, size->cx, size->cy};
  HBRUSH back = CreateSolidBrush(kTipBack);
  FillRect(dc, &all, back);
  DeleteObject(back);
  HBRUSH frame = CreateSolidBrush(RGB(118, 118, 118));
  FrameRect(dc, &all, frame);
  DeleteObject(frame);
  old = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  RECT text{4, 3, size->cx - 4, size->cy - 3};
  DrawTextW(dc, tip.c_str(), static_cast<int>(tip.size()), &text, DT_NOPREFIX);
  SelectObject(dc, old);
  DeleteDC(dc);
  return s;
}

// Monotonic, so that setting the wall clock neither hurries nor holds up a tip. 12 s and 345678901
// ns give 12345.
std::uint64_t NowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<std::uint64_t>(t.tv_sec) * 1000u + static_cast<std::uint64_t>(t.tv_nsec) / 1000000u;
}

// Sets the name twice, as _NET_WM_NAME and through XStoreName as WM_NAME, for clients that read
// only the older property. The property length is the count of UTF-8 bytes, not of characters.
void SetUtf8Name(Display* d, XWindow w, Atom netWmName, Atom utf8, const std::wstring& text) {
  const std::string u = platform::WideToUtf8(text);
  XChangeProperty(d, w, netWmName, utf8, 8, PropModeReplace, reinterpret_cast<const unsigned char*>(u.data()),
                  static_cast<int>(u.size()));
  XStoreName(d, w, u.c_str());
}

}  // namespace

// The selection is one per screen, such as _NET_SYSTEM_TRAY_S0 for screen 0. The atoms stay valid
// as long as the server runs, so they are looked up once here.
XEmbedTray::XEmbedTray(X11Desktop& x) : x_(x) {
  const std::string sel = "_NET_SYSTEM_TRAY_S" + std::to_string(DefaultScreen(x.display()));
  selection_ = x.Intern(sel.c_str());
  opcode_ = x.Intern("_NET_SYSTEM_TRAY_OPCODE");
  manager_ = x.Intern("MANAGER");
  xembedInfo_ = x.Intern("_XEMBED_INFO");
  netWmName_ = x.Intern("_NET_WM_NAME");
  utf8_ = x.Intern("UTF8_STRING");
}

// x_ is only a reference: the X11Desktop and its connection must outlive this object.
XEmbedTray::~XEmbedTray() {
  HideTip();
  for (auto& i : icons_)
    if (i->window) XDestroyWindow(x_.display(), i->window);
  XFlush(x_.display());
}

// Asks the server every time, because a tray can stop or be replaced between two calls; 0 when
// there is none.
XWindow XEmbedTray::Manager() const { return XGetSelectionOwner(x_.display(), selection_); }

// Removes first, then adds and renames. Owner and id together identify an icon; a changed tip is
// updated in place, so the window keeps its docking.
void XEmbedTray::Sync(const std::vector<TrayIconInfo>& icons) {
  Display* d = x_.display();
  // Removed icons go.
  for (auto it = icons_.begin(); it != icons_.end();) {
    const bool kept = std::any_of(icons.begin(), icons.end(),
                                  [&](const TrayIconInfo& t) { return t.owner == (*it)->owner && t.id == (*it)->id; });
    if (kept) {
      ++it;
      continue;
    }
    // A set hoverSince means that an open tip belongs to this icon. It has to close now: once the
    // entry is erased, Find no longer knows the window and its leave event could not close the
    // tip.
    if ((*it)->hoverSince) HideTip();
    XDestroyWindow(d, (*it)->window);
    it = icons_.erase(it);
  }
  for (const TrayIconInfo& t : icons) {
    auto it = std::find_if(icons_.begin(), icons_.end(), [&](const auto& i) { return i->owner == t.owner && i->id == t.id; });
    if (it == icons_.end()) {
      auto icon = std::make_unique<Icon>();
      icon->owner = t.owner;
      icon->id = t.id;
      icon->tip = t.tip;
      // The window must exist before Dock, whose request carries its id.
      Create(*icon);
      Dock(*icon);
      icons_.push_back(std::move(icon));
    } else if ((*it)->tip != t.tip) {
      (*it)->tip = t.tip;
      SetUtf8Name(d, (*it)->window, netWmName_, utf8_, t.tip);
    }
  }
  XFlush(d);
}

void XEmbedTray::Create(Icon& icon) {
  Display* d = x_.display();
  XSetWindowAttributes a{};
  // StructureNotifyMask brings the ConfigureNotify and ReparentNotify events from which
  // HandleEvent learns the size and the docking.
  a.event_mask = ButtonPressMask | ButtonReleaseMask | ExposureMask | StructureNotifyMask | EnterWindowMask |
                 LeaveWindowMask | PointerMotionMask;
  // The grey of the picture's background, (60, 60, 66), so the area shows that colour until Draw
  // fills it.
  a.background_pixel = 0x3C3C42;
  icon.window = XCreateWindow(d, x_.Root(), 0, 0, kIconSize, kIconSize, 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWEventMask | CWBackPixel, &a);
  icon.width = icon.height = kIconSize;
  // Xlib takes format 32 data as an array of long even where long has 64 bits, so these must not
  // become 32-bit integers. The window is not mapped here; the mapped flag asks the tray to do it.
  const long info[2] = {kXEmbedVersion, kXEmbedMapped};
  XChangeProperty(d, icon.window, xembedInfo_, xembedInfo_, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(info), 2);
  // The tray sizes the icon from its size hints.
  XSizeHints hints{};
  hints.flags = PMinSize | PBaseSize;
  hints.min_width = hints.base_width = kIconSize;
  hints.min_height = hints.base_height = kIconSize;
  XSetWMNormalHints(d, icon.window, &hints);
  XClassHint cls{const_cast<char*>("almanac-tray"), const_cast<char*>("Almanac")};
  XSetClassHint(d, icon.window, &cls);
  SetUtf8Name(d, icon.window, netWmName_, utf8_, icon.tip);
}

void XEmbedTray::Dock(Icon& icon) {
  const XWindow manager = Manager();
  if (!manager) return;  // no tray now: docks when one announces itself
  // The tray answers by reparenting the window, which comes back to HandleEvent as ReparentNotify.
  x_.SendClientMessage(manager, manager, opcode_, CurrentTime, kRequestDock, static_cast<long>(icon.window));
  XFlush(x_.display());
}

XEmbedTray::Icon* XEmbedTray::Find(XWindow w) {
  for (auto& i : icons_)
    if (i->window == w) return i.get();
  return nullptr;
}

void XEmbedTray::Draw(Icon& icon) {
  if (auto s = DrawIconPicture(icon.width, icon.height)) PutSurface(x_.display(), icon.window, *s);
}

// Relies on the Win32 numbering, in which each button's up message is its down message plus 1 and
// its double click plus 2: 0x201, 0x202 and 0x203 for the left one. Other buttons, such as the
// wheel's 4 and 5, send nothing.
void XEmbedTray::Press(Icon& icon, unsigned button, XTime time, int xRoot, int yRoot, bool down) {
  UINT base;
  switch (button) {
    case Button1: base = WM_LBUTTONDOWN; break;
    case Button2: base = WM_MBUTTONDOWN; break;
    case Button3: base = WM_RBUTTONDOWN; break;
    default: return;
  }
  UINT msg = down ? base : base + 1;
  if (down) {
    const bool dbl = icon.lastButton == button && time - icon.lastPress <= kDoubleClickTimeMs;
    if (dbl) msg = base + 2;  // WM_xBUTTONDBLCLK
    // A double click clears the remembered button, so three quick presses give down, double click,
    // down rather than two double clicks.
    icon.lastButton = dbl ? 0 : button;
    icon.lastPress = time;
    // The tip's delay starts again with the next pointer event on the icon.
    icon.hoverSince = 0;
    HideTip();
  }
  {
    // The owner places its menu at the cursor: the cursor is where the tray was clicked.
    auto& desk = detail::Desktop::Get();
    // Held for the cursor alone: the block ends before ClickTrayIcon, so the click is not
    // delivered under the desktop lock.
    std::lock_guard guard(desk.lock);
    desk.cursor = POINT{xRoot, yRoot};
  }
  ClickTrayIcon(icon.owner, icon.id, msg);
}

void XEmbedTray::ForgetPresses() {
  // X numbers its buttons from 1, so 0 matches no later press.
  for (auto& i : icons_) i->lastButton = 0;
}

bool XEmbedTray::HandleEvent(const XEvent& e) {
  // MANAGER is announced on the root window for other manager selections as well; data.l[1] names
  // the selection, and only the tray's counts here.
  if (e.type == ClientMessage && e.xclient.window == x_.Root() && e.xclient.message_type == manager_ &&
      static_cast<Atom>(e.xclient.data.l[1]) == selection_) {
    // A tray manager started: every icon docks there.
    for (auto& i : icons_) Dock(*i);
    return true;
  }
  // The tip is no entry of icons_, so it is tested before Find, which would leave its events to
  // the caller.
  if (tip_ && e.xany.window == tip_) {
    if (e.type == Expose && tipPicture_) PutSurface(x_.display(), tip_, *tipPicture_);
    return true;
  }
  Icon* icon = Find(e.xany.window);
  if (!icon) {
    // A press elsewhere comes between two presses on an icon: they are two clicks.
    if (e.type == ButtonPress) ForgetPresses();
    return false;
  }
  switch (e.type) {
    case Expose:
      // The server sends one event per exposed rectangle and count tells how many follow. Draw
      // repaints the whole icon, so once at the last is enough.
      if (e.xexpose.count == 0) Draw(*icon);
      break;
    case ConfigureNotify:
      icon->width = e.xconfigure.width;
      icon->height = e.xconfigure.height;
      Draw(*icon);
      break;
    case ReparentNotify:
      icon->docked = e.xreparent.parent != x_.Root();
      // Back on the root: the tray went away; the icon waits for the next one, out of sight.
      if (!icon->docked) XUnmapWindow(x_.display(), icon->window);
      break;
    case ButtonPress:
    case ButtonRelease:
      Press(*icon, e.xbutton.button, e.xbutton.time, e.xbutton.x_root, e.xbutton.y_root, e.type == ButtonPress);
      break;
    case EnterNotify:
    case MotionNotify:
      // Only the first event sets the time, so moving about inside the icon does not restart the
      // delay: with an entry at 1000 the tip is due at 1500 even if the pointer still moves at
      // 1400. The position below does follow each event, and the tip opens at the latest.
      if (!icon->hoverSince) icon->hoverSince = NowMs();
      icon->hoverX = e.type == EnterNotify ? e.xcrossing.x_root : e.xmotion.x_root;
      icon->hoverY = e.type == EnterNotify ? e.xcrossing.y_root : e.xmotion.y_root;
      break;
    case LeaveNotify:
      if (e.xcrossing.mode != NotifyNormal) break;  // a grab's crossing: the pointer stays
      icon->hoverSince = 0;
      HideTip();
      break;
    default: break;
  }
  return true;
}

void XEmbedTray::Tick() {
  // One tip at a time; the next can open only after HideTip has set tip_ back to 0.
  if (tip_) return;
  const std::uint64_t nowMs = NowMs();
  for (auto& i : icons_)
    if (i->hoverSince && !i->tip.empty() && nowMs >= i->hoverSince + kTipDelayMs) {
      ShowTip(*i);
      return;
    }
}

// Uses the same conditions as Tick, so a wait of this length ends when Tick has something to show.
// With hoverSince 1000 it gives 300 at 1200 and 0 at 1600; the comparison before the subtraction
// keeps the unsigned difference from wrapping.
int XEmbedTray::TipDueInMs() const {
  if (tip_) return -1;
  const std::uint64_t nowMs = NowMs();
  int due = -1;
  for (auto& i : icons_) {
    if (!i->hoverSince || i->tip.empty()) continue;
    const std::uint64_t at = i->hoverSince + kTipDelayMs;
    const int in = at > nowMs ? static_cast<int>(at - nowMs) : 0;
    if (due < 0 || in < due) due = in;
  }
  return due;
}

void XEmbedTray::ShowTip(const Icon& icon) {
  SIZE size{};
  tipPicture_ = DrawTipPicture(icon.tip, &size);
  // tip_ is still 0 here, so the next Tick tries again.
  if (!tipPicture_) return;
  Display* d = x_.display();
  XSetWindowAttributes a{};
  // Keeps the window manager from placing, framing or focusing the tip.
  a.override_redirect = True;
  a.event_mask = ExposureMask;
  const int screenW = DisplayWidth(d, DefaultScreen(d)), screenH = DisplayHeight(d, DefaultScreen(d));
  int x = std::min(icon.hoverX + 12, screenW - static_cast<int>(size.cx));
  int y = icon.hoverY + 20;
  // No room below the pointer, so the tip goes above it: on a screen 1080 high, a 20 high tip at
  // pointer row 1060 would end at 1100 and is put at 1036 instead.
  if (y + size.cy > screenH) y = icon.hoverY - 4 - static_cast<int>(size.cy);
  tip_ = XCreateWindow(d, x_.Root(), std::max(0, x), std::max(0, y), static_cast<unsigned>(size.cx),
                       static_cast<unsigned>(size.cy), 0, CopyFromParent, InputOutput, CopyFromParent,
                       CWOverrideRedirect | CWEventMask, &a);
  SetUtf8Name(d, tip_, netWmName_, utf8_, icon.tip);
  XClassHint cls{const_cast<char*>("almanac-tray-tip"), const_cast<char*>("AlmanacTip")};
  XSetClassHint(d, tip_, &cls);
  // If the tip took the pointer from the icon, the leave event would close it at once.
  x_.SetInputTransparent(tip_);
  // Nothing is drawn yet: the Expose that follows the mapping makes HandleEvent put tipPicture_,
  // which therefore stays alive as long as the window.
  XMapRaised(d, tip_);
  XFlush(d);
}

void XEmbedTray::HideTip() {
  if (!tip_) return;
  XDestroyWindow(x_.display(), tip_);
  tip_ = 0;
  tipPicture_.reset();
  XFlush(x_.display());
}

}  // namespace platform::win::x11
