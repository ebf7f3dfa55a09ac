// Speed of the window layer: posting and sending messages, repainting a window tree and composing
// the screen from it. The tree is drawn as the calendar window is: a shaped top-level window and
// its panels each paint double-buffered from skin pictures and text, and a half-transparent
// pop-up lies over them, so the compositor cuts shapes and blends as it does for the real windows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiPlus.h"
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

// The skin: pictures with a colour gradient and some transparency, and the two fonts.
struct Skin {
  std::unique_ptr<Gdiplus::Bitmap> background, frame, panel;
  std::vector<std::unique_ptr<Gdiplus::Bitmap>> icons;
  HFONT font = nullptr, bold = nullptr;
  int repaints = 0;  // changes the clock panel's text on every repaint
};
Skin* g_skin = nullptr;

std::unique_ptr<Gdiplus::Bitmap> MakePicture(int w, int h, BYTE hue) {
  auto bitmap = std::make_unique<Gdiplus::Bitmap>(w, h, PixelFormat32bppARGB);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      bitmap->SetPixel(x, y, Gdiplus::Color(static_cast<BYTE>(x == 0 || y == 0 ? 128 : 255), hue,
                                            static_cast<BYTE>(x * 255 / w), static_cast<BYTE>(y * 255 / h)));
  return bitmap;
}

// A nine-piece frame of a 40 x 40 picture with 10-pixel corners over a w x h area.
void DrawFrame(Gdiplus::Graphics& g, Gdiplus::Bitmap* frame, int w, int h) {
  const int m = 10;
  const Gdiplus::Rect parts[9][2] = {
      {{0, 0, m, m}, {0, 0, m, m}},           {{m, 0, 20, m}, {m, 0, w - 2 * m, m}},
      {{30, 0, m, m}, {w - m, 0, m, m}},      {{0, m, m, 20}, {0, m, m, h - 2 * m}},
      {{m, m, 20, 20}, {m, m, w - 2 * m, h - 2 * m}}, {{30, m, m, 20}, {w - m, m, m, h - 2 * m}},
      {{0, 30, m, m}, {0, h - m, m, m}},      {{m, 30, 20, m}, {m, h - m, w - 2 * m, m}},
      {{30, 30, m, m}, {w - m, h - m, m, m}},
  };
  for (const auto& p : parts) g.DrawImage(frame, p[1], p[0].X, p[0].Y, p[0].Width, p[0].Height, Gdiplus::UnitPixel);
}

// Paints a window double-buffered, as the window framework does: draw(memory DC, width, height),
// then one copy to the window.
template <typename Draw>
void PaintBuffered(HWND h, Draw draw) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  RECT r;
  GetClientRect(h, &r);
  HDC memory = CreateCompatibleDC(dc);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, r.right, r.bottom);
  HGDIOBJ old = SelectObject(memory, bitmap);
  draw(memory, static_cast<int>(r.right), static_cast<int>(r.bottom));
  BitBlt(dc, 0, 0, r.right, r.bottom, memory, 0, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  EndPaint(h, &ps);
}

// The calendar window: tiled background, nine-piece frame, title.
LRESULT CalendarProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ERASEBKGND) return 1;
  if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
  PaintBuffered(h, [](HDC dc, int width, int height) {
    {
      Gdiplus::Graphics g(dc);
      Gdiplus::TextureBrush tile(g_skin->background.get());
      g.FillRectangle(&tile, 0, 0, width, height);
      DrawFrame(g, g_skin->frame.get(), width, height);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(60, 40, 20));
    HGDIOBJ old = SelectObject(dc, g_skin->bold);
    RECT title{10, 4, width - 10, 22};
    DrawTextW(dc, L"2024年12月17日 星期二", -1, &title, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    SelectObject(dc, old);
  });
  return 0;
}

// A panel: its frame, an icon and two lines of text; the first panel is the clock, whose text is
// new on every repaint.
LRESULT PanelProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_ERASEBKGND) return 1;
  if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
  const int index = static_cast<int>(GetWindowLongPtrW(h, GWLP_USERDATA));
  PaintBuffered(h, [index](HDC dc, int width, int height) {
    {
      Gdiplus::Graphics g(dc);
      DrawFrame(g, g_skin->panel.get(), width, height);
      g.DrawImage(g_skin->icons[static_cast<std::size_t>(index) % g_skin->icons.size()].get(), 6, 6);
    }
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(30, 30, 30));
    HGDIOBJ old = SelectObject(dc, g_skin->font);
    wchar_t line[64];
    if (index == 0) std::swprintf(line, 64, L"%02d:%02d:%02d", 8 + g_skin->repaints / 3600 % 12, g_skin->repaints / 60 % 60, g_skin->repaints % 60);
    else std::swprintf(line, 64, L"宜：嫁娶 %d", index);
    RECT first{42, 6, width - 4, 22};
    DrawTextW(dc, line, -1, &first, DT_SINGLELINE | DT_END_ELLIPSIS);
    RECT second{42, 24, width - 4, height - 4};
    DrawTextW(dc, L"忌：动土 破土", -1, &second, DT_SINGLELINE | DT_END_ELLIPSIS);
    SelectObject(dc, old);
  });
  if (index == 0) ++g_skin->repaints;
  return 0;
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
  wc.lpfnWndProc = CalendarProc;
  wc.lpszClassName = L"BenchCalendar";
  RegisterClassW(&wc);
  wc.lpfnWndProc = PanelProc;
  wc.lpszClassName = L"BenchPanel";
  RegisterClassW(&wc);
  g_skin = new Skin;
  g_skin->background = MakePicture(64, 64, 200);
  g_skin->frame = MakePicture(40, 40, 90);
  g_skin->panel = MakePicture(40, 40, 150);
  for (int i = 0; i < 12; ++i) g_skin->icons.push_back(MakePicture(32, 32, static_cast<BYTE>(20 * i)));
  g_skin->font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, L"宋体");
  g_skin->bold = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, FF_SWISS, L"宋体");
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

// SendMessage to a window of the calling thread: a direct call of its window procedure.
void BM_SendMessageSameThread(benchmark::State& state) {
  Setup();
  HWND h = CreateWindowExW(0, L"BenchCount", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  g_received = 0;
  for (auto _ : state) benchmark::DoNotOptimize(SendMessageW(h, UM_COUNT, 0, 0));
  if (g_received != static_cast<long>(state.iterations())) state.SkipWithError("messages were lost");
  DestroyWindow(h);
}
BENCHMARK(BM_SendMessageSameThread);

// The calendar window (280 x 651, corners cut) at (100, 100) with 20 panels, and a half-transparent
// round pop-up (200 x 150, alpha 100) over its lower half.
struct Tree {
  HWND top = nullptr;
  HWND popup = nullptr;
};

constexpr RECT kArea{100, 100, 380, 751};

HRGN CutCorners(int w, int h) {
  const POINT points[] = {{5, 0}, {w - 5, 0}, {w, 5}, {w, h - 5}, {w - 5, h}, {5, h}, {0, h - 5}, {0, 5}};
  return CreatePolygonRgn(points, 8, WINDING);
}

Tree MakeTree(benchmark::State& state) {
  Setup();
  Tree t;
  t.top = CreateWindowExW(0, L"BenchCalendar", L"", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 100, 100, 280, 651,
                          nullptr, nullptr, nullptr, nullptr);
  SetWindowRgn(t.top, CutCorners(280, 651), FALSE);
  for (int i = 0; i < 20; ++i) {
    HWND c = CreateWindowExW(0, L"BenchPanel", L"", WS_CHILD | WS_VISIBLE, 10 + (i % 2) * 130, 24 + (i / 2) * 62, 120,
                             58, t.top, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(100 + i)), nullptr, nullptr);
    SetWindowLongPtrW(c, GWLP_USERDATA, i);
  }
  t.popup = CreateWindowExW(WS_EX_LAYERED | WS_EX_TOOLWINDOW, L"BenchPanel", L"", WS_POPUP | WS_VISIBLE, 160, 500, 200,
                            150, nullptr, nullptr, nullptr, nullptr);
  SetWindowLongPtrW(t.popup, GWLP_USERDATA, 7);
  SetLayeredWindowAttributes(t.popup, 0, 100, LWA_ALPHA);
  SetWindowRgn(t.popup, CreateRoundRectRgn(0, 0, 201, 151, 12, 12), FALSE);
  platform::win::PaintPending();
  // The panels must show on the screen: a cut corner shows the desktop, a panel's icon its own colour.
  const COLORREF corner = platform::win::ScreenPixel(POINT{100, 100});
  const COLORREF icon = platform::win::ScreenPixel(POINT{110 + 6 + 20, 124 + 6 + 20});
  const COLORREF background = platform::win::ScreenPixel(POINT{100 + 135, 100 + 640});
  if (corner != RGB(0, 0, 0) || icon == background) state.SkipWithError("the panels do not reach the screen");
  return t;
}

void Free(Tree& t) {
  DestroyWindow(t.popup);
  DestroyWindow(t.top);
}

void Redraw(const Tree& t) {
  RedrawWindow(t.top, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  RedrawWindow(t.popup, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
  platform::win::PaintPending();
}

// Repainting the whole tree: invalidation and 22 double-buffered paints.
void BM_RepaintCalendarLikeWindow(benchmark::State& state) {
  Tree t = MakeTree(state);
  for (auto _ : state) Redraw(t);
  Free(t);
}
BENCHMARK(BM_RepaintCalendarLikeWindow)->Unit(benchmark::kMicrosecond);

// Composing the window's 280 x 651 area of the screen: the cut shape and the blended pop-up.
void BM_ComposeCalendarLikeWindow(benchmark::State& state) {
  Tree t = MakeTree(state);
  for (auto _ : state) benchmark::DoNotOptimize(platform::win::ComposeScreen(&kArea));
  Free(t);
}
BENCHMARK(BM_ComposeCalendarLikeWindow)->Unit(benchmark::kMicrosecond);

// Both together: what a full redraw costs until the screen shows it.
void BM_RepaintAndComposeCalendarLikeWindow(benchmark::State& state) {
  Tree t = MakeTree(state);
  for (auto _ : state) {
    Redraw(t);
    benchmark::DoNotOptimize(platform::win::ComposeScreen(&kArea));
  }
  Free(t);
}
BENCHMARK(BM_RepaintAndComposeCalendarLikeWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
