// The month grid in its pop-up: the cell layout of the skin, clicks on days of the shown month, of
// the months before and after, between cells and past December 2099, the posted date change, the
// scroll bar through the months, the hover highlight, and snapshots of several months.
#include "MonthPopupFixture.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "ui/CAlendarHelpPopViewTemplate.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

const std::pair<WPARAM, LPARAM> kPicked{0x100, 1};

class MonthGridTest : public MonthPopupTest {};

TEST_F(MonthGridTest, OpensOnTodayWithCellsOfTheSkinsSize) {
  context_->SetCurrentDate(DateInfo(2001, 1, 1));
  Open(2015, 2, 10);
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 2, 10, 10, 20));
  EXPECT_EQ(Grid().m_selected, DateInfo(2015, 2, 10, 10, 20));
  RECT grid;
  Grid().GetWindowRect(&grid);
  RECT pop;
  pop_->GetWindowRect(&pop);
  EXPECT_EQ(grid.left - pop.left, 8);
  EXPECT_EQ(grid.top - pop.top, 59);
  EXPECT_EQ(pop.right - pop.left, 271);  // the card's size
  EXPECT_EQ(grid.right - grid.left, 255);
  EXPECT_EQ(grid.bottom - grid.top, 166);
  const RECT& last = Grid().Cells().cells[41].rect;
  EXPECT_EQ(last.left, 6 * 34);
  EXPECT_EQ(last.bottom, 6 * 28);
  EXPECT_EQ(Grid().Cells().cells[6].date, DateInfo(2015, 2, 1, 10, 20));
  EXPECT_TRUE(Grid().Cells().cells[6 + 9].today);
  EXPECT_EQ(Label(ui::IDC_YEAR_LABEL), L"2015");
  EXPECT_EQ(Label(ui::IDC_MONTH_LABEL), L"2");
  EXPECT_EQ(Label(ui::IDC_LUNAR_YEAR_LABEL), L"乙未年");
  EXPECT_TRUE(DateChanges().empty());
  // The card's magenta corner pixels are cut out of the pop-up's shape.
  Gdiplus::Bitmap* card = SkinPicture(L"Image/Normal/SolenHelp/日历-底板_1.png");
  ASSERT_NE(card, nullptr);
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(pop_->m_hWnd, shape), ERROR);
  int cut = 0;
  for (POINT p : {POINT{0, 0}, POINT{270, 0}, POINT{0, 232}, POINT{270, 232}}) {
    Gdiplus::Color c;
    card->GetPixel(p.x, p.y, &c);
    const bool magenta = c.GetR() == 255 && c.GetG() == 0 && c.GetB() == 255;
    EXPECT_EQ(PtInRegion(shape, p.x, p.y) != FALSE, !magenta) << p.x << "," << p.y;
    cut += magenta ? 1 : 0;
  }
  EXPECT_GT(cut, 0);
  EXPECT_TRUE(PtInRegion(shape, 135, 116));
  DeleteObject(shape);
  delete card;
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(pop_->m_hWnd, Artifact("month-popup-2015-02.png")));
}

TEST_F(MonthGridTest, AClickOnADayPicksItHidesThePopUpAndPostsTheChange) {
  Open(2015, 2, 10);
  Click(CellCentre(3, 2));  // Wednesday of the fourth row: February 18
  EXPECT_EQ(Grid().m_selected, DateInfo(2015, 2, 18, 10, 20));
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 2, 18, 10, 20));
  EXPECT_FALSE(pop_->IsWindowVisible());
  EXPECT_EQ(DateChanges(), (std::vector<std::pair<WPARAM, LPARAM>>{kPicked}));
}

TEST_F(MonthGridTest, AClickOnAnotherMonthsDaySwitchesToThatMonth) {
  const struct {
    int row, column;
    DateInfo picked;
  } cases[] = {
      {0, 0, DateInfo(2015, 1, 26, 10, 20)},  // a leading cell: January
      {4, 6, DateInfo(2015, 3, 1, 10, 20)},   // the second-last row: March
      {5, 6, DateInfo(2015, 3, 8, 10, 20)},   // the last row
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row * 10 + c.column);
    Open(2015, 2, 10);
    Click(CellCentre(c.row, c.column));
    EXPECT_EQ(context_->GetCurrentDate(), c.picked);
    EXPECT_EQ(pop_->m_nShownMonth, c.picked.month);
    EXPECT_EQ(Grid().ScrollPosition(), c.picked.month - 1);
    EXPECT_EQ(Grid().Cells().days, 31);
    EXPECT_EQ(Label(ui::IDC_MONTH_LABEL), std::to_wstring(c.picked.month));
    EXPECT_FALSE(pop_->IsWindowVisible());
    EXPECT_EQ(DateChanges(), (std::vector<std::pair<WPARAM, LPARAM>>{kPicked}));
    pop_.reset();
  }
}

TEST_F(MonthGridTest, AClickOnNoCellStillPostsTheUnchangedSelection) {
  Open(2015, 2, 10);
  RECT grid;
  Grid().GetWindowRect(&grid);
  Click(POINT{grid.left + 7 * 34 + 1, grid.top + 50});  // between the last column and the scroll bar
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 2, 10, 10, 20));
  EXPECT_FALSE(pop_->IsWindowVisible());
  EXPECT_EQ(DateChanges(), (std::vector<std::pair<WPARAM, LPARAM>>{kPicked}));
}

// January 2100 lies past the almanac's years: its days after December 2099 cannot be picked.
TEST_F(MonthGridTest, JanuaryOf2100CannotBeClicked) {
  Open(2099, 12, 10);
  const DateInfo before = context_->GetCurrentDate();
  Click(CellCentre(5, 6));
  EXPECT_TRUE(pop_->IsWindowVisible());
  EXPECT_EQ(context_->GetCurrentDate(), before);
  EXPECT_EQ(pop_->m_nShownMonth, 12);
  EXPECT_TRUE(DateChanges().empty());
  Click(CellCentre(0, 0));  // November 2099 still can
  EXPECT_EQ(pop_->m_nShownMonth, 11);
  EXPECT_EQ(context_->GetCurrentDate().year, 2099);
  EXPECT_EQ(DateChanges().size(), 1u);
}

TEST_F(MonthGridTest, TheScrollBarBrowsesTheMonthsAndClampsTheDay) {
  Open(2015, 1, 31);
  CSkinVerticleScrollbar& bar = Grid().ScrollBar();
  EXPECT_EQ(bar.GetScrollPos(), 0);
  RECT down = bar.DownArrowRect();
  POINT p{(down.left + down.right) / 2, (down.top + down.bottom) / 2};
  bar.ClientToScreen(&p);
  Click(p);
  EXPECT_EQ(pop_->m_nShownMonth, 2);
  EXPECT_EQ(Label(ui::IDC_MONTH_LABEL), L"2");
  // January 31 becomes February 28 rather than a day that does not exist.
  EXPECT_EQ(Grid().m_selected.day, 28);
  EXPECT_EQ(context_->GetCurrentDate(), DateInfo(2015, 2, 28, 10, 20));
  EXPECT_TRUE(pop_->IsWindowVisible());
  EXPECT_TRUE(DateChanges().empty());  // browsing tells nobody
  for (int i = 0; i < 12; ++i) Click(p);
  EXPECT_EQ(pop_->m_nShownMonth, 12);
  EXPECT_EQ(Grid().Cells().days, 31);
}

TEST_F(MonthGridTest, TheDayUnderTheMouseIsHighlightedUntilTheMouseLeaves) {
  Open(2015, 2, 10);
  const POINT over = CellCentre(2, 3);
  pw::InjectMouseMove(over);
  Pump();
  const auto& cells = Grid().Cells().cells;
  EXPECT_TRUE(cells[2 * 7 + 3].hover);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(pop_->m_hWnd, Artifact("month-popup-hover.png")));
  pw::InjectMouseMove(CellCentre(0, 0));  // another month's day is never highlighted
  Pump();
  EXPECT_FALSE(cells[2 * 7 + 3].hover);
  EXPECT_FALSE(cells[0].hover);
  pw::InjectMouseMove(POINT{5, 5});
  Pump();
  for (const auto& c : cells) EXPECT_FALSE(c.hover);
}

TEST_F(MonthGridTest, SnapshotsOfMonthsOfEveryShape) {
  const struct {
    int year, month, day;
    const char* file;
  } cases[] = {{2015, 6, 1, "month-popup-2015-06.png"},   // from a Monday
               {2015, 3, 31, "month-popup-2015-03.png"},  // six weeks
               {2016, 2, 29, "month-popup-2016-02.png"}}; // leap February
  for (const auto& c : cases) {
    Open(c.year, c.month, c.day);
    pw::PaintPending();
    EXPECT_TRUE(pw::SaveWindowPng(pop_->m_hWnd, Artifact(c.file)));
    pop_.reset();
  }
}

}  // namespace
