// The clock's hour data against the local good-hours command for several days, the worker's
// hand-over, and two workers at once (the answer for the latest date is the one shown).
#include "ClockFixture.h"
#include "platform/base/CodePage.h"
#include "ui/UiMessages.h"

using namespace uitest;
namespace pw = platform::win;

namespace {

class ClockDataTest : public ClockTest {
 protected:
  // The hours that the day-gods of a day make lucky and unlucky, from 1:00 to 0:59.
  static void Expected(const std::vector<std::string>& gods, std::vector<int>& good, std::vector<int>& bad,
                       std::vector<std::wstring>& goodNames) {
    ASSERT_EQ(gods.size(), 12u);
    for (int c = 1; c <= 12; ++c) {
      const std::wstring e = platform::GbkToWide(gods[c % 12]);
      const bool lucky = e.find(L"（吉）") != std::wstring::npos;
      for (int hour : {2 * c - 1, 2 * c}) {
        (lucky ? good : bad).push_back(hour);
        if (lucky) goodNames.push_back(e.substr(0, e.find(L'（')));
      }
    }
  }
};

TEST_F(ClockDataTest, TheHourListsFollowCommand4004ForEachDay) {
  Start(LocalAt(2015, 3, 10, 12, 5), false);
  const DateInfo days[] = {DateInfo(2015, 3, 10), DateInfo(2015, 2, 19), DateInfo(2016, 2, 29),
                           DateInfo(2023, 6, 21), DateInfo(2026, 12, 17)};
  std::size_t answers = DataRefreshes();
  for (const DateInfo& day : days) {
    SCOPED_TRACE(day.year * 10000 + day.month * 100 + day.day);
    context_->SetCurrentDate(day);
    if (!(day == DateInfo(2015, 3, 10))) {
      clockWnd_->StartDataWorker();
      WaitForData(++answers);
    }
    std::vector<int> good, bad;
    std::vector<std::wstring> goodNames;
    Expected(DayGodsOf(day), good, bad, goodNames);
    std::vector<int> shownGood, shownBad;
    std::vector<std::wstring> shownNames;
    for (const auto& r : clockWnd_->GoodHours()) shownGood.push_back(r.hour), shownNames.push_back(r.name);
    for (const auto& r : clockWnd_->BadHours()) shownBad.push_back(r.hour);
    EXPECT_EQ(shownGood, good);
    EXPECT_EQ(shownBad, bad);
    EXPECT_EQ(shownNames, goodNames);
    EXPECT_FALSE(good.empty());
    EXPECT_FALSE(bad.empty());
    // The dial follows the lists, and the current hour (12:05, 午) takes its double hour's luck.
    for (const auto& r : clockWnd_->HourTable())
      EXPECT_EQ(r.lucky != FALSE, std::find(good.begin(), good.end(), r.hour) != good.end()) << r.hour;
    EXPECT_EQ(clockWnd_->IsCurrentHourLucky() != FALSE, std::find(good.begin(), good.end(), 12) != good.end());
  }
}

TEST_F(ClockDataTest, BuildHourLuckOnTheUiThreadGivesTheWorkersLists) {
  Start(LocalAt(2023, 6, 21, 0, 30), false);
  const auto good = clockWnd_->GoodHours();
  const auto bad = clockWnd_->BadHours();
  clockWnd_->BuildHourLuck();
  ASSERT_EQ(clockWnd_->GoodHours().size(), good.size());
  ASSERT_EQ(clockWnd_->BadHours().size(), bad.size());
  for (std::size_t i = 0; i < good.size(); ++i) EXPECT_EQ(clockWnd_->GoodHours()[i].name, good[i].name);
}

TEST_F(ClockDataTest, OfTwoWorkersTheAnswerForTheLatestDateIsShown) {
  Start(LocalAt(2015, 3, 10, 12, 5), false);
  std::size_t answers = DataRefreshes();
  for (int round = 0; round < 5; ++round) {
    const DateInfo first(2015, 4, 1 + round), second(2023, 6, 21 + round);
    context_->SetCurrentDate(first);
    clockWnd_->StartDataWorker();
    context_->SetCurrentDate(second);
    clockWnd_->StartDataWorker();
    answers += 2;
    WaitForData(answers);
    std::vector<int> good, bad;
    std::vector<std::wstring> names;
    Expected(DayGodsOf(second), good, bad, names);
    std::vector<int> shown;
    for (const auto& r : clockWnd_->GoodHours()) shown.push_back(r.hour);
    EXPECT_EQ(shown, good) << round;
  }
}

TEST_F(ClockDataTest, AWorkerForAClockDestroyedBeforeItRunsLeavesItAlone) {
  Start(LocalAt(2015, 3, 10, 12, 5), false);
  CClockWnd* gone = clockWnd_.get();
  clockWnd_.reset();
  EXPECT_EQ(ClockDataThreadProc(gone), 0u);
}

}  // namespace
