// Edits draw their text in the colour their parent sets in WM_CTLCOLOREDIT, single-line and
// multi-line alike.
#include "platform/gdi/Gdi.h"
#include "platform/win/Screen.h"
#include "platform/win/StdControls.h"
#include "support/WinFixture.h"

using namespace wintest;
namespace pw = platform::win;

namespace {

class EditColourTest : public WinTest {};

TEST_F(EditColourTest, TextTakesTheColourThePaintersParentChooses) {
  constexpr COLORREF kRed = RGB(220, 0, 0);
  HWND parent = Make({0, 0, 400, 200});
  On(parent, [](HWND, UINT msg, WPARAM wParam, LPARAM, bool* handled) -> LRESULT {
    if (msg != WM_CTLCOLOREDIT) return 0;
    *handled = true;
    SetTextColor(reinterpret_cast<HDC>(wParam), kRed);
    return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
  });
  for (DWORD multi : {0u, static_cast<DWORD>(ES_MULTILINE)}) {
    SCOPED_TRACE(multi);
    HWND edit = CreateWindowExW(0, L"Edit", L"MMMM 红红红", WS_CHILD | WS_VISIBLE | multi, 10, 10, 200, 40, parent,
                                nullptr, nullptr, nullptr);
    pw::PaintPending();
    int red = 0, dark = 0;
    for (int y = 10; y < 50; ++y)
      for (int x = 10; x < 210; ++x) {
        const COLORREF c = pw::ScreenPixel(POINT{x, y});
        red += GetRValue(c) > 150 && GetGValue(c) < 90 && GetBValue(c) < 90;
        dark += GetRValue(c) < 60 && GetGValue(c) < 60 && GetBValue(c) < 60;
      }
    EXPECT_GT(red, 20);
    EXPECT_EQ(dark, 0);
    DestroyWindow(edit);
  }
}

}  // namespace
