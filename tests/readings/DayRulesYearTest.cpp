// Every day of 2023 through the day page (CMD_GET_EVY_DAY_ADVICE) and the good hours
// (CMD_GET_GOOD_TIMES), checked against the almanac's rules computed here from scratch: the day's
// place in the sixty-day cycle counted from 2000-01-01 (戊午), the solar-term months from the
// published dates of 2023's sectional terms, the mansion cycle from 1900-01-01 (心), and the rules
// of the clash, the day officer, the Pengzu taboos, the day-gods of the double hours and the gods'
// directions.
#include <gtest/gtest.h>

#include <string>

#include "TopicFixture.h"
#include "calendar/LunarCalendar.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/ListTextRecords.h"

namespace {

using namespace readings_test;

// Days since 1970-01-01 of a proleptic Gregorian date (the era-based civil-day count).
long DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

const char* const kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
const char* const kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
const char* const kAnimals[12] = {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"};
const char* const kOfficers[12] = {"建", "除", "满", "平", "定", "执", "破", "危", "成", "收", "开", "闭"};
// The mansions from 角; 1900-01-01 is 心, the fifth.
const char* const kMansions[28] = {"角", "亢", "氐", "房", "心", "尾", "箕", "斗", "牛", "女",
                                   "虚", "危", "室", "壁", "奎", "娄", "胃", "昴", "毕", "觜",
                                   "参", "井", "鬼", "柳", "星", "张", "翼", "轸"};
const char* const kStemTaboos[10] = {"开仓", "栽植", "修灶", "剃头", "受田",
                                     "破券", "经络", "合酱", "决水", "词讼"};
const char* const kBranchTaboos[12] = {"问卜", "冠带", "祭祀", "穿井", "哭泣", "远行",
                                       "苫盖", "服药", "安床", "会客", "吃犬", "嫁娶"};
// The twelve day-gods in their order; 青龙 rules the double hour 申 on 子 and 午 days, and each
// following pair of day branches starts it two hours later.
const char* const kHourGods[12] = {"青龙", "明堂", "天刑", "朱雀", "金匮", "天德",
                                   "白虎", "玉堂", "天牢", "玄武", "司命", "勾陈"};
const bool kHourGodLucky[12] = {true, true, false, false, true, true, false, true, false, false, true, false};

// 2023's sectional terms (China time) and the month branch each opens. Months are told by the hour:
// a day at hour 0 belongs to the new month from the term's own day when the term falls within hour
// 0 (立冬, 00:36), otherwise from the day after.
const struct {
  int month;
  int day;
  bool inHourZero;
  int branch;
} kTerms2023[] = {{1, 5, false, 1}, {2, 4, false, 2},   {3, 6, false, 3},  {4, 5, false, 4},
                  {5, 6, false, 5}, {6, 6, false, 6},   {7, 7, false, 7},  {8, 8, false, 8},
                  {9, 8, false, 9}, {10, 8, false, 10}, {11, 8, true, 11}, {12, 7, false, 0}};

int MonthBranch(int month, int day) {
  int branch = 0;  // from 大雪 2022 on
  for (const auto& term : kTerms2023) {
    const int firstDay = term.inHourZero ? term.day : term.day + 1;
    if (month > term.month || (month == term.month && day >= firstDay)) branch = term.branch;
  }
  return branch;
}

std::string XiShen(int stem) {
  const char* byGroup[5] = {"东北", "西北", "西南", "正南", "东南"};  // 甲己, 乙庚, 丙辛, 丁壬, 戊癸
  return byGroup[stem % 5];
}
std::string CaiShen(int stem) {
  const char* byPair[5] = {"东北", "西南", "正北", "正东", "正南"};  // 甲乙, 丙丁, 戊己, 庚辛, 壬癸
  return byPair[stem / 2];
}
std::string FuShen(int stem) {
  const char* byStem[10] = {"东南", "东南", "正东", "正东", "正北", "正南", "西南", "西南", "西北", "正西"};
  return byStem[stem];
}
std::string YangGui(int stem) {
  const char* byStem[10] = {"西南", "西南", "正西", "西北", "东北", "正北", "东北", "东北", "正东", "东南"};
  return byStem[stem];
}
std::string YinGui(int stem) {
  const char* byStem[10] = {"东北", "正北", "西北", "正西", "西南", "西南", "西南", "正南", "东南", "正东"};
  return byStem[stem];
}

class DayRulesYearTest : public ShippedTopicTest {};

TEST_F(DayRulesYearTest, EveryDayOf2023FollowsTheRules) {
  const long epoch2000 = DaysFromCivil(2000, 1, 1);
  const long epoch1900 = DaysFromCivil(1900, 1, 1);
  int count = 0;
  for (int month = 1; month <= 12; ++month) {
    for (int day = 1; day <= GetMonthDays(month - 1, 2023); ++day, ++count) {
      const long d = DaysFromCivil(2023, month, day);
      const int cycle = static_cast<int>(((d - epoch2000 + 54) % 60 + 60) % 60);
      const int stem = cycle % 10;
      const int branch = cycle % 12;
      const int monthBranch = MonthBranch(month, day);
      const int mansion = static_cast<int>((d - epoch1900 + 4) % 28);
      const std::string dayName = std::string(kStems[stem]) + kBranches[branch];
      const std::string label = std::to_string(month) + "-" + std::to_string(day);

      DateInfo param(2023, month, day);
      CEvyDayAdviceInfo page;
      ASSERT_TRUE(topic_.HandleTopic(CMD_GET_EVY_DAY_ADVICE, &param, &page)) << label;

      EXPECT_EQ(page.sScExp.substr(page.sScExp.size() - 6), dayName + "日") << label;
      const int low = std::min(branch, (branch + 6) % 12);
      EXPECT_EQ(page.sCrash, std::string("冲") + kAnimals[(branch + 6) % 12] + "(" + kBranches[low] +
                                 kBranches[low + 6] + "相冲)")
          << label;
      EXPECT_EQ(page.sJianChu, kOfficers[(branch - monthBranch + 12) % 12]) << label;
      EXPECT_EQ(page.sPzBjExp, std::string(kStems[stem]) + "不" + kStemTaboos[stem] + kBranches[branch] +
                                   "不" + kBranchTaboos[branch])
          << label;
      EXPECT_EQ(page.sSrXzName.substr(0, 2), kMansions[mansion]) << label;
      EXPECT_EQ(page.jsPosition.sXsFw, XiShen(stem)) << label;
      EXPECT_EQ(page.jsPosition.sFsFw, FuShen(stem)) << label;
      EXPECT_EQ(page.jsPosition.sCsFw, CaiShen(stem)) << label;
      EXPECT_EQ(page.jsPosition.sNanGrFw, YangGui(stem)) << label;
      EXPECT_EQ(page.jsPosition.sNvGrFw, YinGui(stem)) << label;

      CTdyGoodTime hours;
      ASSERT_TRUE(topic_.HandleTopic(CMD_GET_GOOD_TIMES, &param, &hours)) << label;
      ASSERT_EQ(hours.vec12JiXiong.size(), 12u);
      const int qingLongHour = (8 + 2 * (branch % 6)) % 12;
      for (int h = 0; h < 12; ++h) {
        const int god = (h - qingLongHour + 12) % 12;
        EXPECT_EQ(hours.vec12JiXiong[static_cast<std::size_t>(h)],
                  std::string(kHourGods[god]) + (kHourGodLucky[god] ? "（吉）" : "（凶）"))
            << label << " hour " << h;
      }
    }
  }
  EXPECT_EQ(count, 365);
}

}  // namespace
