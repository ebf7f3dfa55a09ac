// The time on the time panel reads on every background the skin chooser offers: each of its colours
// against the average of the panel's surface under the time button.
#include "CalendarWindowFixture.h"
#include "support/Contrast.h"
#include "ui/CTimeWnd.h"

using namespace uitest;

namespace {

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
    const COLORREF behind = wintest::AverageColour(panel->GetMemoryDC()->GetSafeHdc(), button);
    for (COLORREF text : {CTimeWnd::kTimeColour, CTimeWnd::kLuckyTimeColour, CTimeWnd::kUnluckyTimeColour})
      EXPECT_GE(wintest::ContrastRatio(text, behind), wintest::kLegibleContrast)
          << std::hex << "text " << text << " on " << behind;
  }
}

}  // namespace
