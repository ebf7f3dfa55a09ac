#pragma once
// Window pictures in memory shared with the X server (the MIT shared-memory extension): the window
// layer draws a top-level window straight into the pixels the server reads, and the changed parts
// reach the window with one request each, with no copy on the program's side and no wait for the
// server's answer. Offered only by a local server with the extension and a 24-bit true-colour
// default visual; otherwise Make gives nothing and the caller shows its windows another way.
// Make and Put run on the thread of the display connection; a picture may be freed on any thread.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/base/WinTypes.h"

struct _XDisplay;

namespace platform::gdi {
class Surface;
}

namespace platform::win::x11 {

class SharedImages {
 public:
  explicit SharedImages(_XDisplay* display);
  ~SharedImages();
  SharedImages(const SharedImages&) = delete;
  SharedImages& operator=(const SharedImages&) = delete;

  // Whether pictures can be shared with the server (false after the server refused one).
  bool Offered() const { return offered_; }
  // Whether a window of this depth and visual can show the pictures.
  bool Suits(unsigned long window) const;
  // A zero-filled opaque picture of the given size whose pixels the server reads; null when none
  // can be shared.
  std::shared_ptr<platform::gdi::Surface> Make(int width, int height);
  // Whether picture is one of Make's.
  bool Holds(const platform::gdi::Surface& picture) const;
  // Copies the rectangles (picture coordinates, within it) of one of Make's pictures to the same
  // place in window; false when picture is not one of them. The requests go with the connection's
  // next flush (the event read that follows a flush does it) and are not waited for: what is
  // drawn into the picture meanwhile is put again by the next call.
  bool Put(const platform::gdi::Surface& picture, unsigned long window, const std::vector<RECT>& rects);
  // Lets the server go of the pictures freed since the last call.
  void ReleaseFreed();
  // The connection is gone: no call reaches it any more, pictures freed later only leave memory.
  void Abandon();

 private:
  struct Shared;
  _XDisplay* display_;
  bool offered_ = false;
  void* visual_ = nullptr;  // Visual*
  unsigned long gc_ = 0;    // GC
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform::win::x11
