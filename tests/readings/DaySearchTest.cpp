// The day search (CMD_SEARCH_DAYS_FOR_MATTER) and the good hours (CMD_GET_GOOD_TIMES).
#include <gtest/gtest.h>

#include "TopicFixture.h"
#include "calendar/LunarCalendar.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/ListTextRecords.h"
#include "readings/tables/AstroDbVocabulary.h"

namespace {

using namespace readings_test;

// Runs day searches over a small database built row by row, where each day's texts are known in
// advance, so the exact days found can be checked. SearchFixture fills the rows and wires
// database, accessor and topic together; Search packs a request, and HandleTopic writes the
// matching days into a DateInfoList. The month branches given rows decide how far a search can
// run. The good-hours tests at the end use the shipped topic instead and check the twelve texts it
// returns.
const char* const kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const char* const kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};

// A database in which every day of the given month branches has a row whose suitable text names the
// day ("宜甲子") and whose avoided text is "忌".
class SearchFixture {
 public:
  explicit SearchFixture(std::initializer_list<int> monthBranches)
      : fixture_(temp_.Path() / "CustomResult.db") {
    // One transaction spans all the inserts, up to 720 days for twelve branches; without it SQLite
    // would commit each insert by itself, which is far slower.
    fixture_.Db().BeginTransaction();
    for (int month : monthBranches) {
      // Counting to 60 modulo 10 and modulo 12 yields each stem-branch name once: 58 gives stem 8
      // and branch 10, 壬戌. Since "共同" is in every suitable text, a search for it finds each day
      // that has a row.
      for (int i = 0; i < 60; ++i) {
        const std::string day = std::string(kStems[i % 10]) + kBranches[i % 12];
        fixture_.AddDay(kBranches[month], "正", day, "宜" + day + " 共同", "忌");
      }
    }
    fixture_.Db().Commit();
    access_.Init(&fixture_.Db());
    topic_.Init(&access_);
  }
  CEdAdviceTopic& Topic() { return topic_; }

 private:
  // The order matters: the folder must exist before the database is placed in it, and reverse
  // destruction lets the topic and accessor go before the database, and the database before its
  // folder.
  TempFolder temp_;
  FixtureDb fixture_;
  CCustomDbAccess access_;
  CEdAdviceTopic topic_;
};

// The flag picks the text that is searched: true for the suitable activities, false for the
// avoided ones.
CZxJrParam Search(const DateInfo& begin, const DateInfo& end, const char* content, bool appropriate = true) {
  CZxJrParam param;
  param.beginDate = begin;
  param.endDate = end;
  param.sContent = content;
  param.bAppropriate = appropriate;
  return param;
}

TEST(DaySearch, VisitsEveryDayOfTheRangeOnceAcrossFebruaryAndTheYear) {
  SearchFixture all({0, 1, 2, 3});
  CZxJrParam param = Search(DateInfo(2011, 12, 30, 8, 30), DateInfo(2012, 3, 1), "共同");
  DateInfoList found;
  ASSERT_TRUE(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &param, &found));
  // Two days of December, 31 of January, 29 of February in a leap year and 1 March make 63.
  ASSERT_EQ(found.vecDataInfoList.size(), 63u);
  DateInfo expected(2011, 12, 30);
  for (const DateInfo& day : found.vecDataInfoList) {
    EXPECT_EQ(day.year, expected.year);
    EXPECT_EQ(day.month, expected.month);
    EXPECT_EQ(day.day, expected.day);
    EXPECT_EQ(day.hour, 8);  // the hour and minute of the start travel with every day
    EXPECT_EQ(day.minute, 30);
    // The expected date advances by the calendar's own step, so a skipped or repeated day would
    // put every later comparison out of line.
    expected = GetNextDay(expected);
  }
  EXPECT_EQ(found.vecDataInfoList.back().day, 1);
}

TEST(DaySearch, RangeEdges) {
  // All twelve month branches have rows, so a false result here comes from the request's dates and
  // not from a missing row.
  SearchFixture all({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
  const struct {
    DateInfo begin;
    DateInfo end;
    // The return value and the count are checked separately because an empty list has two
    // meanings: a reversed range succeeds and finds nothing, while a refused range returns false.
    bool result;
    std::size_t days;
  } cases[] = {
      {DateInfo(2012, 5, 1), DateInfo(2012, 5, 1), false, 0},     // equal dates
      {DateInfo(2012, 5, 1), DateInfo(2012, 5, 2), true, 2},      // both ends searched
      {DateInfo(2012, 1, 1), DateInfo(2012, 12, 31), true, 366},  // 365 days apart
      {DateInfo(2012, 1, 1), DateInfo(2013, 1, 1), false, 0},     // 366 days apart
      {DateInfo(2012, 5, 3), DateInfo(2012, 5, 1), true, 0},      // end before start
      {DateInfo(2012, 2, 30), DateInfo(2012, 3, 5), false, 0},    // no real day
      {DateInfo(2099, 12, 30), DateInfo(2100, 1, 2), false, 0},   // beyond the calendar's range
  };
  for (const auto& c : cases) {
    CZxJrParam param = Search(c.begin, c.end, "共同");
    DateInfoList found;
    EXPECT_EQ(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &param, &found), c.result)
        << c.begin.month << "-" << c.begin.day;
    EXPECT_EQ(found.vecDataInfoList.size(), c.days) << c.begin.month << "-" << c.begin.day;
  }
  CZxJrParam empty = Search(DateInfo(2012, 5, 1), DateInfo(2012, 5, 9), "");
  DateInfoList found;
  EXPECT_FALSE(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &empty, &found));
}

TEST(DaySearch, AvoidedOrSuitableActivities) {
  SearchFixture all({4, 5});
  // The twelve days run through twelve different day names starting at 壬戌, so the text "宜壬戌" can
  // match the first day alone.
  CZxJrParam suitable = Search(DateInfo(2012, 5, 1), DateInfo(2012, 5, 12), "宜壬戌");
  DateInfoList found;
  ASSERT_TRUE(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &suitable, &found));
  ASSERT_EQ(found.vecDataInfoList.size(), 1u);
  EXPECT_EQ(found.vecDataInfoList[0].day, 1);

  CZxJrParam avoided = Search(DateInfo(2012, 5, 1), DateInfo(2012, 5, 12), "宜壬戌", false);
  DateInfoList none;
  ASSERT_TRUE(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &avoided, &none));
  EXPECT_TRUE(none.vecDataInfoList.empty());
  // Every row's avoided text is "忌", so all twelve days match. This shows that the empty result
  // above came from searching the other text, not from a search that failed to run.
  CZxJrParam everyAvoided = Search(DateInfo(2012, 5, 1), DateInfo(2012, 5, 12), "忌", false);
  ASSERT_TRUE(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &everyAvoided, &none));
  EXPECT_EQ(none.vecDataInfoList.size(), 12u);
}

TEST(DaySearch, ADayWithoutARowEndsTheSearchWithTheDaysFoundSoFar) {
  // Rows for the 丑 month only: from 小寒 to the moment of 立春, 2012-02-04 18:22, so that day at
  // hour 0 still belongs to it.
  SearchFixture onlyChou({1});
  CZxJrParam param = Search(DateInfo(2012, 1, 20), DateInfo(2012, 2, 20), "共同");
  DateInfoList found;
  // The result is false although days were found: 20 to 31 January gives 12 and 1 to 4 February
  // gives 4, so 16 stay in the list. A caller must not take false to mean an empty list.
  EXPECT_FALSE(onlyChou.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &param, &found));
  ASSERT_EQ(found.vecDataInfoList.size(), 16u);
  EXPECT_EQ(found.vecDataInfoList.back().month, 2);
  EXPECT_EQ(found.vecDataInfoList.back().day, 4);
}

TEST(DaySearch, RecordsOfTheWrongClassAreRefused) {
  // The 辰 rows cover these May days, so the refusals below are due to the record classes and not
  // to missing data.
  SearchFixture all({4});
  CZxJrParam param = Search(DateInfo(2012, 5, 1), DateInfo(2012, 5, 3), "共同");
  CTdyGoodTime notAList;
  EXPECT_FALSE(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &param, &notAList));
  DateInfo notASearch(2012, 5, 1);
  DateInfoList found;
  EXPECT_FALSE(all.Topic().HandleTopic(CMD_SEARCH_DAYS_FOR_MATTER, &notASearch, &found));
  EXPECT_TRUE(found.vecDataInfoList.empty());
}

class GoodTimesTest : public ShippedTopicTest {
 protected:
  std::vector<std::string> Hours(const DateInfo& day) {
    DateInfo param = day;
    CTdyGoodTime hours;
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded and
    // the list is still returned; callers check its size before indexing.
    EXPECT_TRUE(topic_.HandleTopic(CMD_GET_GOOD_TIMES, &param, &hours));
    return hours.vec12JiXiong;
  }
};

TEST_F(GoodTimesTest, RowFollowsTheDayNumber) {
  const std::vector<std::string> first = Hours(DateInfo(1900, 1, 1));
  ASSERT_EQ(first.size(), 12u);
  EXPECT_EQ(first[0], "天牢（凶）");
  // The day is a 戌 day, whose 青龙 hour is (8 + 2 * (10 % 6)) % 12 = 4; counting on from there, hour
  // 0 falls to the ninth god, 天牢.
  EXPECT_EQ(first[4], "青龙（吉）");
  // The rows repeat every six days, so 1 and 7 May agree while neighbouring days differ.
  EXPECT_EQ(Hours(DateInfo(2012, 5, 1)), Hours(DateInfo(2012, 5, 7)));
  EXPECT_NE(Hours(DateInfo(2012, 5, 1)), Hours(DateInfo(2012, 5, 2)));

  const DateInfo early(1850, 6, 15);
  // C++ remainders keep the sign of the dividend, so 6 is added and the remainder taken again to
  // keep the row in 0 to 5 for early dates: a day number of -3 would give -4, then 2.
  const int row = ((GetDayNumber(early) - 1) % 6 + 6) % 6;
  const std::vector<std::string> hours = Hours(early);
  ASSERT_EQ(hours.size(), 12u);
  // The table is flat with twelve names per row, so row 2 would start at index 24.
  for (int h = 0; h < 12; ++h) EXPECT_EQ(hours[static_cast<std::size_t>(h)], HourGodNames[12 * row + h]);
}

TEST_F(GoodTimesTest, InvalidDayOrWrongResultAppendsNothing) {
  DateInfo bad(2100, 1, 1);
  CTdyGoodTime hours;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_GOOD_TIMES, &bad, &hours));
  EXPECT_TRUE(hours.vec12JiXiong.empty());
  DateInfo day(2012, 5, 1);
  // The day is valid this time, so the result record's class is the reason for the refusal.
  DateInfoList notHours;
  EXPECT_FALSE(topic_.HandleTopic(CMD_GET_GOOD_TIMES, &day, &notHours));
  EXPECT_TRUE(notHours.vecDataInfoList.empty());
}

}  // namespace
