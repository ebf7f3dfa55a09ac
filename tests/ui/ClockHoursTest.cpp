// The dial's hour and minute tables, and the good and bad hour lists sorted from the day-gods:
// pairs of hours from 1:00 to 0:59, names before the full-width parenthesis, texts without one.
#include <gtest/gtest.h>

#include "ui/ClockHours.h"

namespace {

using ui::HourList;

// Twelve day-gods, 子 first; lucky where the mask has a 1.
std::vector<std::string> DayGods(const char* mask) {
  static const char* names[] = {"青龙", "明堂", "天刑", "朱雀", "金匮", "天德", "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};
  std::vector<std::string> out;
  for (int i = 0; i < 12; ++i) out.push_back(std::string(names[i]) + (mask[i] == '1' ? "（吉）" : "（凶）"));
  return out;
}

std::vector<int> HoursOf(const HourList& list) {
  std::vector<int> out;
  for (const auto& r : list) out.push_back(r.hour);
  return out;
}

TEST(ClockHoursTest, TheTablesPlaceHoursAndMinutesOnTheDial) {
  const HourList table = ui::MakeHourTable();
  ASSERT_EQ(table.size(), 24u);
  const struct {
    int k, hour, angle, clockwise;
  } cases[] = {{0, 1, 60, 300}, {2, 3, 0, 0}, {11, 12, 90, 270}, {12, 13, 60, 300}, {17, 18, 270, 90}, {23, 24, 90, 270}};
  for (const auto& c : cases) {
    EXPECT_EQ(table[c.k].hour, c.hour);
    EXPECT_EQ(table[c.k].angle, c.angle) << c.k;
    EXPECT_EQ(table[c.k].clockwise, c.clockwise) << c.k;
    EXPECT_NEAR(table[c.k].radians, -c.angle * 3.14159265 / 180, 1e-6);
    EXPECT_EQ(table[c.k].lucky, c.k % 2 == 0);
  }
  EXPECT_EQ(ui::ClockHourOf(table[23]), 0);
  const std::vector<int> minutes = ui::MakeMinuteTable();
  ASSERT_EQ(minutes.size(), 60u);
  EXPECT_EQ(minutes[0], 90);
  EXPECT_EQ(minutes[15], 0);
  EXPECT_EQ(minutes[16], 354);
  EXPECT_EQ(minutes[45], 180);
}

TEST(ClockHoursTest, DoubleHoursGoToTheirListInPairsFromOneOClock) {
  const HourList table = ui::MakeHourTable();
  //                                     子丑寅卯辰巳午未申酉戌亥
  const ui::HourLuck luck = ui::SortHourLuck(DayGods("110011010010"), table);
  EXPECT_EQ(HoursOf(luck.good), (std::vector<int>{1, 2, 7, 8, 9, 10, 13, 14, 19, 20, 23, 24}));
  EXPECT_EQ(HoursOf(luck.bad), (std::vector<int>{3, 4, 5, 6, 11, 12, 15, 16, 17, 18, 21, 22}));
  EXPECT_EQ(luck.good.front().name, L"明堂");  // 丑
  EXPECT_EQ(luck.good[2].name, L"金匮");       // 辰
  EXPECT_EQ(luck.good.back().name, L"青龙");   // 子, last
  EXPECT_EQ(luck.bad.front().name, L"天刑");   // 寅
  for (const auto& r : luck.good) EXPECT_TRUE(r.lucky);
  for (const auto& r : luck.bad) EXPECT_FALSE(r.lucky);
  EXPECT_EQ(luck.dayGods.size(), 12u);
}

TEST(ClockHoursTest, ATextWithoutFullWidthParenthesisIsUnluckyAndNameless) {
  std::vector<std::string> gods = DayGods("111111111111");
  gods[1] = "明堂吉";      // 丑: no parenthesis, though it says 吉
  gods[2] = "天刑(吉)";    // 寅: half-width parentheses do not count
  gods[3] = "吉（凶）";    // 卯: 吉 before the parenthesis does not count
  const ui::HourLuck luck = ui::SortHourLuck(gods, ui::MakeHourTable());
  ASSERT_EQ(luck.bad.size(), 6u);
  EXPECT_EQ(HoursOf(luck.bad), (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(luck.bad[0].name, L"");
  EXPECT_EQ(luck.bad[2].name, L"");
  EXPECT_EQ(luck.bad[4].name, L"吉");
}

TEST(ClockHoursTest, FewerThanTwelveDayGodsGiveEmptyListsAndKeepTheDial) {
  HourList table = ui::MakeHourTable();
  BOOL current = TRUE;
  ui::ApplyHourLuck(ui::SortHourLuck(DayGods("000000000000"), table), table, 1, current);
  EXPECT_FALSE(current);
  for (std::vector<std::string> gods : {std::vector<std::string>{}, std::vector<std::string>(11, "青龙（吉）")}) {
    const ui::HourLuck luck = ui::SortHourLuck(gods, table);
    EXPECT_TRUE(luck.good.empty());
    EXPECT_TRUE(luck.bad.empty());
    ui::ApplyHourLuck(luck, table, 1, current);
    EXPECT_FALSE(current);  // the last value stays
    for (const auto& r : table) EXPECT_FALSE(r.lucky);  // the previous data's flags stay
  }
}

TEST(ClockHoursTest, TheCurrentHourTakesTheLuckOfItsDoubleHour) {
  const char* mask = "100000000001";  // 子 and 亥 lucky
  const struct {
    int hour;
    BOOL lucky;
  } cases[] = {{0, TRUE}, {23, TRUE}, {22, TRUE}, {21, TRUE}, {20, FALSE}, {1, FALSE}, {12, FALSE}};
  for (const auto& c : cases) {
    HourList table = ui::MakeHourTable();
    BOOL current = !c.lucky;
    ui::ApplyHourLuck(ui::SortHourLuck(DayGods(mask), table), table, c.hour, current);
    EXPECT_EQ(current, c.lucky) << c.hour;
    EXPECT_TRUE(table[23].lucky);
    EXPECT_EQ(table[23].name, L"青龙");
  }
}

}  // namespace
