// Stacking and the window manager's states follow the layer after creation: topmost on and off,
// tool windows out of the task bar.
#include <algorithm>

#include "DesktopChild.h"
#include "OutsideView.h"

namespace desktoptest {
namespace {

// Position in the window manager's stacking list (bottom first); -1 when absent.
int StackIndex(const OutsideView& view, unsigned long w) {
  const auto list = view.ClientStacking();
  auto it = std::find(list.begin(), list.end(), w);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

unsigned long Shown(OutsideView& view, const char* name) {
  unsigned long x = 0;
  ServeUntil([&] {
    x = view.FindByName(name);
    return x && view.IsViewable(x) && StackIndex(view, x) >= 0;
  });
  return x;
}

TEST(Stacking, TopmostChangesAfterCreation) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& a = MakeWindow(L"stack-a", WS_POPUP | WS_VISIBLE, 0, RECT{50, 50, 250, 200});
  const unsigned long xa = Shown(view, "stack-a");
  auto& b = MakeWindow(L"stack-b", WS_POPUP | WS_VISIBLE, 0, RECT{120, 100, 320, 250});
  b.color = RGB(40, 160, 40);
  const unsigned long xb = Shown(view, "stack-b");
  ASSERT_TRUE(xa && xb);
  ASSERT_TRUE(ServeUntil([&] { return StackIndex(view, xb) > StackIndex(view, xa); }));

  // Topmost after creation: above the window that was in front, and marked so for the manager.
  SetWindowPos(a.hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(ServeUntil([&] { return StackIndex(view, xa) > StackIndex(view, xb); }));
  EXPECT_TRUE(ServeUntil([&] { return view.HasState(xa, "_NET_WM_STATE_ABOVE"); }));
  // Activating the other window leaves the topmost one in front.
  SetForegroundWindow(b.hwnd);
  Settle(200);
  EXPECT_GT(StackIndex(view, xa), StackIndex(view, xb));
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("topmost.png")));

  // Not topmost any more: the other window can come to the front again.
  SetWindowPos(a.hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(ServeUntil([&] { return !view.HasState(xa, "_NET_WM_STATE_ABOVE"); }));
  SetWindowPos(b.hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(ServeUntil([&] { return StackIndex(view, xb) > StackIndex(view, xa); }));
  // And back behind it.
  SetWindowPos(b.hwnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_TRUE(ServeUntil([&] { return StackIndex(view, xa) > StackIndex(view, xb); }));
}

TEST(Stacking, ToolWindowLeavesTheTaskbar) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& w = MakeWindow(L"tool-later", WS_POPUP | WS_VISIBLE, WS_EX_APPWINDOW, RECT{60, 60, 200, 160});
  const unsigned long x = Shown(view, "tool-later");
  ASSERT_TRUE(x);
  EXPECT_FALSE(view.HasState(x, "_NET_WM_STATE_SKIP_TASKBAR"));
  // The host dialog trades WS_EX_APPWINDOW for WS_EX_TOOLWINDOW after it was created.
  SetWindowLongW(w.hwnd, GWL_EXSTYLE, (GetWindowLongW(w.hwnd, GWL_EXSTYLE) & ~WS_EX_APPWINDOW) | WS_EX_TOOLWINDOW);
  EXPECT_TRUE(ServeUntil([&] { return view.HasState(x, "_NET_WM_STATE_SKIP_TASKBAR"); }));
  // A tool window made as one is out of the task bar from the start.
  MakeWindow(L"tool-born", WS_POPUP | WS_VISIBLE, WS_EX_TOOLWINDOW, RECT{220, 60, 300, 160});
  const unsigned long born = Shown(view, "tool-born");
  EXPECT_TRUE(view.HasState(born, "_NET_WM_STATE_SKIP_TASKBAR"));
}

}  // namespace
}  // namespace desktoptest
