// The window tree: creation and destruction order, parents and owners, z-order, geometry.
#include <atomic>
#include <thread>

#include "support/BoundedWait.h"
#include "support/WinFixture.h"

using namespace wintest;

namespace {

// Exercises top-level, child and owned windows through the Win32 calls and checks both the
// resulting state and the messages sent on the way. Make creates windows whose messages are
// logged; Kinds and Messages read that log, and ClearLog is called before an action so that
// earlier traffic does not count. Other tests swap in their own window procedure or handler to
// refuse, alter or count messages. Expected positions and z-orders build on the steps before them,
// so the statements within a test can't be reordered freely.
class WindowTreeTest : public WinTest {};

TEST_F(WindowTreeTest, CreationSendsItsMessagesInOrder) {
  // Make takes left, top, right and bottom, so the window is 100 by 50 outside and its client area
  // 98 by 48 inside the border.
  HWND h = Make({10, 20, 110, 70}, nullptr, WS_VISIBLE | WS_BORDER);
  auto kinds = Kinds(h, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW});
  const std::vector<UINT> want = {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE, WM_SHOWWINDOW};
  EXPECT_EQ(kinds, want);
  RECT client;
  GetClientRect(h, &client);
  EXPECT_EQ(client.right, 98);  // one-pixel border each side
  EXPECT_EQ(client.bottom, 48);
}

TEST_F(WindowTreeTest, CreateFailsWhenTheWindowRefuses) {
  // Static because the window procedure must be a lambda without captures to convert to a function
  // pointer.
  static bool refuse = true;
  WNDCLASSW wc{};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    // Returning -1 from WM_CREATE makes the system destroy the window, and CreateWindowExW then
    // gives null.
    if (m == WM_CREATE && refuse) return -1;
    return DefWindowProcW(h, m, w, l);
  };
  wc.lpszClassName = L"Refuser";
  RegisterClassW(&wc);
  EXPECT_EQ(CreateWindowExW(0, L"Refuser", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(CreateWindowExW(0, L"NoSuchClass", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
  // A WS_CHILD window needs a parent, so passing none fails even though the class exists.
  EXPECT_EQ(CreateWindowExW(0, kLogClass, L"", WS_CHILD, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr), nullptr);
}

TEST_F(WindowTreeTest, DestroyGoesParentFirstThenNcDestroyChildrenFirstAndTakesOwnedWindows) {
  HWND top = Make({0, 0, 100, 100});
  HWND child = Make({0, 0, 10, 10}, top, WS_VISIBLE, 1);
  HWND grandchild = Make({0, 0, 5, 5}, child, WS_VISIBLE, 2);
  HWND owned = Make({0, 0, 10, 10}, top, WS_POPUP | WS_VISIBLE);
  EXPECT_EQ(GetParent(owned), top);
  EXPECT_EQ(GetWindow(owned, GW_OWNER), top);
  // Creation is logged too; clearing here leaves the messages of the destruction.
  ClearLog();
  DestroyWindow(top);
  std::vector<std::pair<HWND, UINT>> seq;
  for (auto& l : Messages(nullptr, {WM_DESTROY, WM_NCDESTROY})) seq.emplace_back(l.hwnd, l.msg);
  // The owned window is finished completely before its owner starts. WM_DESTROY then runs down
  // from top to grandchild while the children still exist, and WM_NCDESTROY comes back up in the
  // opposite order.
  const std::vector<std::pair<HWND, UINT>> want = {
      {owned, WM_DESTROY},         {owned, WM_NCDESTROY},      {top, WM_DESTROY},
      {child, WM_DESTROY},         {grandchild, WM_DESTROY},   {grandchild, WM_NCDESTROY},
      {child, WM_NCDESTROY},       {top, WM_NCDESTROY},
  };
  EXPECT_EQ(seq, want);
  for (HWND h : {top, child, grandchild, owned}) EXPECT_FALSE(IsWindow(h));
}

TEST_F(WindowTreeTest, CoordinatesMapThroughParents) {
  HWND top = Make({100, 50, 400, 350}, nullptr, WS_VISIBLE | WS_BORDER);
  HWND child = Make({10, 20, 110, 120}, top, WS_VISIBLE, 1);
  HWND inner = Make({5, 5, 25, 25}, child, WS_VISIBLE, 2);
  RECT r;
  GetWindowRect(inner, &r);
  EXPECT_EQ(r.left, 100 + 1 + 10 + 5);
  EXPECT_EQ(r.top, 50 + 1 + 20 + 5);
  POINT p{0, 0};
  ClientToScreen(inner, &p);
  EXPECT_EQ(p.x, 116);
  // The client origin of top is at 101,51 on the screen because of its border: 116 - 101 = 15 and
  // 76 - 51 = 25.
  ScreenToClient(top, &p);
  EXPECT_EQ(p.x, 15);
  EXPECT_EQ(p.y, 25);
  POINT pts[2] = {{0, 0}, {3, 4}};
  MapWindowPoints(inner, top, pts, 2);
  // The offset between the two client areas is 15,25, so the point 3,4 becomes 18,29.
  EXPECT_EQ(pts[1].x, 18);
  EXPECT_EQ(pts[1].y, 29);
  // A null target means the screen. The first point already holds 15,25 from the call above, so
  // its x becomes 15 + 101 = 116.
  MapWindowPoints(top, nullptr, pts, 1);
  EXPECT_EQ(pts[0].x, 116);
}

TEST_F(WindowTreeTest, SetWindowPosHonoursItsFlags) {
  HWND h = Make({0, 0, 100, 100});
  struct Case {
    UINT flags;
    RECT expect;
  };
  // The request below is position 10,20 and size 30 by 40, on a window that starts at 0,0 with
  // size 100 by 100. Ignoring the size thus gives a right edge of 10 + 100 = 110, and ignoring the
  // move gives 0 + 30 = 30.
  const Case cases[] = {
      {SWP_NOZORDER, {10, 20, 40, 60}},
      {SWP_NOZORDER | SWP_NOMOVE, {0, 0, 30, 40}},
      {SWP_NOZORDER | SWP_NOSIZE, {10, 20, 110, 120}},
      {SWP_NOZORDER | SWP_NOSIZE | SWP_NOMOVE, {0, 0, 100, 100}},
  };
  for (const auto& c : cases) {
    // Each case starts from the same rectangle, and the log is cleared afterwards so that this
    // reset's own WM_SIZE and WM_MOVE are not counted.
    SetWindowPos(h, nullptr, 0, 0, 100, 100, SWP_NOZORDER);
    ClearLog();
    SetWindowPos(h, nullptr, 10, 20, 30, 40, c.flags);
    RECT r;
    GetWindowRect(h, &r);
    EXPECT_EQ(r.left, c.expect.left);
    EXPECT_EQ(r.top, c.expect.top);
    EXPECT_EQ(r.right, c.expect.right);
    EXPECT_EQ(r.bottom, c.expect.bottom);
    EXPECT_EQ(Kinds(h, {WM_SIZE}).size(), (c.flags & SWP_NOSIZE) ? 0u : 1u);
    EXPECT_EQ(Kinds(h, {WM_MOVE}).size(), (c.flags & SWP_NOMOVE) ? 0u : 1u);
  }
  ClearLog();
  // The zero size and position are ignored thanks to the flags; only visibility changes.
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW);
  EXPECT_FALSE(IsWindowVisible(h));
  SetWindowPos(h, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_SHOWWINDOW);
  EXPECT_TRUE(IsWindowVisible(h));
  // The log was cleared before the hide, so this covers both the hide and the show.
  EXPECT_TRUE(Kinds(h, {WM_SHOWWINDOW}).empty());  // only ShowWindow sends it
}

TEST_F(WindowTreeTest, WindowPosChangingMayAlterTheRequest) {
  HWND h = Make({0, 0, 100, 100});
  On(h, [](HWND, UINT m, WPARAM, LPARAM l, bool*) -> LRESULT {
    // The message arrives before the new rectangle is applied, and the structure is writable: the
    // requested width of 200 becomes 50 while the height stays 200.
    if (m == WM_WINDOWPOSCHANGING) reinterpret_cast<WINDOWPOS*>(l)->cx = 50;
    return 0;
  });
  MoveWindow(h, 5, 5, 200, 200, TRUE);
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.right - r.left, 50);
  EXPECT_EQ(r.bottom - r.top, 200);
}

TEST_F(WindowTreeTest, TopmostWindowsStayInFrontAndOwnedWindowsAboveOwners) {
  HWND a = Make({0, 0, 10, 10});
  HWND b = Make({0, 0, 10, 10});
  SetWindowPos(a, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_TRUE(GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  HWND c = Make({0, 0, 10, 10});
  EXPECT_EQ(GetTopWindow(nullptr), a);  // a newer normal window stays behind the topmost one
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), c);
  // HWND_TOP lifts b only to the front of the normal windows, turning a, c, b into a, b, c.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(a, GW_HWNDNEXT), b);
  SetWindowPos(a, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_FALSE(GetWindowLongW(a, GWL_EXSTYLE) & WS_EX_TOPMOST);
  // Now an ordinary window, a can drop behind the others: b, c, a.
  SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  EXPECT_EQ(GetWindow(b, GW_HWNDLAST), a);
  // Owned pop-ups come to the front with their owner.
  HWND owned = Make({0, 0, 10, 10}, a, WS_POPUP | WS_VISIBLE);
  // Putting b in front first makes the activation below do the reordering: it has to lift a and
  // its pop-up over b.
  SetWindowPos(b, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  SetActiveWindow(a);
  EXPECT_EQ(GetTopWindow(nullptr), owned);
  EXPECT_EQ(GetWindow(owned, GW_HWNDNEXT), a);
}

TEST_F(WindowTreeTest, ChildrenKeepCreationOrderAsZOrderAndCanBeReordered) {
  HWND top = Make({0, 0, 100, 100});
  HWND c1 = Make({0, 0, 10, 10}, top, WS_VISIBLE, 1);
  HWND c2 = Make({0, 0, 10, 10}, top, WS_VISIBLE, 2);
  HWND c3 = Make({0, 0, 10, 10}, top, WS_VISIBLE, 3);
  // Children are added at the back, so the first one created is in front: c1, c2, c3.
  EXPECT_EQ(GetWindow(top, GW_CHILD), c1);
  EXPECT_EQ(GetWindow(c1, GW_HWNDNEXT), c2);
  // The order becomes c3, c1, c2.
  SetWindowPos(c3, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c3);
  // The second argument names the window to be placed behind, which restores c1, c2, c3.
  SetWindowPos(c3, c2, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);  // after c2
  EXPECT_EQ(GetWindow(c2, GW_HWNDNEXT), c3);
  EXPECT_EQ(GetWindow(top, GW_CHILD), c1);
}

TEST_F(WindowTreeTest, ReparentingMovesTheWindowAndKeepsItsRelativePosition) {
  HWND a = Make({0, 0, 100, 100});
  HWND b = Make({200, 0, 300, 100});
  HWND c = Make({10, 10, 20, 20}, a, WS_VISIBLE, 5);
  // SetParent returns the former parent, or null on failure as in the attempt further down.
  EXPECT_EQ(SetParent(c, b), a);
  EXPECT_EQ(GetParent(c), b);
  // The id stays with the window, while GetDlgItem searches the direct children of the given
  // parent, so the lookup moves from a to b.
  EXPECT_EQ(GetDlgItem(b, 5), c);
  EXPECT_EQ(GetDlgItem(a, 5), nullptr);
  RECT r;
  GetWindowRect(c, &r);
  // The relative offset of 10 is kept and now counts from b: 200 + 10.
  EXPECT_EQ(r.left, 210);
  EXPECT_EQ(SetParent(b, c), nullptr);  // a window cannot go below its own child
  ClearLog();
  DestroyWindow(b);
  // Destruction follows the current parent: c goes with b, and its former parent a is unaffected.
  EXPECT_FALSE(IsWindow(c));
  EXPECT_TRUE(IsWindow(a));
}

TEST_F(WindowTreeTest, TextStylesAndSubclassing) {
  HWND h = Make({0, 0, 10, 10});
  SetWindowTextW(h, L"甲乙");
  wchar_t buf[8];
  // The returned length leaves out the terminator.
  EXPECT_EQ(GetWindowTextW(h, buf, 8), 2);
  EXPECT_EQ(std::wstring(buf), L"甲乙");
  EXPECT_EQ(GetWindowTextW(h, buf, 2), 1);  // truncated to fit with its terminator
  char narrow[8];
  EXPECT_EQ(GetWindowTextA(h, narrow, 8), 4);  // two GBK characters
  SetWindowTextA(h, "\xbc\xd7");              // 甲 in GBK
  EXPECT_EQ(GetWindowTextLengthW(h), 1);

  // The replacement procedure can't capture, so the previous procedure and the counter have to be
  // static. The counter is reset explicitly in case the test runs again in the same process.
  static WNDPROC original;
  static int seen;
  seen = 0;
  original = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
      h, GWLP_WNDPROC,
      reinterpret_cast<LONG_PTR>(+[](HWND w, UINT m, WPARAM wp, LPARAM lp) -> LRESULT {
        if (m == WM_SETTEXT) ++seen;
        // Passing the message on is what still stores the text; the length check after the call
        // depends on it.
        return CallWindowProcW(original, w, m, wp, lp);
      })));
  SetWindowTextW(h, L"x");
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(GetWindowTextLengthW(h), 1);
  SetWindowLongPtrW(h, GWLP_USERDATA, 77);
  EXPECT_EQ(GetWindowLongPtrW(h, GWLP_USERDATA), 77);
  const LONG style = GetWindowLongW(h, GWL_STYLE);
  // The new bit is added to the style just read, since SetWindowLongW replaces the whole value and
  // would otherwise drop the others.
  SetWindowLongW(h, GWL_STYLE, style | WS_CLIPCHILDREN);
  EXPECT_TRUE(GetWindowLongW(h, GWL_STYLE) & WS_CLIPCHILDREN);
  wchar_t cls[32];
  GetClassNameW(h, cls, 32);
  EXPECT_EQ(std::wstring(cls), kLogClass);
}

TEST_F(WindowTreeTest, SetRedrawOffHidesTheVisibleBitOnly) {
  HWND h = Make({0, 0, 10, 10});
  // WM_SETREDRAW with FALSE clears WS_VISIBLE, the bit IsWindowVisible looks at; TRUE sets it
  // again.
  SendMessageW(h, WM_SETREDRAW, FALSE, 0);
  EXPECT_FALSE(IsWindowVisible(h));
  SendMessageW(h, WM_SETREDRAW, TRUE, 0);
  EXPECT_TRUE(IsWindowVisible(h));
}

TEST_F(WindowTreeTest, CrossThreadMovesRunOnTheOwningThread) {
  HWND h = Make({0, 0, 10, 10});
  // Atomic because the worker writes it while this thread polls it.
  std::atomic<bool> done{false};
  std::thread worker([&] {
    MoveWindow(h, 30, 40, 10, 10, TRUE);
    ShowWindow(h, SW_HIDE);
    done = true;
  });
  // The worker's calls send messages to a window of this thread and wait for the answers. Joining
  // before pumping would leave both threads waiting for each other.
  PumpUntil([&] { return done.load(); });
  testwait::JoinWithin(worker, "the worker's moves");
  RECT r;
  GetWindowRect(h, &r);
  EXPECT_EQ(r.left, 30);
  EXPECT_FALSE(IsWindowVisible(h));
}

TEST_F(WindowTreeTest, MonitorsAreConfigurable) {
  // Each entry holds the full rectangle, the work area and whether the monitor is primary. The
  // secondary one lies left of the origin, hence negative coordinates.
  platform::win::SetMonitors({{RECT{-1280, 0, 0, 1024}, RECT{-1280, 0, 0, 984}, false},
                               {RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}, true}});
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), -1280);
  MONITORINFO mi{};
  mi.cbSize = sizeof(MONITORINFO);
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(Pt(-10, 10), MONITOR_DEFAULTTONULL), &mi));
  EXPECT_EQ(mi.rcMonitor.left, -1280);
  EXPECT_EQ(mi.dwFlags, 0u);
  EXPECT_EQ(MonitorFromPoint(Pt(5000, 10), MONITOR_DEFAULTTONULL), nullptr);
  // x = 5000 lies on neither monitor, so the default flag decides: null above, and here the
  // nearest one, the primary, whose right edge is 1920.
  ASSERT_TRUE(GetMonitorInfoW(MonitorFromPoint(Pt(5000, 10), MONITOR_DEFAULTTONEAREST), &mi));
  EXPECT_EQ(mi.rcMonitor.left, 0);
  std::vector<RECT> seen;
  // The callback can't capture, so the vector travels through the LPARAM. Returning TRUE keeps the
  // enumeration going.
  EnumDisplayMonitors(
      nullptr, nullptr,
      [](HMONITOR, HDC, LPRECT r, LPARAM p) -> BOOL {
        reinterpret_cast<std::vector<RECT>*>(p)->push_back(*r);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&seen));
  ASSERT_EQ(seen.size(), 2u);
  RECT work;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  // The work area is the primary monitor's, 40 pixels shorter than its 1080.
  EXPECT_EQ(work.bottom, 1040);
}

}  // namespace

#include "platform/win/Resources.h"

namespace {

TEST_F(WindowTreeTest, StringResourcesIconsAndTheResourceHandle) {
  // Static storage keeps the table alive beyond the registering call and the test.
  static const platform::win::StringResource kStrings[] = {{61446, L"请输入一个整数。"}, {7, L"甲乙丙"}};
  platform::win::RegisterStrings(kStrings, std::size(kStrings));
  wchar_t buf[8];
  // The result counts characters without the terminator, so a buffer of 3 yields 2 below, and an
  // id that isn't registered yields 0.
  EXPECT_EQ(LoadStringW(nullptr, 7, buf, 8), 3);
  EXPECT_EQ(std::wstring(buf), L"甲乙丙");
  EXPECT_EQ(LoadStringW(nullptr, 7, buf, 3), 2);  // truncated
  EXPECT_EQ(LoadStringW(nullptr, 99, buf, 8), 0);
  HWND h = Make({0, 0, 10, 10});
  HICON icon = LoadIconW(AfxGetInstanceHandle(), MAKEINTRESOURCEW(128));
  SendMessageW(h, WM_SETICON, 1, reinterpret_cast<LPARAM>(icon));
  EXPECT_EQ(reinterpret_cast<HICON>(SendMessageW(h, WM_GETICON, 1, 0)), icon);
  HINSTANCE saved = AfxGetResourceHandle();
  AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x9000)));
  EXPECT_NE(AfxGetResourceHandle(), saved);
  // The handle is shared state, so it is put back for whatever runs next; the check after it shows
  // that the default is the instance handle.
  AfxSetResourceHandle(saved);
  EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

}  // namespace
