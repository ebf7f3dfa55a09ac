// Days picked in the pop-up calendar of the calendar window by a person's pointer, on a display of
// its own: every line of the window then speaks of the picked day (the day lines, the almanac's
// suitable, avoided and clash rows, the clock's hours), also after a day of another year. The
// pop-up's year arrows stop at the almanac's last year, and a day of the year after it cannot be
// picked.
#include <gtest/gtest.h>

#include <string>

#include "CalendarWindowFixture.h"
#include "OnScreen.h"
#include "calendar/GanZhi.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "platform/win/Clock.h"
#include "ui/AlmanacTermSearch.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/CSubTodayHlDlg.h"
#include "ui/CTimeWnd.h"
#include "ui/CTodayHuaLiWnd.h"

namespace uitest {
namespace {

namespace pw = platform::win;

DateInfo DayOf(const DateInfo& d) { return DateInfo(d.year, d.month, d.day); }

class PickedDayOnScreen : public OnScreen<CalendarWindowTest> {
 protected:
  void SetUp() override {
    OnScreen<CalendarWindowTest>::SetUp();
    if (!desktoptest::IsChild()) return;
    SYSTEMTIME now{};
    now.wYear = 2098, now.wMonth = 12, now.wDay = 20, now.wHour = 10;
    pw::SetLocalTimeOverride(now);
    Open();
    wnd_->SetWindowPos(nullptr, kScreenWidth - CParvelCalendarWnd::kWidth - 20, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    input_->ServeUntil([&] { return Time().DayLines().size() == 4 && !Almanac().YiText().IsEmpty(); },
                       "the calendar window's first day");
  }
  void TearDown() override {
    pw::ClearLocalTimeOverride();
    OnScreen<CalendarWindowTest>::TearDown();
  }

  CTimeWnd& Time() { return dynamic_cast<CTimeWnd&>(wnd_->TimePanel()); }
  CSubTodayHlDlg& Almanac() { return *dynamic_cast<CTodayHuaLiWnd&>(*wnd_->Panel(1).pWnd).SubPanel(); }
  CAlendarHelpPopView& Popup() { return Time().PopupCalendar(); }
  CDateInfoWnd& Grid() { return *Popup().GetGrid(); }

  // A press and release on the time panel's date box opens the pop-up calendar.
  void OpenPopup() {
    ASSERT_FALSE(Popup().IsWindowVisible());
    input_->ClickAt(Time().m_hWnd, Time().DateBoxRect().CenterPoint());
    ASSERT_TRUE(input_->ServeUntil([&] { return Popup().IsWindowVisible() != FALSE; }, "the pop-up calendar"));
  }
  // The shown month's cell of a day (another month's when otherMonth); -1 when none shows it.
  int CellOf(const DateInfo& day, bool otherMonth) {
    const ui::MonthCells& cells = Grid().Cells();
    for (int i = 0; i < ui::kGridCells; ++i)
      if (DayOf(cells.cells[i].date) == day && (cells.cells[i].otherMonth != FALSE) == otherMonth) return i;
    return -1;
  }
  void ClickCell(int index) {
    ASSERT_GE(index, 0);
    input_->ClickAt(Grid().m_hWnd, CRect(Grid().Cells().cells[index].rect).CenterPoint());
  }
  // Clicks a year arrow and serves until the year shown is the one expected, and a little longer,
  // so that a click that should change nothing is seen to have changed nothing.
  void StepYear(UINT arrow, int expected) {
    input_->Click(Popup().GetDlgItem(static_cast<int>(arrow))->m_hWnd);
    const ULONGLONG settled = GetTickCount64() + 300;
    input_->ServeUntil([&] { return Popup().m_nShownYear == expected && GetTickCount64() > settled; },
                       "the year " + std::to_string(expected) + " shown");
  }
  // Every line of the window speaks of the day: its stem-branch in the day lines, the almanac's
  // rows of that day, the clock's hours of that day.
  void ExpectTheWindowSpeaksOf(const DateInfo& picked) {
    DateInfo day = DayOf(picked);
    CCYjInfo lists;
    ASSERT_TRUE(ui::LocalFacade()->Call(CMD_GET_DAY_YIJI_ORDER, &day, &lists));
    const std::wstring yi = platform::GbkToWide(lists.sAppropriate), chong = platform::GbkToWide(lists.sCrash);
    const std::wstring dayName = platform::GbkToWide(GetDayGanZhi(day)) + L"日";
    const bool spoken = input_->ServeUntil(
        [&] {
          return DayOf(context_->GetCurrentDate()) == day && Time().DayLines().size() == 4 &&
                 Time().DayLines()[1].find(dayName) != std::wstring::npos && Almanac().YiText().str() == yi &&
                 Almanac().ChongText().str() == chong && DayOf(Time().Clock().HoursDay()) == day &&
                 Time().Clock().HasHourLuck();
        },
        "the window speaking of " + std::to_string(day.year) + "-" + std::to_string(day.month) + "-" +
            std::to_string(day.day));
    if (spoken) return;
    const DateInfo current = context_->GetCurrentDate();
    ADD_FAILURE() << "current date " << current.year << "-" << current.month << "-" << current.day << ", day line \""
                  << platform::WideToUtf8(Time().DayLines().size() == 4 ? Time().DayLines()[1] : L"") << "\", clash \""
                  << platform::WideToUtf8(Almanac().ChongText().str()) << "\" (of the day: \""
                  << platform::WideToUtf8(chong) << "\")";
  }
};

TEST_F(PickedDayOnScreen, EveryLineSpeaksOfThePickedDayAndTheYearsEndWithTheAlmanacs) {
  ON_SCREEN_ONLY();
  OpenPopup();
  ClickCell(CellOf(DateInfo(2098, 12, 3), false));
  ExpectTheWindowSpeaksOf(DateInfo(2098, 12, 3));

  // Up a year, and again: the arrows stop at 2099.
  OpenPopup();
  StepYear(ui::IDC_YEAR_UP, 2099);
  StepYear(ui::IDC_YEAR_UP, 2099);
  StepYear(ui::IDC_YEAR_UP, 2099);
  EXPECT_EQ(wintest::TextOfWindow(Popup().GetDlgItem(ui::IDC_YEAR_LABEL)->m_hWnd), L"2099");
  input_->View().SaveScreen(Artifact("picked-day-last-year.png"));
  // January 2100 after December 2099 cannot be picked: the pop-up stays, the day does not change.
  ClickCell(CellOf(DateInfo(2100, 1, 2), true));
  const ULONGLONG settled = GetTickCount64() + 300;
  input_->ServeUntil([&] { return GetTickCount64() > settled; }, "a moment");
  EXPECT_TRUE(Popup().IsWindowVisible());
  EXPECT_EQ(DayOf(context_->GetCurrentDate()), DateInfo(2099, 12, 3));
  // Its last day can.
  ClickCell(CellOf(DateInfo(2099, 12, 31), false));
  ExpectTheWindowSpeaksOf(DateInfo(2099, 12, 31));
  EXPECT_FALSE(Popup().IsWindowVisible());
  input_->View().SaveScreen(Artifact("picked-day-2099-12-31.png"));
}

}  // namespace
}  // namespace uitest
