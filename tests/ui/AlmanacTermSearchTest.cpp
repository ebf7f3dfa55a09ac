// The term searches over the shipped CustomResult.db: which terms a word names, the days of a
// month on which a common and a rare term are suitable (checked day by day against the day's own
// suitable list), the modern rewording, and the date arithmetic of the ranges.
#include "UiFixture.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "ui/AlmanacTermSearch.h"

using namespace uitest;

namespace {

class AlmanacTermSearchTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    facade_ = ui::LocalFacade();
    ASSERT_NE(facade_, nullptr);
  }
  // The days of start..start+days whose suitable list holds the term, found one by one with command
  // CMD_GET_DAY_YIJI (the lists of the solar-term month, which the day search reads;
  // CMD_GET_DAY_YIJI_ORDER reads the lunar month's).
  std::vector<DateInfo> DaysHolding(const std::string& term, const DateInfo& start, int days) {
    std::vector<DateInfo> out;
    for (int i = 0; i <= days; ++i) {
      DateInfo day = ui::AddDays(start, i);
      CCYjInfo lists;
      EXPECT_TRUE(facade_->Call(CMD_GET_DAY_YIJI, &day, &lists));
      if (lists.sAppropriate.find(term) != std::string::npos) out.push_back(day);
    }
    return out;
  }
  IAstroApiFacader* facade_ = nullptr;
};

std::string Gbk(const wchar_t* text) { return platform::WideToGbk(text); }

TEST_F(AlmanacTermSearchTest, AWordNamesTheTermsWhoseClassicOrModernNameHoldsIt) {
  COMUSENAME terms;
  ASSERT_TRUE(ui::LoadAllTerms(*facade_, terms));
  EXPECT_GT(terms.vecComUseName.size(), 100u);
  struct Case {
    const wchar_t* word;
    std::vector<const wchar_t*> names;
  };
  const Case cases[] = {
      {L"理发", {L"理发"}},                      // classic and modern alike
      {L"结婚", {L"嫁娶"}},                      // modern only
      {L"订婚", {L"纳采", L"订盟"}},             // two terms of one modern name, in table order
      {L"相亲", {}},                             // the hint's own example names no term
      {L"祭", {L"祭祀"}},                        // "祭拜祖先" is 祭祀's own modern name
      {L"修坟", {L"修坟", L"破土"}},             // 破土's modern name is 破土修坟
  };
  for (const Case& c : cases) {
    std::vector<std::string> expected;
    for (const wchar_t* name : c.names) expected.push_back(Gbk(name));
    EXPECT_EQ(ui::MatchTermNames(terms, c.word), expected) << platform::WideToUtf8(c.word);
  }
}

TEST_F(AlmanacTermSearchTest, ACommonAndARareTermOverAMonthFindExactlyTheDaysThatHoldThem) {
  const DateInfo start(2024, 3, 1);
  for (const wchar_t* term : {L"祭祀", L"开生坟"}) {
    const std::string name = Gbk(term);
    const std::vector<DateInfo> expected = DaysHolding(name, start, 30);
    const std::vector<Dorrin_HDJR> found = ui::SearchTermDays(*facade_, start, 30, {name}, false);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].sTerm, name);
    ASSERT_EQ(found[0].vecDays.size(), expected.size()) << platform::WideToUtf8(term);
    for (std::size_t i = 0; i < expected.size(); ++i) {
      CEvyDayAdviceInfo page;
      DateInfo day = expected[i];
      ASSERT_TRUE(facade_->Call(CMD_GET_EVY_DAY_ADVICE, &day, &page));
      EXPECT_EQ(found[0].vecDays[i].sDateInfo, page.sDateInfo);
      EXPECT_NE(found[0].vecDays[i].sAppropriate.find(name), std::string::npos);
    }
  }
  // 祭祀 is suitable on most days, 开生坟 on few.
  EXPECT_GE(DaysHolding(Gbk(L"祭祀"), start, 30).size(), 10u);
  EXPECT_LE(DaysHolding(Gbk(L"开生坟"), start, 30).size(), 3u);
}

// A range that runs past the almanac's last year is searched up to its last day, 2099-12-31, the
// last day alone too; the days found are the ones that hold the term.
TEST_F(AlmanacTermSearchTest, ARangeRunningPastTheAlmanacsYearsEndsOnItsLastDay) {
  // A term of the last day's own suitable list.
  DateInfo last(2099, 12, 31);
  CCYjInfo lists;
  ASSERT_TRUE(facade_->Call(CMD_GET_DAY_YIJI, &last, &lists));
  const std::string name = lists.sAppropriate.substr(0, lists.sAppropriate.find(' '));
  ASSERT_FALSE(name.empty());
  for (const DateInfo& start : {DateInfo(2099, 12, 10), last}) {
    SCOPED_TRACE(start.day);
    const int daysLeft = 31 - start.day;
    const std::vector<DateInfo> expected = DaysHolding(name, start, daysLeft);
    ASSERT_FALSE(expected.empty());
    const std::vector<Dorrin_HDJR> found = ui::SearchTermDays(*facade_, start, 30, {name}, false);
    ASSERT_EQ(found.size(), 1u);
    ASSERT_EQ(found[0].vecDays.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
      CEvyDayAdviceInfo page;
      DateInfo day = expected[i];
      ASSERT_TRUE(facade_->Call(CMD_GET_EVY_DAY_ADVICE, &day, &page));
      EXPECT_EQ(found[0].vecDays[i].sDateInfo, page.sDateInfo);
    }
  }
}

TEST_F(AlmanacTermSearchTest, TheModernWordingReplacesBothListsOfEveryDay) {
  const DateInfo start(2024, 3, 1);
  const std::vector<Dorrin_HDJR> found = ui::SearchTermDays(*facade_, start, 30, {Gbk(L"嫁娶"), Gbk(L"开生坟")}, true);
  ASSERT_EQ(found.size(), 2u);
  ASSERT_FALSE(found[0].vecDays.empty());
  for (const Dorrin_HDJR& record : found)
    for (const CEvyDayAdviceInfo& page : record.vecDays) {
      // The page's date line leads back to its day; its lists are that day's modern ones.
      bool matched = false;
      for (int i = 0; i <= 30 && !matched; ++i) {
        DateInfo day = ui::AddDays(start, i);
        CEvyDayAdviceInfo classic;
        ASSERT_TRUE(facade_->Call(CMD_GET_EVY_DAY_ADVICE, &day, &classic));
        if (classic.sDateInfo != page.sDateInfo) continue;
        CCYjInfo modern;
        ASSERT_TRUE(facade_->Call(CMD_GET_DAY_YIJI_MODERN, &day, &modern));
        EXPECT_EQ(page.sAppropriate, modern.sAppropriate);
        EXPECT_EQ(page.sQuit, modern.sQuit);
        EXPECT_EQ(page.sCrash, classic.sCrash);
        matched = true;
      }
      EXPECT_TRUE(matched);
    }
}

TEST_F(AlmanacTermSearchTest, ATermOfNoDayAndARefusedRangeStillGiveTheirTitle) {
  const std::vector<Dorrin_HDJR> none = ui::SearchTermDays(*facade_, DateInfo(2024, 3, 1), 30, {"no such term"}, false);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0].vecDays.empty());
  // CMD_SEARCH_DAYS_FOR_MATTER refuses a range of no days; the name is still listed.
  const std::vector<Dorrin_HDJR> refused = ui::SearchTermDays(*facade_, DateInfo(2024, 3, 1), 0, {Gbk(L"祭祀")}, false);
  ASSERT_EQ(refused.size(), 1u);
  EXPECT_TRUE(refused[0].vecDays.empty());
}

TEST(AlmanacRangeTest, AddingDaysFollowsTheCalendar) {
  struct Case {
    DateInfo from;
    int days;
    DateInfo to;
  };
  const Case cases[] = {
      {{2024, 3, 1, 9, 30}, 30, {2024, 3, 31}},  {{2024, 2, 1}, 30, {2024, 3, 2}},   // leap February
      {{2023, 2, 1}, 30, {2023, 3, 3}},          {{2024, 12, 15}, 30, {2025, 1, 14}}, {{2024, 1, 1}, 365, {2024, 12, 31}},
      {{2024, 6, 30}, 7, {2024, 7, 7}},          {{2024, 6, 30}, 0, {2024, 6, 30}},   {{2024, 2, 30}, 7, {2024, 2, 30}},
  };
  for (const Case& c : cases) {
    const DateInfo got = ui::AddDays(c.from, c.days);
    EXPECT_EQ(got, c.to) << c.from.year << "-" << c.from.month << "-" << c.from.day << " + " << c.days;
  }
}

}  // namespace
