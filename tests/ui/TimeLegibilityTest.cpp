// The time on the time panel reads on every background the skin chooser offers: each of its colours
// against the average of the panel's surface under the time button.
#include "CalendarWindowFixture.h"
#include "support/Contrast.h"
#include "ui/CTimeWnd.h"

using namespace uitest;

namespace {

COLORREF AverageOf(CDC& dc, const RECT& r) {
  double red = 0, green = 0, blue = 0;
  int n = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) {
      const COLORREF c = dc.GetPixel(x, y);
      red += GetRValue(c), green += GetGValue(c), blue += GetBValue(c);
      ++n;
    }
  return n ? RGB(static_cast<BYTE>(red / n), static_cast<BYTE>(green / n), static_cast<BYTE>(blue / n)) : RGB(255, 0, 255);
}

TEST_F(CalendarWindowTest, TheTimeReadsOnEveryShippedBackground) {
  Open();
  Pump();
  auto* panel = dynamic_cast<CTimeWnd*>(&wnd_->TimePanel());
  ASSERT_NE(panel, nullptr);
  for (const wchar_t* background : {L"skin/BG1.jpg", L"skin/BG2.jpg", L"skin/BG3.jpg"}) {
    SCOPED_TRACE(platform::WideToUtf8(background));
    context_->SetBackgroundImage(background);
    ASSERT_TRUE(context_->RefreshRegisteredWindows());
    Pump();
    RECT button;
    panel->TimeButton().GetWindowRect(&button);
    panel->ScreenToClient(&button);
    ASSERT_GT(button.right - button.left, 20);
    const COLORREF behind = AverageOf(*panel->GetMemoryDC(), button);
    for (COLORREF text : {CTimeWnd::kTimeColour, CTimeWnd::kLuckyTimeColour, CTimeWnd::kUnluckyTimeColour})
      EXPECT_GE(wintest::ContrastRatio(text, behind), wintest::kLegibleContrast)
          << std::hex << "text " << text << " on " << behind;
  }
}

}  // namespace
