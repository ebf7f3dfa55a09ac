// The good and bad hours pop-up: where its sections and rows go for lists of every length, what it
// shows from the clock's lists, and that it hides when it loses activation.
#include "ClockFixture.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "ui/CJiXiongPopWnd.h"
#include "ui/CJiXiongPopWndTemplate.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

// n double hours of a list, each a pair of records, starting at 丑 (1:00).
ui::HourList Pairs(int n, int firstDoubleHour = 0) {
  const ui::HourList table = ui::MakeHourTable();
  ui::HourList out;
  for (int i = 0; i < n; ++i) {
    const int c = (firstDoubleHour + i) % 12;
    out.push_back(table[2 * c]);
    out.push_back(table[2 * c + 1]);
    out.back().name = out[out.size() - 2].name = L"神" + std::to_wstring(c);
  }
  return out;
}

struct Seen {
  std::vector<int> goodRows, badRows;
  int badTitle = -1, badPlate = -1;
};

Seen Look(const std::vector<ui::HoursPopupRow>& rows) {
  Seen s;
  for (const auto& r : rows) {
    if (r.title && !r.lucky) s.badTitle = r.y, s.badPlate = r.plateY;
    if (!r.title) (r.lucky ? s.goodRows : s.badRows).push_back(r.y);
  }
  return s;
}

TEST(HoursPopupLayoutTest, SectionsFollowTheNumberOfGoodRows) {
  const struct {
    int good, bad;
    int badTitle, lastGoodRow, lastBadRow;
  } cases[] = {
      {6, 6, 152, 132, 284},   // the bad title at 152, its last row at 152 + 32 + 100
      {12, 0, 272, 252, -1},   // the full section runs to 252, the empty title at 272
      {0, 12, 32, -1, 284},    // no good rows: the bad section follows at 32
      {1, 11, 52, 32, 284},
  };
  for (const auto& c : cases) {
    const auto rows = ui::LayOutHoursPopup(Pairs(c.good), Pairs(c.bad, c.good));
    const Seen s = Look(rows);
    EXPECT_EQ(rows.front().y, 3);
    EXPECT_EQ(rows.front().plateY, 5);
    EXPECT_EQ(s.badTitle, c.badTitle) << c.good;
    EXPECT_EQ(s.badPlate, c.badTitle + 3);
    EXPECT_EQ(static_cast<int>(s.goodRows.size()), c.good);
    EXPECT_EQ(static_cast<int>(s.badRows.size()), c.bad);
    EXPECT_EQ(s.goodRows.empty() ? -1 : s.goodRows.back(), c.lastGoodRow);
    EXPECT_EQ(s.badRows.empty() ? -1 : s.badRows.back(), c.lastBadRow);
    if (!s.goodRows.empty()) {
      EXPECT_EQ(s.goodRows.front(), 32);
    }
    if (!s.badRows.empty()) {
      EXPECT_EQ(s.badRows.front(), c.badTitle + 32);
    }
  }
}

TEST(HoursPopupLayoutTest, RowsGiveTheHoursOfEachPairAndTheFirstEntrysName) {
  ui::HourList good = Pairs(2, 11);  // 子 (23:00~0:59), then 丑
  good.push_back(ui::MakeHourTable()[4]);  // an odd entry is left out
  const auto rows = ui::LayOutHoursPopup(good, {});
  ASSERT_EQ(rows.size(), 4u);  // good title, two rows, bad title
  EXPECT_EQ(rows[1].hours, L"23:00~0:59");
  EXPECT_EQ(rows[1].name, L"神11");
  EXPECT_EQ(rows[2].hours, L"1:00~2:59");
  EXPECT_EQ(rows[2].name, L"神0");
  EXPECT_EQ(rows[3].y, 72);
}

class HoursPopupTest : public ClockTest {
 protected:
  void SetUp() override {
    ClockTest::SetUp();
    ui::RegisterJiXiongPopWndTemplates();
  }
  void Open(CJiXiongPopWnd& pop) {
    ASSERT_TRUE(pop.Create(ui::IDD_HOURS_POPUP, CWnd::FromHandle(panel_)));
    pop.SetOwner(CWnd::FromHandle(panel_));
    pop.SetClock(clockWnd_.get());
    pop.SetWindowPos(nullptr, 600, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    pop.ShowWindow(SW_SHOW);
    pop.SetActiveWindow();
    Pump();
  }
};

TEST_F(HoursPopupTest, ShowsTheClocksListsAndIsCutAtTheCorners) {
  Start(LocalAt(2023, 6, 21, 10, 5));
  CJiXiongPopWnd pop;
  Open(pop);
  RECT r;
  pop.GetWindowRect(&r);
  EXPECT_EQ(r.right - r.left, 146);
  EXPECT_EQ(r.bottom - r.top, 300);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(pop.m_hWnd, Artifact("hours-popup.png")));
  // The band behind the good title from x = 1, and behind the bad title at 20 n + 32.
  Gdiplus::Bitmap* band = SkinPicture(L"Image/Normal/Dialog/menuhover.png");
  ASSERT_NE(band, nullptr);
  const int badTitle = 20 * static_cast<int>(clockWnd_->GoodHours().size() / 2) + 32;
  CDC* dc = pop.GetMemoryDC();
  EXPECT_TRUE(Near(dc->GetPixel(2, 4), OverBlack(band, 1, 1), 40)) << std::hex << dc->GetPixel(2, 4);
  EXPECT_TRUE(Near(dc->GetPixel(2, badTitle + 1), OverBlack(band, 1, 1), 40));
  delete band;
  HRGN shape = CreateRectRgn(0, 0, 0, 0);
  ASSERT_NE(GetWindowRgn(pop.m_hWnd, shape), ERROR);
  EXPECT_FALSE(PtInRegion(shape, 145, 299));  // the bottom corners are cut by two pixels
  EXPECT_TRUE(PtInRegion(shape, 143, 299));
  EXPECT_TRUE(PtInRegion(shape, 73, 150));
  DeleteObject(shape);
}

TEST(HoursPopupLabelTest, TheSectionsNameTheDayTheyShow) {
  const DateInfo today(2026, 12, 17);
  EXPECT_EQ(ui::HoursPopupDayLabel(DateInfo(2026, 12, 17), today), L"今日");
  EXPECT_EQ(ui::HoursPopupDayLabel(DateInfo(2026, 11, 9), today), L"11月9日");
  EXPECT_EQ(ui::HoursPopupDayLabel(DateInfo(2025, 12, 17), today), L"12月17日");  // a year earlier
  EXPECT_EQ(ui::HoursPopupDayLabel(DateInfo(), today), L"今日");                  // no lists yet
}

TEST_F(HoursPopupTest, APickedDayIsNamedInsteadOfToday) {
  Start(LocalAt(2023, 6, 21, 10, 5));
  CJiXiongPopWnd pop;
  Open(pop);
  EXPECT_EQ(pop.DayLabel(), L"今日");
  // The user picks 9 November: the clock's lists follow that day, and so does the label.
  DateInfo picked(2023, 11, 9);
  picked.hour = 10, picked.minute = 5;
  context_->SetCurrentDate(picked);
  clockWnd_->StartDataWorker();
  WaitForData(2);
  EXPECT_EQ(pop.DayLabel(), L"11月9日");
  pop.ShowWindow(SW_HIDE);
  pop.ShowWindow(SW_SHOW);
  pw::PaintPending();
  EXPECT_TRUE(pw::SaveWindowPng(pop.m_hWnd, Artifact("hours-popup-picked-day.png")));
}

TEST_F(HoursPopupTest, HidesWhenItLosesActivation) {
  Start(LocalAt(2023, 6, 21, 10, 5));
  HWND other = Make({900, 600, 1000, 700});
  CJiXiongPopWnd pop;
  for (const bool byClick : {false, true}) {
    if (!pop.GetSafeHwnd()) Open(pop);
    pop.ShowWindow(SW_SHOW);
    pop.SetActiveWindow();
    Pump();
    ASSERT_TRUE(pop.IsWindowVisible());
    if (byClick) {
      pw::InjectClick(POINT{950, 650});
    } else {
      SetActiveWindow(other);
    }
    Pump();
    EXPECT_FALSE(pop.IsWindowVisible()) << byClick;
  }
}

}  // namespace
