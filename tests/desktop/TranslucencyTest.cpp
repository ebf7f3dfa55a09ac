// A half-transparent window on a desktop without a compositor (openbox alone): the program's
// window below it stays visible through it, blended as a compositor would show it, and follows
// that window's changes.
#include "DesktopChild.h"
#include "OutsideView.h"

namespace desktoptest {
namespace {

constexpr BYTE kAlpha = 100;

// src over dst with constant alpha, as 0x00RRGGBB.
std::uint32_t Blend(COLORREF src, std::uint32_t dst) {
  auto mix = [](unsigned s, unsigned d) { return (s * kAlpha + d * (255 - kAlpha) + 127) / 255; };
  return mix(GetRValue(src), (dst >> 16) & 0xFF) << 16 | mix(GetGValue(src), (dst >> 8) & 0xFF) << 8 |
         mix(GetBValue(src), dst & 0xFF);
}

std::uint32_t Rgb(COLORREF c) { return static_cast<std::uint32_t>(GetRValue(c)) << 16 | GetGValue(c) << 8 | GetBValue(c); }

// Channels within 2 of each other (the desktop rounds on its own).
bool Near(std::uint32_t a, std::uint32_t b) {
  for (int shift : {0, 8, 16}) {
    const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
    if (d > 2 || d < -2) return false;
  }
  return true;
}

TEST(Translucent, TheWindowBelowShowsThroughWithoutACompositor) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& below = MakeWindow(L"below-the-cover", WS_POPUP | WS_VISIBLE, 0, RECT{100, 100, 300, 260});
  below.color = RGB(200, 40, 40);
  auto& cover = MakeWindow(L"the-cover", WS_POPUP, WS_EX_LAYERED, RECT{150, 120, 350, 220}, below.hwnd);
  cover.color = RGB(240, 230, 200);
  ASSERT_TRUE(SetLayeredWindowAttributes(cover.hwnd, 0, kAlpha, LWA_ALPHA));
  ShowWindow(cover.hwnd, SW_SHOWNOACTIVATE);
  ASSERT_TRUE(ServeUntil([&] {
    return view.IsViewable(view.FindByName("below-the-cover")) && view.IsViewable(view.FindByName("the-cover"));
  }));

  // Over the window below, and over the bare screen beside it.
  const POINT over{200, 170}, beside{330, 170};
  const std::uint32_t screenBeside = 0;  // the root window of the test display is black
  auto shows = [&](POINT p, std::uint32_t expected) {
    return ServeUntil([&] { return Near(view.ScreenPixel(p.x, p.y), expected); });
  };
  const bool blended = shows(over, Blend(cover.color, Rgb(below.color)));
  view.SaveScreenRect(ArtifactPath("translucent-cover.png"), RECT{80, 80, 380, 280});
  EXPECT_TRUE(blended) << std::hex << "shows " << view.ScreenPixel(over.x, over.y) << ", expected "
                       << Blend(cover.color, Rgb(below.color));
  EXPECT_TRUE(shows(beside, Blend(cover.color, screenBeside))) << std::hex << view.ScreenPixel(beside.x, beside.y);
  // Outside the cover the window below shows as it is.
  EXPECT_TRUE(shows(POINT{120, 240}, Rgb(below.color)));

  // The window below repaints: the cover shows the new picture through it.
  below.color = RGB(30, 60, 190);
  InvalidateRect(below.hwnd, nullptr, FALSE);
  EXPECT_TRUE(shows(over, Blend(cover.color, Rgb(below.color)))) << std::hex << view.ScreenPixel(over.x, over.y);

  // The cover goes: at once, before the program has repainted what it uncovers, the window below
  // shows as it is, with nothing of the cover left on the screen.
  ShowWindow(cover.hwnd, SW_HIDE);
  view.Sync();
  EXPECT_TRUE(Near(view.ScreenPixel(over.x, over.y), Rgb(below.color))) << std::hex << view.ScreenPixel(over.x, over.y);
}

}  // namespace
}  // namespace desktoptest
