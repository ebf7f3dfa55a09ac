// One caret on the screen: clicking from one transparent edit (a skinned form's fields, drawn
// over their parent's picture) into another leaves no caret behind in the first.
#include "DesktopChild.h"
#include "OutsideView.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/ControlStyles.h"

namespace desktoptest {
namespace {

// Columns of the screen rectangle holding a caret: a run of at least 8 dark pixels one above the
// other (the window and the fields are light, and the fields hold no text).
int CaretColumns(const OutsideView& view, RECT r) {
  const std::vector<std::uint32_t> pixels = view.ScreenPixels(r);
  const int w = r.right - r.left, h = r.bottom - r.top;
  if (pixels.size() != static_cast<std::size_t>(w * h)) return -1;
  int columns = 0;
  for (int x = 0; x < w; ++x) {
    int run = 0, longest = 0;
    for (int y = 0; y < h; ++y) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y * w + x)];
      run = ((p >> 16) & 0xFF) < 0x40 && ((p >> 8) & 0xFF) < 0x40 && (p & 0xFF) < 0x40 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
    if (longest >= 8) ++columns;
  }
  return columns;
}

TEST(Caret, ItLeavesTheTransparentFieldThatLosesTheFocus) {
  DESKTOP_CHILD_ONLY();
  OutsideView view;
  auto& form = MakeWindow(L"caret-form", WS_POPUP | WS_VISIBLE, 0, RECT{100, 100, 400, 200});
  form.color = RGB(240, 228, 200);
  // The fields leave their background to the form, as skinned fields do.
  form.onMessage = [](UINT m, WPARAM wp, LPARAM, LRESULT* answer) {
    if (m != WM_CTLCOLOREDIT) return false;
    SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
    *answer = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
  };
  HWND fields[2];
  for (int i = 0; i < 2; ++i)
    fields[i] = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 20 + 140 * i, 30, 120, 24,
                                form.hwnd, nullptr, nullptr, nullptr);
  ASSERT_TRUE(ServeUntil([&] { return view.IsViewable(view.FindByName("caret-form")); }));
  const RECT first{120, 130, 240, 154}, second{260, 130, 380, 154};

  view.Click(140, 142);
  ASSERT_TRUE(ServeUntil([&] { return GetFocus() == fields[0] && CaretColumns(view, first) == 1; }))
      << CaretColumns(view, first);
  view.Click(280, 142);
  ASSERT_TRUE(ServeUntil([&] { return GetFocus() == fields[1] && CaretColumns(view, second) == 1; }))
      << CaretColumns(view, second);
  Settle(100);
  view.SaveScreenRect(ArtifactPath("caret-moved.png"), RECT{100, 100, 400, 200});
  EXPECT_EQ(CaretColumns(view, first), 0) << "the first field keeps a caret";
  EXPECT_EQ(CaretColumns(view, second), 1);
}

}  // namespace
}  // namespace desktoptest
