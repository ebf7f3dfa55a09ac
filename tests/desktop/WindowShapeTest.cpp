// Window shapes reach the desktop through the X shape extension: a pop-up's round rectangle
// leaves its corners to whatever lies below.
#include <algorithm>

#include "DesktopChild.h"
#include "OutsideView.h"
#include "platform/gdi/Gdi.h"

namespace desktoptest {
namespace {

bool Contains(const std::vector<RECT>& rects, int x, int y) {
  return std::any_of(rects.begin(), rects.end(),
                     [&](const RECT& r) { return x >= r.left && y >= r.top && x < r.right && y < r.bottom; });
}

TEST(WindowShape, RoundRectangleCutsTheCorners) {
  DESKTOP_CHILD_ONLY();
  constexpr int kW = 160, kH = 120, kCorner = 24;
  auto& w = MakeWindow(L"shape-popup", WS_POPUP, WS_EX_TOOLWINDOW, RECT{100, 100, 100 + kW, 100 + kH});
  // As the pop-ups shape themselves: a round rectangle over the window plus one pixel.
  SetWindowRgn(w.hwnd, CreateRoundRectRgn(0, 0, kW + 1, kH + 1, kCorner, kCorner), TRUE);
  ShowWindow(w.hwnd, SW_SHOW);
  OutsideView view;
  unsigned long x = 0;
  ASSERT_TRUE(ServeUntil([&] {
    x = view.FindByName("shape-popup");
    return x && view.IsViewable(x) && !view.ShapeRects(x).empty();
  }));
  Settle(100);

  const std::vector<RECT> shape = view.ShapeRects(x);
  HRGN expected = CreateRoundRectRgn(0, 0, kW + 1, kH + 1, kCorner, kCorner);
  int differences = 0;
  for (int py = 0; py < kH; ++py)
    for (int px = 0; px < kW; ++px)
      if (Contains(shape, px, py) != (PtInRegion(expected, px, py) != FALSE)) ++differences;
  DeleteObject(expected);
  EXPECT_EQ(differences, 0);
  EXPECT_FALSE(Contains(shape, 0, 0));
  EXPECT_FALSE(Contains(shape, kW - 1, kH - 1));
  EXPECT_TRUE(Contains(shape, kW / 2, 0));

  // On the screen the window's colour fills the middle and not the cut corners.
  const RECT r = view.ScreenRect(x);
  EXPECT_EQ(view.ScreenPixel(r.left + kW / 2, r.top + kH / 2), 0xC82828u);
  EXPECT_NE(view.ScreenPixel(r.left + 1, r.top + 1), 0xC82828u);
  EXPECT_NE(view.ScreenPixel(r.right - 2, r.bottom - 2), 0xC82828u);
  EXPECT_TRUE(view.SaveScreen(ArtifactPath("round-rectangle.png")));

  // Without a region the window is a plain rectangle again.
  SetWindowRgn(w.hwnd, nullptr, TRUE);
  EXPECT_TRUE(ServeUntil([&] { return Contains(view.ShapeRects(x), 0, 0); }));
}

}  // namespace
}  // namespace desktoptest
