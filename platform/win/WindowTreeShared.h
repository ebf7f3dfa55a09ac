#pragma once
// What the files of the window tree share (WindowTree.cpp, ZOrder.cpp, WindowState.cpp,
// WindowGeometry.cpp, WindowData.cpp). Internal; callers hold Desktop::lock where it says so.
#include <vector>

#include "platform/win/Desktop.h"

namespace platform::win::detail {

// The list a window is kept in: its parent's children or the top-level windows (lock held).
std::vector<HWND>& SiblingList(Desktop& d, Window& w);
// Takes the window out of its list (lock held).
void Unlink(Desktop& d, Window& w);
// Puts a top-level window in front of its band, topmost windows first (lock held).
void InsertTopLevelFront(Desktop& d, Window& w);
// Owned windows stay in front of their owner (lock held).
void RaiseOwned(Desktop& d, HWND owner);
// After the active window went away or hid: its owner, else the front-most shown, enabled
// top-level window becomes active.
void ActivateNext(HWND gone);

inline bool OnOwnerThread(const Window& w) { return w.queue == CurrentQueue(); }

// Runs a window operation on the thread that owns the window, as the original platform does for
// calls from other threads.
template <typename F>
auto OnOwner(const WindowPtr& w, F&& f) -> decltype(f()) {
  decltype(f()) result{};
  auto item = std::make_shared<SentItem>();
  item->task = [&] { result = f(); };
  SendToThread(w->queue, item);
  return result;
}

}  // namespace platform::win::detail
