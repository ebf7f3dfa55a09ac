#include "platform/win/X11SharedImages.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <unordered_map>

#include "platform/gdi/Surface.h"

namespace platform::win::x11 {

namespace {

// The pictures of one shared segment each. The image refers to the segment's description, which
// therefore stays at one address for the image's life.
struct Segment {
  XShmSegmentInfo* info = nullptr;
  XImage* image = nullptr;
};

// Frees the program's side of a segment (the server's side goes with its detach or the connection).
void DropLocal(Segment& s) {
  if (s.info->shmaddr) shmdt(s.info->shmaddr);
  if (s.image) {
    s.image->data = nullptr;  // not Xlib's to free
    XDestroyImage(s.image);
  }
  delete s.info;
}

// Set by the error handler while a segment is offered to the server.
int g_shmMajor = -1;
bool g_refused = false;
int NoteRefusal(Display*, XErrorEvent* e) {
  if (e->request_code == g_shmMajor) g_refused = true;
  return 0;
}

bool LocalDisplay(Display* display) {
  const char* name = DisplayString(display);
  return name && (name[0] == ':' || std::strncmp(name, "unix:", 5) == 0);
}

}  // namespace

// The segments in use and those whose pictures were freed, shared with the pictures' release.
struct SharedImages::Shared {
  std::mutex m;
  std::unordered_map<const void*, Segment> live;  // by pixel address
  std::vector<Segment> freed;
  bool closed = false;  // the display is no longer to be called

  void Free(const void* pixels) {
    std::lock_guard lock(m);
    auto it = live.find(pixels);
    if (it == live.end()) return;
    Segment s = it->second;
    live.erase(it);
    if (closed)
      DropLocal(s);
    else
      freed.push_back(s);
  }
};

SharedImages::SharedImages(Display* display) : display_(display), shared_(std::make_shared<Shared>()) {
  int major = 0, event = 0, error = 0;
  if (!XQueryExtension(display, "MIT-SHM", &major, &event, &error) || !XShmQueryExtension(display)) return;
  if (!LocalDisplay(display)) return;
  const int screen = DefaultScreen(display);
  Visual* visual = DefaultVisual(display, screen);
  // Pixels are written as the window layer keeps them: 0x00RRGGBB words in the host's order.
  const int hostOrder = std::endian::native == std::endian::little ? LSBFirst : MSBFirst;
  if (DefaultDepth(display, screen) != 24 || visual->red_mask != 0xFF0000 || visual->green_mask != 0xFF00 ||
      visual->blue_mask != 0xFF || ImageByteOrder(display) != hostOrder)
    return;
  XGCValues values{};
  values.graphics_exposures = False;
  gc_ = reinterpret_cast<unsigned long>(XCreateGC(display, RootWindow(display, screen), GCGraphicsExposures, &values));
  if (!gc_) return;
  g_shmMajor = major;
  visual_ = visual;
  offered_ = true;
}

SharedImages::~SharedImages() {
  ReleaseFreed();
  std::lock_guard lock(shared_->m);
  shared_->closed = true;
  if (gc_ && display_) XFreeGC(display_, reinterpret_cast<GC>(gc_));
}

bool SharedImages::Suits(unsigned long window) const {
  if (!offered_) return false;
  XWindowAttributes a{};
  // SDL2 prefers a direct-colour visual, whose colour map it fills with the identity: its pixels
  // mean what a true-colour visual's of the same masks do.
  return XGetWindowAttributes(display_, window, &a) && a.depth == 24 && a.visual &&
         (a.visual->c_class == TrueColor || a.visual->c_class == DirectColor) && a.visual->red_mask == 0xFF0000 &&
         a.visual->green_mask == 0xFF00 && a.visual->blue_mask == 0xFF;
}

std::shared_ptr<gdi::Surface> SharedImages::Make(int width, int height) {
  if (!offered_ || width <= 0 || height <= 0) return nullptr;
  Segment s;
  s.info = new XShmSegmentInfo{};
  s.image = XShmCreateImage(display_, static_cast<Visual*>(visual_), 24, ZPixmap, nullptr, s.info,
                            static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (!s.image || s.image->bits_per_pixel != 32 || s.image->bytes_per_line != width * 4) {
    DropLocal(s);
    return nullptr;
  }
  s.info->shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(s.image->bytes_per_line) * height, IPC_CREAT | 0600);
  if (s.info->shmid < 0) {
    DropLocal(s);
    return nullptr;
  }
  void* at = shmat(s.info->shmid, nullptr, 0);
  if (at == reinterpret_cast<void*>(-1)) {
    shmctl(s.info->shmid, IPC_RMID, nullptr);
    DropLocal(s);
    return nullptr;
  }
  s.info->shmaddr = s.image->data = static_cast<char*>(at);
  s.info->readOnly = True;
  // A server that cannot reach the program's memory (another machine, another IPC namespace)
  // refuses the segment with an error: asked once, and then no picture is shared again.
  g_refused = false;
  XErrorHandler before = XSetErrorHandler(NoteRefusal);
  const bool attached = XShmAttach(display_, s.info);
  XSync(display_, False);
  XSetErrorHandler(before);
  // The segment goes once both sides have let go of it.
  shmctl(s.info->shmid, IPC_RMID, nullptr);
  if (!attached || g_refused) {
    offered_ = false;
    DropLocal(s);
    return nullptr;
  }
  const void* pixels = s.info->shmaddr;
  auto picture = gdi::Surface::Wrap(reinterpret_cast<std::uint32_t*>(s.info->shmaddr), width, height,
                                    gdi::PixelLayout::Rgb, [shared = shared_, pixels] { shared->Free(pixels); });
  if (!picture) {
    XShmDetach(display_, s.info);
    DropLocal(s);
    return nullptr;
  }
  std::lock_guard lock(shared_->m);
  shared_->live.emplace(pixels, s);
  return picture;
}

bool SharedImages::Holds(const gdi::Surface& picture) const {
  if (picture.Width() <= 0 || picture.Height() <= 0) return false;
  std::lock_guard lock(shared_->m);
  return shared_->live.count(picture.Row(0)) != 0;
}

bool SharedImages::Put(const gdi::Surface& picture, unsigned long window, const std::vector<RECT>& rects) {
  if (!display_ || picture.Width() <= 0 || picture.Height() <= 0) return false;
  XImage* image = nullptr;
  {
    std::lock_guard lock(shared_->m);
    auto it = shared_->live.find(picture.Row(0));
    if (it == shared_->live.end()) return false;
    image = it->second.image;
    picture.BeginAccess();
    for (const RECT& r : rects) {
      const int left = std::max<int>(r.left, 0), top = std::max<int>(r.top, 0);
      const int right = std::min<int>(r.right, picture.Width()), bottom = std::min<int>(r.bottom, picture.Height());
      if (right <= left || bottom <= top) continue;
      XShmPutImage(display_, window, reinterpret_cast<GC>(gc_), image, left, top, left, top,
                   static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top), False);
    }
  }
  return true;
}

void SharedImages::ReleaseFreed() {
  std::vector<Segment> freed;
  {
    std::lock_guard lock(shared_->m);
    freed.swap(shared_->freed);
  }
  for (Segment& s : freed) {
    // Requests are served in order: a put sent before still reads the segment.
    if (display_) XShmDetach(display_, s.info);
    DropLocal(s);
  }
}

void SharedImages::Abandon() {
  display_ = nullptr;
  offered_ = false;
  std::lock_guard lock(shared_->m);
  shared_->closed = true;
  for (Segment& s : shared_->freed) DropLocal(s);
  shared_->freed.clear();
}

}  // namespace platform::win::x11
