// The SDL2 back end on a real X display: Xvfb is started on the display number it chooses, and a child
// run of this test program (the back end is chosen once per process) opens a window there,
// receives a synthetic click through the desktop's event queue, repaints and closes. The pixels
// are read back from the X server. The children run twice: on a server that shares the windows'
// pictures with the program (MIT shared memory) and on one that does not, as a remote display.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PrivateXvfb.h"
#include "platform/gdi/Blend.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Surface.h"
#include "platform/win/Backend.h"
#include "platform/win/Desktop.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinUser.h"
#include "support/BoundedWait.h"

extern char** environ;

namespace {

constexpr const char* kChildFlag = "ALMANAC_SDL_SMOKE_CHILD";
// "1" when the child's display offers shared memory, "0" when not.
constexpr const char* kSharedFlag = "ALMANAC_SDL_SMOKE_SHARED";

std::string Run(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buf[256];
  while (fgets(buf, sizeof buf, p)) out += buf;
  pclose(p);
  return out;
}

// The colour of one pixel of the X root window, as ImageMagick reports it ("srgb(r,g,b)").
std::string RootPixel(int x, int y) {
  const std::string file = "/tmp/almanac-sdl-smoke-" + std::to_string(getpid()) + ".png";
  Run("timeout 30 import -window root " + file + " 2>/dev/null");
  std::string px = Run("convert " + file + " -format '%[pixel:p{" + std::to_string(x) + "," + std::to_string(y) +
                       "}]' info: 2>/dev/null");
  std::remove(file.c_str());
  return px;
}

struct SmokeState {
  int clicks = 0;
  int paints = 0;
  COLORREF color = RGB(255, 0, 0);
};
SmokeState g_state;

LRESULT SmokeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_LBUTTONDOWN:
      ++g_state.clicks;
      g_state.color = RGB(0, 0, 255);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      ++g_state.paints;
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      HBRUSH b = CreateSolidBrush(g_state.color);
      FillRect(dc, &r, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      return 0;
    }
    default: return DefWindowProcW(h, m, w, l);
  }
}

// A child window painted in its own colour.
COLORREF g_childColor = RGB(0, 255, 0);
LRESULT ChildProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ERASEBKGND) return 1;
  if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  HBRUSH b = CreateSolidBrush(g_childColor);
  FillRect(dc, &r, b);
  DeleteObject(b);
  EndPaint(h, &ps);
  return 0;
}

// Serves the queue (which polls SDL) until done() holds; false when it does not within the bound.
long long MonotonicMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool ServeUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  const long long deadline = MonotonicMs() + timeoutMs;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    platform::win::CurrentBackend().PumpEvents();
    if (done()) return true;
    if (MonotonicMs() > deadline) return false;
    usleep(5000);
  }
}

// On the SDL2 back end, from the UI thread: a shown 120x80 pop-up at (50,40) drawn by SmokeProc.
HWND OpenSmokeWindow(const wchar_t* className) {
  if (!platform::win::UseBackend("sdl")) return nullptr;
  platform::win::MarkUiThread();
  WNDCLASSW wc{};
  wc.lpfnWndProc = SmokeProc;
  wc.lpszClassName = className;
  RegisterClassW(&wc);
  return CreateWindowExW(0, className, L"smoke", WS_POPUP | WS_VISIBLE, 50, 40, 120, 80, nullptr, nullptr, nullptr,
                         nullptr);
}

TEST(SdlSmoke, ChildOpensClicksRepaintsCloses) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  HWND h = OpenSmokeWindow(L"SdlSmoke");
  ASSERT_TRUE(h);
  EXPECT_TRUE(ServeUntil([] { return g_state.paints >= 1 && RootPixel(100, 70) == "srgb(255,0,0)"; }))
      << g_state.paints << " paints, the screen shows " << RootPixel(100, 70);
  // A click as the desktop delivers it.
  ASSERT_TRUE(platform::win::CurrentBackend().QueueDesktopClick(h, POINT{10, 10}));
  EXPECT_TRUE(ServeUntil([] { return g_state.clicks >= 1 && g_state.paints >= 2 && RootPixel(100, 70) == "srgb(0,0,255)"; }))
      << g_state.clicks << " clicks, " << g_state.paints << " paints, the screen shows " << RootPixel(100, 70);
  EXPECT_EQ(g_state.clicks, 1);
  // Closing from the desktop (the window manager's close request).
  ASSERT_TRUE(platform::win::CurrentBackend().QueueDesktopClose(h));
  EXPECT_TRUE(ServeUntil([&] { return !IsWindow(h); }));
}

// A repaint of part of a window (a child, a rectangle of the window) sends only that part to the
// desktop: it shows there, where it lies in the window, and the rest stays as it was.
TEST(SdlSmoke, ChildPartsRepaintedShowWhereTheyLie) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  g_state.color = RGB(255, 0, 0);
  HWND h = OpenSmokeWindow(L"SdlParts");
  ASSERT_TRUE(h);
  WNDCLASSW wc{};
  wc.lpfnWndProc = ChildProc;
  wc.lpszClassName = L"SdlPartsChild";
  RegisterClassW(&wc);
  // The window lies at (50,40), 120 x 80; the child at (70,20) in it, 40 x 30.
  HWND child = CreateWindowExW(0, L"SdlPartsChild", L"", WS_CHILD | WS_VISIBLE, 70, 20, 40, 30, h, nullptr, nullptr, nullptr);
  ASSERT_TRUE(child);
  ASSERT_TRUE(ServeUntil([] { return RootPixel(140, 75) == "srgb(0,255,0)" && RootPixel(60, 50) == "srgb(255,0,0)"; }))
      << RootPixel(140, 75) << " " << RootPixel(60, 50);
  g_childColor = RGB(0, 0, 255);
  InvalidateRect(child, nullptr, TRUE);
  EXPECT_TRUE(ServeUntil([] { return RootPixel(140, 75) == "srgb(0,0,255)"; })) << RootPixel(140, 75);
  EXPECT_EQ(RootPixel(60, 50), "srgb(255,0,0)");
  // The lower half of the window: its left part turns white, the child keeps its own colour.
  g_state.color = RGB(255, 255, 255);
  const RECT lower{0, 40, 60, 80};
  InvalidateRect(h, &lower, TRUE);
  EXPECT_TRUE(ServeUntil([] { return RootPixel(60, 110) == "srgb(255,255,255)"; })) << RootPixel(60, 110);
  EXPECT_EQ(RootPixel(60, 50), "srgb(255,0,0)");
  EXPECT_EQ(RootPixel(140, 75), "srgb(0,0,255)");
  DestroyWindow(h);
}

// The UI thread sleeps on the desktop's connection while it waits for messages; a message posted
// by another thread then, and a timer, must still end the wait. A timer far off bounds the test.
TEST(SdlSmoke, ChildWaitEndsForPostsAndTimers) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  HWND h = OpenSmokeWindow(L"SdlWait");
  ASSERT_TRUE(h);
  constexpr UINT_PTR kDeadline = 1, kSoon = 2;
  SetTimer(h, kDeadline, 10000, nullptr);
  const auto ui = platform::win::detail::CurrentQueue();
  // Waits (bounded) until the UI thread sleeps, then posts.
  std::thread worker([&] {
    for (int i = 0; i < 10000; ++i) {
      {
        std::lock_guard lk(ui->m);
        if (ui->waiting) break;
      }
      usleep(1000);
    }
    PostMessageW(h, WM_APP, 7, 0);
  });
  // The message that ended a wait: WM_APP, the near timer, or the deadline's WM_TIMER.
  auto next = [&](UINT wanted, UINT_PTR timer) {
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
      if (msg.message == wanted && (wanted != WM_TIMER || msg.wParam == timer)) return true;
      if (msg.message == WM_TIMER && msg.wParam == kDeadline) return false;
      DispatchMessageW(&msg);
    }
    return false;
  };
  EXPECT_TRUE(next(WM_APP, 0)) << "the post from another thread did not wake the loop";
  testwait::JoinWithin(worker, "the posting worker");
  SetTimer(h, kSoon, 30, nullptr);
  EXPECT_TRUE(next(WM_TIMER, kSoon)) << "the timer did not wake the loop";
  DestroyWindow(h);
}

// Desktop events that a call on the UI thread took off the connection wait inside SDL's queue or
// Xlib's, where a sleep on the connection does not see them: the wait that follows must read
// them, not sleep until something else comes. The handler of a message sent from another thread
// (served while the UI thread waits) leaves one there: a close request put into SDL's queue, or
// a click that a screen read's round trip to the X server took into Xlib's queue.
constexpr UINT kLeaveEventInQueue = WM_APP + 1;
enum Queue : WPARAM { kSdlQueue, kXlibQueue };
LRESULT QueueLeavingProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // A close request read late must not close the window that holds the test's deadline.
  if (m == WM_SYSCOMMAND) return 0;
  if (m != kLeaveEventInQueue) return SmokeProc(h, m, w, l);
  auto& backend = platform::win::CurrentBackend();
  if (w == kSdlQueue) {
    backend.QueueDesktopClose(h);
  } else {
    backend.QueueDesktopClick(h, POINT{10, 10});
    backend.CaptureScreen(RECT{0, 0, 1, 1});
  }
  return 0;
}

TEST(SdlSmoke, ChildWaitReadsEventsAlreadyTakenOffTheConnection) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  HWND h = OpenSmokeWindow(L"SdlQueues");
  ASSERT_TRUE(h);
  SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(QueueLeavingProc));
  // Until nothing more is due of the back end (the window's showing, the end of an earlier
  // window's focus): only an event in a queue can end the waits below before their deadline.
  auto& backend = platform::win::CurrentBackend();
  ASSERT_TRUE(ServeUntil([&] { return backend.PumpDueInMs() < 0 && !backend.DesktopEventsQueued(); }))
      << "the back end still has something due";
  constexpr UINT_PTR kDeadline = 1;
  const auto ui = platform::win::detail::CurrentQueue();
  const struct {
    Queue queue;
    UINT expected;
  } cases[] = {{kSdlQueue, WM_SYSCOMMAND}, {kXlibQueue, WM_LBUTTONDOWN}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.queue == kSdlQueue ? "SDL's queue" : "Xlib's queue");
    SetTimer(h, kDeadline, 10000, nullptr);
    // Once the UI thread sleeps, the message that leaves the event is sent.
    std::thread worker([&] {
      for (int i = 0; i < 10000; ++i) {
        {
          std::lock_guard lk(ui->m);
          if (ui->waiting) break;
        }
        usleep(1000);
      }
      SendMessageW(h, kLeaveEventInQueue, c.queue, 0);
    });
    bool read = false;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
      if (msg.message == c.expected) {
        read = true;
        break;
      }
      if (msg.message == WM_TIMER && msg.wParam == kDeadline) break;
      DispatchMessageW(&msg);
    }
    EXPECT_TRUE(read) << "the event left in the queue was not read until the 10 s deadline";
    testwait::JoinWithin(worker, "the sending worker");
    KillTimer(h, kDeadline);
  }
  DestroyWindow(h);
}

// The process's mappings of memory shared with the X server (/SYSV), as "from-to" address pairs.
std::vector<std::pair<std::uintptr_t, std::uintptr_t>> SharedMappings() {
  std::vector<std::pair<std::uintptr_t, std::uintptr_t>> out;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    unsigned long from = 0, to = 0;
    if (line.find("/SYSV") != std::string::npos && std::sscanf(line.c_str(), "%lx-%lx", &from, &to) == 2)
      out.emplace_back(from, to);
  }
  return out;
}

// Whether a top-level window's pixels lie in memory shared with the X server: the layer then
// draws straight into what the server shows.
bool PixelsShared(HWND top) {
  std::uintptr_t pixels = 0;
  {
    auto& d = platform::win::detail::Desktop::Get();
    std::lock_guard guard(d.lock);
    auto w = d.windows.find(reinterpret_cast<std::uintptr_t>(top));
    if (w == d.windows.end() || !w->second->surface || w->second->surface->Height() == 0) return false;
    pixels = reinterpret_cast<std::uintptr_t>(w->second->surface->Row(0));
  }
  for (const auto& [from, to] : SharedMappings())
    if (pixels >= from && pixels < to) return true;
  return false;
}

// A server that offers shared memory gets the window's pixels from the very memory the layer
// draws into, and from no other copy (SDL's window buffer would be a second shared mapping); one
// that does not still shows them (the other children check the pixels there).
TEST(SdlSmoke, ChildPicturesAreSharedWithAServerThatOffersIt) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  const bool offered = std::string(std::getenv(kSharedFlag) ? std::getenv(kSharedFlag) : "") == "1";
  g_state.color = RGB(255, 0, 0);
  HWND h = OpenSmokeWindow(L"SdlShared");
  ASSERT_TRUE(h);
  EXPECT_TRUE(ServeUntil([] { return RootPixel(100, 70) == "srgb(255,0,0)"; })) << RootPixel(100, 70);
  // A change after the first picture goes the same way.
  g_state.color = RGB(0, 0, 255);
  InvalidateRect(h, nullptr, TRUE);
  EXPECT_TRUE(ServeUntil([] { return RootPixel(100, 70) == "srgb(0,0,255)"; })) << RootPixel(100, 70);
  EXPECT_EQ(PixelsShared(h), offered);
  EXPECT_EQ(SharedMappings().size(), offered ? 1u : 0u);
  DestroyWindow(h);
}

// A window hidden and shown again shows its picture again: a painted window by its paint, a
// layered window whose picture only UpdateLayeredWindow gave (its paint draws nothing) by
// keeping that picture while hidden.
LRESULT HandedOverProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ERASEBKGND) return 1;
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    BeginPaint(h, &ps);
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

HWND OpenHandedOverWindow() {
  if (!platform::win::UseBackend("sdl")) return nullptr;
  platform::win::MarkUiThread();
  WNDCLASSW wc{};
  wc.lpfnWndProc = HandedOverProc;
  wc.lpszClassName = L"SdlHandedOver";
  RegisterClassW(&wc);
  HWND h = CreateWindowExW(WS_EX_LAYERED, L"SdlHandedOver", L"", WS_POPUP, 50, 40, 120, 80, nullptr, nullptr, nullptr,
                           nullptr);
  if (!h) return nullptr;
  HDC screen = GetDC(h);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 120, 80);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT all{0, 0, 120, 80};
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(memory, &all, green);
  DeleteObject(green);
  POINT pos{50, 40}, from{0, 0};
  SIZE size{120, 80};
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, 0};
  UpdateLayeredWindow(h, screen, &pos, &size, memory, &from, 0, &blend, ULW_ALPHA);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(h, screen);
  ShowWindow(h, SW_SHOWNA);
  return h;
}

TEST(SdlSmoke, ChildHiddenAndShownAgainShowsItsPicture) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  const struct {
    const char* what;
    std::function<HWND()> open;
    std::string colour;
  } cases[] = {
      {"a painted window",
       [] {
         g_state.color = RGB(255, 0, 0);
         return OpenSmokeWindow(L"SdlHideShow");
       },
       "srgb(255,0,0)"},
      {"a layered window's handed-over picture", OpenHandedOverWindow, "srgb(0,255,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    HWND h = c.open();
    ASSERT_TRUE(h);
    EXPECT_TRUE(ServeUntil([&] { return RootPixel(100, 70) == c.colour; })) << RootPixel(100, 70);
    ShowWindow(h, SW_HIDE);
    EXPECT_TRUE(ServeUntil([&] { return RootPixel(100, 70) != c.colour; })) << "the hidden window still shows";
    ShowWindow(h, SW_SHOWNA);
    EXPECT_TRUE(ServeUntil([&] { return RootPixel(100, 70) == c.colour && RootPixel(165, 115) == c.colour; }))
        << "shown again: " << RootPixel(100, 70) << " " << RootPixel(165, 115);
    DestroyWindow(h);
    ServeUntil([] { return false; }, 100);
  }
}

// A window made bigger shows its new size whole, its new parts included.
TEST(SdlSmoke, ChildResizedWindowShowsItsNewSizeWhole) {
  if (!std::getenv(kChildFlag)) GTEST_SKIP() << "runs inside the Xvfb test's child process";
  g_state.color = RGB(255, 0, 0);
  HWND h = OpenSmokeWindow(L"SdlResize");
  ASSERT_TRUE(h);
  ASSERT_TRUE(ServeUntil([] { return RootPixel(100, 70) == "srgb(255,0,0)"; })) << RootPixel(100, 70);
  g_state.color = RGB(0, 0, 255);
  // From 120 x 80 at (50,40) to 300 x 200.
  SetWindowPos(h, nullptr, 0, 0, 300, 200, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(ServeUntil([] {
    return RootPixel(52, 42) == "srgb(0,0,255)" && RootPixel(200, 150) == "srgb(0,0,255)" &&
           RootPixel(347, 237) == "srgb(0,0,255)";
  })) << RootPixel(52, 42) << " " << RootPixel(200, 150) << " " << RootPixel(347, 237);
  DestroyWindow(h);
}

// Runs every child test on a display of its own; the children's output, or why they did not run.
void RunChildrenUnderXvfb(platformtest::XvfbMemory memory) {
  ASSERT_TRUE(std::filesystem::exists("/usr/bin/Xvfb")) << "Xvfb is not installed (scripts/install-deps.sh installs it)";
  const platformtest::PrivateXvfb x = platformtest::StartPrivateXvfb(memory);
  ASSERT_NE(x.pid, 0) << x.error;
  const pid_t xvfb = x.pid;
  const std::string& name = x.name;
  const std::string exe = std::filesystem::read_symlink("/proc/self/exe");
  // The desktop libraries SDL2 loads (D-Bus) keep one allocation to the end; that is theirs.
  const std::string supp = "/tmp/almanac-sdl-smoke-" + std::to_string(getpid()) + ".supp";
  if (FILE* f = std::fopen(supp.c_str(), "w")) {
    std::fputs("leak:libdbus-1.so\n", f);
    std::fclose(f);
  }
  const std::string command = "LSAN_OPTIONS=suppressions=" + supp + " DISPLAY=" + name + " " + kChildFlag + "=1 " +
                              kSharedFlag + (memory == platformtest::XvfbMemory::kShared ? "=1" : "=0") +
                              " ALMANAC_WINDOWS=sdl timeout --kill-after=10 180 '" + exe +
                              "' --gtest_filter=SdlSmoke.Child* 2>&1";
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buf[512];
  while (p && fgets(buf, sizeof buf, p)) out += buf;
  const int status = p ? pclose(p) : -1;
  std::remove(supp.c_str());
  kill(xvfb, SIGTERM);
  waitpid(xvfb, nullptr, 0);
  EXPECT_EQ(status, 0) << out;
  EXPECT_NE(out.find("[  PASSED  ] 7 tests"), std::string::npos) << out;
}

TEST(SdlSmoke, UnderXvfb) {
  if (std::getenv(kChildFlag)) GTEST_SKIP();
  RunChildrenUnderXvfb(platformtest::XvfbMemory::kShared);
}

TEST(SdlSmoke, UnderXvfbWithoutSharedMemory) {
  if (std::getenv(kChildFlag)) GTEST_SKIP();
  RunChildrenUnderXvfb(platformtest::XvfbMemory::kNoShared);
}

}  // namespace
