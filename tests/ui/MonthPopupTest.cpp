// The pop-up month calendar's buttons: years from 1900 to 2099, months without wrapping, the
// current date following every step silently, the day limited to the month's length, today, and
// hiding on deactivation except while the opening press is held.
#include "MonthPopupFixture.h"
#include "platform/win/Input.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

class MonthPopupButtonsTest : public MonthPopupTest {
 protected:
  void Press(UINT id, int times = 1) {
    for (int i = 0; i < times; ++i) Click(ControlCentre(id));
  }
};

// The years of the almanac's readings: 1900 to 2099.
TEST_F(MonthPopupButtonsTest, YearsRunFrom1900To2099) {
  Open(2098, 5, 10);
  Press(ui::IDC_YEAR_UP);
  EXPECT_EQ(pop_->m_nShownYear, 2099);
  Press(ui::IDC_YEAR_UP, 2);
  EXPECT_EQ(pop_->m_nShownYear, 2099);
  EXPECT_EQ(Label(ui::IDC_YEAR_LABEL), L"2099");
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2099, 5, 10, 10, 20));
  pop_->m_nShownYear = 1901;
  Press(ui::IDC_YEAR_DOWN, 3);
  EXPECT_EQ(pop_->m_nShownYear, 1900);
  EXPECT_EQ(Label(ui::IDC_YEAR_LABEL), L"1900");
  EXPECT_EQ(Label(ui::IDC_LUNAR_YEAR_LABEL), L"庚子年");
  EXPECT_EQ(Grid().Cells().cells[Grid().Cells().firstWeekday - 1].date.year, 1900);
  EXPECT_TRUE(pop_->IsWindowVisible());
  EXPECT_TRUE(DateChanges().empty());
}

TEST_F(MonthPopupButtonsTest, MonthsStopAtJanuaryAndDecemberAndTheCurrentDateFollows) {
  Open(2015, 11, 10);
  Press(ui::IDC_MONTH_UP);
  EXPECT_EQ(pop_->m_nShownMonth, 12);
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 12, 10, 10, 20));
  Press(ui::IDC_MONTH_UP);
  EXPECT_EQ(pop_->m_nShownMonth, 12);
  EXPECT_EQ(pop_->m_nShownYear, 2015);
  EXPECT_EQ(Grid().ScrollBar().GetScrollPos(), 11);
  Press(ui::IDC_MONTH_DOWN, 12);
  EXPECT_EQ(pop_->m_nShownMonth, 1);
  EXPECT_EQ(Label(ui::IDC_MONTH_LABEL), L"1");
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 1, 10, 10, 20));
  EXPECT_TRUE(DateChanges().empty());  // the panels are told only when a day is picked
}

TEST_F(MonthPopupButtonsTest, BrowsingToAShorterMonthLimitsTheDay) {
  const struct {
    DateInfo today;
    UINT button;
    DateInfo current;
  } cases[] = {
      {DateInfo(2015, 1, 31), ui::IDC_MONTH_UP, DateInfo(2015, 2, 28, 10, 20)},
      {DateInfo(2016, 3, 31), ui::IDC_MONTH_DOWN, DateInfo(2016, 2, 29, 10, 20)},
      {DateInfo(2015, 5, 31), ui::IDC_MONTH_DOWN, DateInfo(2015, 4, 30, 10, 20)},
      {DateInfo(2016, 2, 29), ui::IDC_YEAR_UP, DateInfo(2017, 2, 28, 10, 20)},
      {DateInfo(2016, 2, 29), ui::IDC_YEAR_DOWN, DateInfo(2015, 2, 28, 10, 20)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.today.month * 100 + c.today.day);
    Open(c.today.year, c.today.month, c.today.day);
    Press(c.button);
    EXPECT_EQ(context_->GetCurrentDate(), c.current);
    EXPECT_EQ(Grid().m_selected, c.current);
    // The clamped day is framed like any selected day.
    bool framed = false;
    for (const auto& cell : Grid().Cells().cells) framed = framed || cell.date == Grid().m_selected;
    EXPECT_TRUE(framed);
    pop_.reset();
  }
}

TEST_F(MonthPopupButtonsTest, TodayPicksTheLocalDateHidesAndPosts) {
  Open(2015, 2, 10, 8, 45);
  Press(ui::IDC_YEAR_DOWN, 2);
  Press(ui::IDC_MONTH_UP, 3);
  ClearLog();
  Press(ui::IDC_TODAY);
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 2, 10, 8, 45));
  EXPECT_EQ(pop_->m_nShownYear, 2015);
  EXPECT_EQ(pop_->m_nShownMonth, 2);
  EXPECT_EQ(Label(ui::IDC_YEAR_LABEL), L"2015");
  EXPECT_FALSE(pop_->IsWindowVisible());
  EXPECT_EQ(DateChanges(), (std::vector<std::pair<WPARAM, LPARAM>>{{0x100, 1}}));
}

TEST_F(MonthPopupButtonsTest, HidesOnDeactivationUnlessTheOpeningPressIsHeld) {
  HWND other = Make({900, 600, 1000, 700});
  Open(2015, 2, 10);
  pop_->m_bHideOnDeactivate = FALSE;  // the time panel holds the press that opened it
  SetActiveWindow(other);
  Pump();
  EXPECT_TRUE(pop_->IsWindowVisible());
  pop_->m_bHideOnDeactivate = TRUE;
  pop_->SetActiveWindow();
  Pump();
  pw::InjectClick(POINT{950, 650});
  Pump();
  EXPECT_FALSE(pop_->IsWindowVisible());
  EXPECT_TRUE(DateChanges().empty());
}

TEST_F(MonthPopupButtonsTest, EscapeAndReturnDoNotCloseIt) {
  Open(2015, 2, 10);
  Grid().SetFocus();
  for (UINT key : {VK_ESCAPE, VK_RETURN}) {
    pw::InjectKeyPress(key);
    Pump();
    EXPECT_TRUE(pop_->IsWindowVisible()) << key;
  }
}

}  // namespace
