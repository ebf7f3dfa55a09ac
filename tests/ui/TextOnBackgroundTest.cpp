// The texts written straight onto the user's background read on every background the skin chooser
// offers: the time on the time panel and the reminder rows, each colour against the average of the
// surface behind it.
#include "CalendarWindowFixture.h"
#include "support/Contrast.h"
#include "ui/CReminWnd.h"
#include "ui/CTimeWnd.h"
#include "ui/ReminderRows.h"

using namespace uitest;

namespace {

// The average of a panel's surface under one of its children.
COLORREF BehindChild(CJiuGongBaseDlg& panel, CWnd& child) {
  RECT r;
  child.GetWindowRect(&r);
  panel.ScreenToClient(&r);
  EXPECT_GT(r.right - r.left, 20);
  EXPECT_GT(r.bottom - r.top, 10);
  return wintest::AverageColour(panel.GetMemoryDC()->GetSafeHdc(), r);
}

TEST_F(CalendarWindowTest, TheTimeAndTheReminderRowsReadOnEveryShippedBackground) {
  Open();
  WriteSetting(L"IsShowWhichOne", 15);  // every panel expanded
  Place();
  Pump();
  auto* time = dynamic_cast<CTimeWnd*>(&wnd_->TimePanel());
  auto* reminders = dynamic_cast<CReminWnd*>(wnd_->Panel(2).pWnd);
  ASSERT_NE(time, nullptr);
  ASSERT_NE(reminders, nullptr);
  for (const wchar_t* background : {L"skin/BG1.jpg", L"skin/BG2.jpg", L"skin/BG3.jpg"}) {
    SCOPED_TRACE(platform::WideToUtf8(background));
    context_->SetBackgroundImage(background);
    ASSERT_TRUE(context_->RefreshRegisteredWindows());
    Pump();
    const COLORREF behindTime = BehindChild(*time, time->TimeButton());
    for (COLORREF text : {CTimeWnd::kTimeColour, CTimeWnd::kLuckyTimeColour, CTimeWnd::kUnluckyTimeColour})
      EXPECT_GE(wintest::ContrastRatio(text, behindTime), wintest::kLegibleContrast)
          << std::hex << "time " << text << " on " << behindTime;
    const COLORREF behindRows = BehindChild(*reminders, reminders->List());
    for (COLORREF text : {ui::kReminderSoon, ui::kReminderWeek, ui::kReminderLater})
      EXPECT_GE(wintest::ContrastRatio(text, behindRows), wintest::kLegibleContrast)
          << std::hex << "reminder row " << text << " on " << behindRows;
  }
}

}  // namespace
