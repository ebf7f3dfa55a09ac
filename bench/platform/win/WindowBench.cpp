// Speed of the window layer: dispatching posted messages, repainting a window tree and composing
// the screen from it.
#include <benchmark/benchmark.h>

#include "platform/gdi/Gdi.h"
#include "platform/win/Backend.h"
#include "platform/win/Screen.h"
#include "platform/win/UiThread.h"
#include "platform/win/WinUser.h"

namespace {

constexpr UINT UM_COUNT = WM_USER + 1;
long g_received = 0;

LRESULT CountProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == UM_COUNT) {
    ++g_received;
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

LRESULT FillProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ERASEBKGND) return 1;
  if (m == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    FillRect(dc, &r, reinterpret_cast<HBRUSH>(GetWindowLongPtrW(h, GWLP_USERDATA)));
    EndPaint(h, &ps);
    return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

void Setup() {
  static bool done = false;
  if (done) return;
  done = true;
  platform::win::UseBackend("offscreen");
  platform::win::MarkUiThread();
  WNDCLASSW wc{};
  wc.lpfnWndProc = CountProc;
  wc.lpszClassName = L"BenchCount";
  RegisterClassW(&wc);
  wc.lpfnWndProc = FillProc;
  wc.lpszClassName = L"BenchFill";
  RegisterClassW(&wc);
}

// 100,000 posted messages, then the loop that dispatches them; time per message is reported.
void BM_PostAndDispatch100k(benchmark::State& state) {
  Setup();
  HWND h = CreateWindowExW(0, L"BenchCount", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  constexpr int kCount = 100000;
  for (auto _ : state) {
    g_received = 0;
    for (int i = 0; i < kCount; ++i) PostMessageW(h, UM_COUNT, static_cast<WPARAM>(i), 0);
    MSG m;
    while (g_received < kCount && GetMessageW(&m, nullptr, 0, 0)) DispatchMessageW(&m);
  }
  state.SetItemsProcessed(state.iterations() * kCount);
  state.counters["ns_per_message"] =
      benchmark::Counter(static_cast<double>(state.iterations() * kCount), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DestroyWindow(h);
}
BENCHMARK(BM_PostAndDispatch100k)->Unit(benchmark::kMillisecond);

struct Tree {
  HWND top;
  std::vector<HBRUSH> brushes;
};

Tree MakeTree() {
  Setup();
  Tree t;
  t.top = CreateWindowExW(0, L"BenchFill", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 280, 651, nullptr,
                          nullptr, nullptr, nullptr);
  t.brushes.push_back(CreateSolidBrush(RGB(240, 240, 240)));
  SetWindowLongPtrW(t.top, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(t.brushes.back()));
  for (int i = 0; i < 20; ++i) {
    HWND c = CreateWindowExW(0, L"BenchFill", L"", WS_CHILD | WS_VISIBLE, 10 + (i % 2) * 130, 10 + (i / 2) * 63, 120,
                             58, t.top, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(100 + i)), nullptr, nullptr);
    t.brushes.push_back(CreateSolidBrush(RGB(static_cast<BYTE>(i * 12), 80, 160)));
    SetWindowLongPtrW(c, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(t.brushes.back()));
  }
  platform::win::PaintPending();
  return t;
}

void Free(Tree& t) {
  DestroyWindow(t.top);
  for (HBRUSH b : t.brushes) DeleteObject(b);
}

// Repainting the whole tree: invalidation, 21 paint cycles with a DC each.
void BM_RepaintWindowWithTwentyChildren(benchmark::State& state) {
  Tree t = MakeTree();
  for (auto _ : state) {
    RedrawWindow(t.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    platform::win::PaintPending();
  }
  Free(t);
}
BENCHMARK(BM_RepaintWindowWithTwentyChildren)->Unit(benchmark::kMicrosecond);

// Composing the window's 280 x 651 area of the screen from its surface.
void BM_ComposeWindowWithTwentyChildren(benchmark::State& state) {
  Tree t = MakeTree();
  RECT area{100, 100, 380, 751};
  for (auto _ : state) benchmark::DoNotOptimize(platform::win::ComposeScreen(&area));
  Free(t);
}
BENCHMARK(BM_ComposeWindowWithTwentyChildren)->Unit(benchmark::kMicrosecond);

// Both together: what a full redraw of the window costs until the screen shows it.
void BM_RepaintAndComposeWindowWithTwentyChildren(benchmark::State& state) {
  Tree t = MakeTree();
  RECT area{100, 100, 380, 751};
  for (auto _ : state) {
    RedrawWindow(t.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    platform::win::PaintPending();
    benchmark::DoNotOptimize(platform::win::ComposeScreen(&area));
  }
  Free(t);
}
BENCHMARK(BM_RepaintAndComposeWindowWithTwentyChildren)->Unit(benchmark::kMicrosecond);

}  // namespace
