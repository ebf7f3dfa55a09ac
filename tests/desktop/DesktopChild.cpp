/*
 * Gives a test its windows and its message loop. The windows share one procedure, which looks its
 * window up in a process-wide list, records the message, offers it to the window's own handler and
 * otherwise paints the colour or falls back to DefWindowProcW. StartChild has to run before
 * MakeWindow, because it registers the class MakeWindow names. Posted messages and desktop events
 * arrive while ServeUntil runs, so a test waits by handing it a condition.
 */
#include "DesktopChild.h"

#include <unistd.h>

#include <memory>

#include "XvfbSession.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/Backend.h"
#include "platform/win/UiThread.h"

namespace desktoptest {
namespace {

// The list is never freed. It holds pointers, so the references MakeWindow returns stay valid when
// the vector grows.
std::vector<std::unique_ptr<RecordingWindow>>& Windows() {
  static auto* list = new std::vector<std::unique_ptr<RecordingWindow>>();
  return *list;
}

RecordingWindow* Find(HWND h) {
  for (auto& w : Windows())
    if (w->hwnd == h) return w.get();
  return nullptr;
}

LRESULT RecordingProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  RecordingWindow* w = Find(h);
  // CreateWindowExW sends messages before it returns, while the newest entry's hwnd is still null.
  if (!w && !Windows().empty() && !Windows().back()->hwnd) w = Windows().back().get();  // during creation
  if (w) {
    w->received.push_back(MSG{h, m, wp, lp, 0, POINT{}, 0});
    LRESULT answer = 0;
    if (w->onMessage && w->onMessage(m, wp, lp, &answer)) return answer;
  }
  switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      RECT r;
      GetClientRect(h, &r);
      HBRUSH b = CreateSolidBrush(w ? w->color : RGB(0, 0, 0));
      FillRect(dc, &r, b);
      DeleteObject(b);
      EndPaint(h, &ps);
      return 0;
    }
    default: return DefWindowProcW(h, m, wp, lp);
  }
}

}  // namespace

std::vector<MSG> RecordingWindow::Of(UINT message) const {
  std::vector<MSG> out;
  for (const MSG& m : received)
    if (m.message == message) out.push_back(m);
  return out;
}

bool StartChild() {
  if (!IsChild()) return false;
  if (!platform::win::UseBackend("sdl")) return false;
  platform::win::MarkUiThread();
  WNDCLASSW wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = L"DesktopTestWindow";
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&wc);
  return true;
}

bool ServeUntil(const std::function<bool()>& done, int timeoutMs) {
  // Only the sleeps count towards the timeout, and done() is asked at least once: 3000 ms gives up
  // to 601 checks.
  for (int waited = 0;; waited += 5) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    platform::win::CurrentBackend().PumpEvents();
    if (done()) return true;
    if (waited >= timeoutMs) return false;
    usleep(5000);
  }
}

void Settle(int ms) { ServeUntil([] { return false; }, ms); }

RecordingWindow& MakeWindow(const std::wstring& title, DWORD style, DWORD exStyle, RECT rect, HWND owner) {
  Windows().push_back(std::make_unique<RecordingWindow>());
  RecordingWindow& w = *Windows().back();
  w.hwnd = CreateWindowExW(exStyle, L"DesktopTestWindow", title.c_str(), style, rect.left, rect.top,
                           rect.right - rect.left, rect.bottom - rect.top, owner, nullptr, nullptr, nullptr);
  return w;
}

std::filesystem::path ArtifactPath(const std::string& name) {
  return std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "desktop" / name;
}

}  // namespace desktoptest
