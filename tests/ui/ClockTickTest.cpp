// The clock's heartbeat on the virtual clock: the date-change flags at a new minute, hour, day,
// month and year; the current date it stores (a picked day kept until midnight); the worker it
// starts on a new day; the one-hour usage report.
#include "ClockFixture.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

class ClockTickTest : public ClockTest {};

TEST_F(ClockTickTest, FlagsAtEachChangeOfMinuteHourAndDay) {
  const struct {
    const char* what;
    SYSTEMTIME start;
    int seconds;
    std::vector<WPARAM> flags;
    DateInfo current;
  } cases[] = {
      {"within a minute", LocalAt(2015, 3, 10, 9, 30, 5), 50, {}, DateInfo(2015, 3, 10, 9, 30)},
      {"a minute", LocalAt(2015, 3, 10, 9, 30, 58), 3, {0x1}, DateInfo(2015, 3, 10, 9, 31)},
      {"two minutes", LocalAt(2015, 3, 10, 9, 30, 58), 63, {0x1, 0x1}, DateInfo(2015, 3, 10, 9, 32)},
      {"an hour", LocalAt(2015, 3, 10, 9, 59, 59), 1, {0x11}, DateInfo(2015, 3, 10, 10, 0)},
      {"midnight", LocalAt(2015, 3, 10, 23, 59, 59), 1, {0x111}, DateInfo(2015, 3, 11, 0, 0)},
      {"a month end", LocalAt(2015, 2, 28, 23, 59, 30), 31, {0x111}, DateInfo(2015, 3, 1, 0, 0)},
      {"a leap February's end", LocalAt(2016, 2, 28, 23, 59, 59), 61, {0x111, 0x1}, DateInfo(2016, 2, 29, 0, 1)},
      {"a year end", LocalAt(2015, 12, 31, 23, 58, 0), 120, {0x1, 0x111}, DateInfo(2016, 1, 1, 0, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Start(c.start);
    ClearLog();
    pw::AdvanceTime(static_cast<std::uint64_t>(c.seconds) * 1000);
    Pump();
    EXPECT_EQ(DateChanges(), c.flags);
    EXPECT_EQ(context_->GetCurrentDate(), c.current);
    EXPECT_EQ(clockWnd_->Now(), c.current);
    const bool newDay = std::find(c.flags.begin(), c.flags.end(), WPARAM{0x111}) != c.flags.end();
    // A new day asks for that day's hours: the clock's own worker hands them over.
    if (newDay) WaitForData(1);
    EXPECT_EQ(DataRefreshes(), newDay ? 1u : 0u);
    clockWnd_.reset();
  }
}

TEST_F(ClockTickTest, TheStartStoresNowButPostsNothingUntilTheFirstMinute) {
  context_->SetCurrentDate(DateInfo(2001, 1, 1));
  Start(LocalAt(2015, 3, 10, 9, 30, 0));
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 3, 10, 9, 30));
  pw::AdvanceTime(59000);
  Pump();
  EXPECT_TRUE(DateChanges().empty());
  pw::AdvanceTime(1000);
  Pump();
  EXPECT_EQ(DateChanges(), std::vector<WPARAM>{0x1});
}

TEST_F(ClockTickTest, APickedDayKeepsItsDateWithTheTimeMovingOnUntilMidnight) {
  Start(LocalAt(2015, 3, 10, 22, 58, 30), false);
  context_->SetCurrentDate(DateInfo(2014, 7, 20, 8, 0));
  pw::AdvanceTime(30000);  // 22:59
  Pump();
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2014, 7, 20, 22, 59));
  pw::AdvanceTime(60000);  // 23:00, a new hour
  Pump();
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2014, 7, 20, 23, 0));
  pw::AdvanceTime(3600000);  // the local day changes: today again
  Pump();
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 3, 11, 0, 0));
  WaitForData(2);
}

TEST_F(ClockTickTest, NothingIsPostedWithoutACalendarWindow) {
  context_->UnregisterWnd(L"CParvelCalendarWnd");
  Start(LocalAt(2015, 3, 10, 23, 59, 59));
  pw::AdvanceTime(1000);
  Pump();
  EXPECT_TRUE(DateChanges().empty());
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 3, 11, 0, 0));
  WaitForData(2);
}

TEST_F(ClockTickTest, OneHourOfUseIsReportedOnceAtTheFirstMinuteAfterTheHour) {
  Start(LocalAt(2015, 3, 10, 8, 0, 0), false);
  auto reports = [&] {
    std::size_t n = 0;
    for (const auto& m : Messages(main_, {UM_REPORT_MODULE}))
      if (m.wParam == kReportModuleTag && m.lParam == ui::kUsageOneHour) ++n;
    return n;
  };
  pw::AdvanceTime(3600 * 1000);  // 9:00, exactly one hour: not more than an hour yet
  Pump();
  EXPECT_EQ(reports(), 0u);
  pw::AdvanceTime(60 * 1000);
  Pump();
  EXPECT_EQ(reports(), 1u);
  pw::AdvanceTime(120 * 1000);
  Pump();
  EXPECT_EQ(reports(), 1u);
}

}  // namespace
