/*
 * Gives the control tests a host window and helpers that act and measure through the screen. SetUp
 * starts the base fixture, counts the GDI objects and then makes the host; TearDown goes the
 * opposite way. Points are given in a window's client coordinates, and ScreenPoint converts them
 * for the pointer and pixel helpers. PictureOver works out the colour a skin picture should give,
 * which Near can compare with what PixelAt reads.
 */
#include "ControlsFixture.h"

#include "platform/base/ProgramFolder.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/win/Screen.h"

#include <string>

namespace controlstest {

BOOL HostWnd::Make(int x, int y, int cx, int cy) {
  return CreateEx(0, nullptr, L"控件演示", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr);
}

BOOL HostWnd::OnEraseBkgnd(CDC* dc) {
  RECT r;
  GetClientRect(&r);
  dc->FillSolidRect(&r, kHostBackground);
  return TRUE;
}

BOOL HostWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Recorded before the base handles it, so a command is kept whether or not anything reacts to
  // it.
  commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
  return CWnd::OnCommand(wParam, lParam);
}

LRESULT HostWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // A test can watch each message here and, by setting handled, replace the base's answer;
  // otherwise the hook's result is dropped.
  if (onMessage) {
    bool handled = false;
    const LRESULT r = onMessage(msg, wParam, lParam, &handled);
    if (handled) return r;
  }
  return CWnd::WindowProc(msg, wParam, lParam);
}

HWND OpenMenuWindow() {
  HWND found = nullptr;
  EnumWindows(
      [](HWND h, LPARAM p) {
        wchar_t name[16] = {0};
        GetClassNameW(h, name, 16);
        // #32768 is the system's window class for menus.
        if (std::wstring(name) == L"#32768" && IsWindowVisible(h)) *reinterpret_cast<HWND*>(p) = h;
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

ControlsTest::ControlsTest() { platform::SetProgramFolderForTesting(ALMANAC_APP_DIR); }

void ControlsTest::SetUp() {
  WinTest::SetUp();
  // Counted before host_ exists, so the host's own objects are not part of the baseline.
  gdiBefore_ = platform::gdi::LiveGdiObjects();
  ASSERT_TRUE(host_.Make(100, 100, 480, 320));
}

void ControlsTest::TearDown() {
  if (host_.GetSafeHwnd()) host_.DestroyWindow();
  WinTest::TearDown();
  platform::SetProgramFolderForTesting({});
}

POINT ControlsTest::ScreenPoint(HWND wnd, int x, int y) {
  POINT p{x, y};
  ClientToScreen(wnd, &p);
  return p;
}

COLORREF ControlsTest::PixelAt(HWND wnd, int x, int y) {
  platform::win::PaintPending();
  return platform::win::ScreenPixel(ScreenPoint(wnd, x, y));
}

COLORREF ControlsTest::PictureOver(const wchar_t* relativeName, int x, int y, COLORREF background) {
  const std::filesystem::path file = std::filesystem::path(ALMANAC_APP_DIR) / platform::PathFromWide(relativeName);
  Gdiplus::Bitmap picture(platform::PathToWide(file).c_str());
  Gdiplus::Color c;
  // A missing picture or a point outside it counts as fully transparent.
  if (picture.GetPixel(x, y, &c) != Gdiplus::Ok) return background;
  // Adding 127 rounds to the nearest value: 200 at alpha 100 over 40 gives 26200 / 255 = 102.7,
  // stored as 103.
  auto blend = [&](int over, int under) { return (over * c.GetA() + under * (255 - c.GetA()) + 127) / 255; };
  return RGB(blend(c.GetR(), GetRValue(background)), blend(c.GetG(), GetGValue(background)),
             blend(c.GetB(), GetBValue(background)));
}

bool ControlsTest::Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::filesystem::path ControlsTest::Artifact(const char* name) {
  const std::filesystem::path folder = std::filesystem::path(ALMANAC_TEST_ARTIFACTS) / "controls";
  std::filesystem::create_directories(folder);
  return folder / name;
}

void ControlsTest::HoverOver(HWND wnd, int x, int y) {
  platform::win::InjectMouseMove(ScreenPoint(wnd, x, y));
  platform::win::PumpPending();
  // Moves the clock past the hover time; the second pump then delivers what has become due.
  platform::win::AdvanceTime(2);
  platform::win::PumpPending();
}

std::string Describe(const platform::gdi::GdiObjectCounts& c) {
  return "dcs " + std::to_string(c.dcs) + ", bitmaps " + std::to_string(c.bitmaps) + ", brushes " +
         std::to_string(c.brushes) + ", pens " + std::to_string(c.pens) + ", fonts " + std::to_string(c.fonts) +
         ", regions " + std::to_string(c.regions);
}

}  // namespace controlstest
