/*
 * Judges one solar day against the wedding taboos that are switched on and gives a reason text for
 * each one it meets. CheckOneTabooDay has MakeTabooDayInfo work out the lunar date, the
 * stem-branch names and the officer once, then passes them to the checks. Each check returns true
 * when the day passes and otherwise appends its reasons. Stems and branches stay two-byte texts
 * throughout, so the rules compare characters rather than indices.
 */
#include "readings/TabooDayRules.h"

#include <algorithm>
#include <initializer_list>

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTextInfo.h"
#include "calendar/SolarTerms.h"
#include "core/commands/TabooCheckRecords.h"
#include "readings/CEdAdviceTopic.h"
#include "readings/db/WedYXJRow.h"

namespace {

// The splits below all count in this width, so the literals of this file must reach the program as
// GBK too. In UTF-8 these characters take three bytes, and no pair or stem would be cut correctly.
constexpr std::size_t kCharBytes = 2;  // one GBK character

// The branch (second character) of a stem-branch name; empty when it has none.
std::string BranchOf(const std::string& ganZhi) {
  // The empty text for a malformed name matches none of the branch lists or pairs, so such a name
  // adds no relation.
  return ganZhi.size() == 2 * kCharBytes ? ganZhi.substr(kCharBytes) : std::string();
}

bool In(const std::string& branch, std::initializer_list<const char*> set) {
  return std::any_of(set.begin(), set.end(), [&](const char* b) { return branch == b; });
}

// Only exactly 1 switches a rule on here, while the iOther_ switches below are tested against 0
// and take any other value as on.
bool On(int value) { return value == 1; }

// The ten wedding stars: switch and reason, in the column order of the star row.
struct WedStar {
  // A pointer to member, so that one loop can read a different switch for each row through
  // opt.*on.
  int DayTabooCheckOpt::*on;
  const char* reason;
};
constexpr WedStar kWedStars[WedYXJRow::kStars] = {
    {&DayTabooCheckOpt::iYxj_jxzr, "九星值日"}, {&DayTabooCheckOpt::iYxj_zyxx, "逐月凶星"},
    {&DayTabooCheckOpt::iYxj_ssr, "受死日"},    {&DayTabooCheckOpt::iYxj_xhsr, "小红沙"},
    {&DayTabooCheckOpt::iYxj_dh, "大耗"},       {&DayTabooCheckOpt::iYxj_pms, "披麻杀"},
    {&DayTabooCheckOpt::iYxj_gjr, "勾绞日"},    {&DayTabooCheckOpt::iYxj_wwr, "往亡日"},
    {&DayTabooCheckOpt::iYxj_cs, "重丧"},       {&DayTabooCheckOpt::iYxj_cfj, "重复忌"},
};

// The punishments of a day branch d with the branch o of the year or the month. Self-punishment
// needs the same branch; the three others are between two different branches of their group, as the
// almanac counts them (寅巳申, 丑戌未, and 子卯 for the punishment of rudeness).
void AddPunishments(const std::string& d, const std::string& o, const std::string& prefix, TabooReasons& reasons) {
  // The groups share no branch and equal branches leave early, so a call adds at most one reason.
  // With the prefix "岁-", day 午 and year 午 give "岁-自刑", while day 寅 and year 巳 give "岁-无恩之刑".
  if (In(d, {"午", "酉", "辰", "亥"}) && d == o) reasons.push_back(prefix + "自刑");
  if (d == o) return;
  if (In(d, {"寅", "巳", "申"}) && In(o, {"寅", "巳", "申"})) reasons.push_back(prefix + "无恩之刑");
  if (In(d, {"丑", "戌", "未"}) && In(o, {"丑", "戌", "未"})) reasons.push_back(prefix + "持势之刑");
  if (In(d, {"子", "卯"}) && In(o, {"子", "卯"})) reasons.push_back(prefix + "无礼之刑");
}

// The first pair holding both different branches gives prefix + pair + ending.
void AddPairRelation(const std::string& d, const std::string& o, const char* const (&pairs)[6],
                     const char* ending, const std::string& prefix, TabooReasons& reasons) {
  if (d == o) return;
  for (const char* pair : pairs) {
    // The pair is cut into its two branches and matched either way round, but the reason keeps the
    // table's order: day 未 with year 子 gives "岁-子未相害".
    const std::string text = pair;
    const std::string a = text.substr(0, kCharBytes);
    const std::string b = text.substr(kCharBytes);
    if ((d == a && o == b) || (d == b && o == a)) {
      reasons.push_back(prefix + text + ending);
      return;
    }
  }
}

// Each of the twelve branches stands in exactly one pair, here and in kBreakPairs, so the first
// match is the only possible one.
constexpr const char* kHarmPairs[6] = {"子未", "丑午", "寅巳", "卯辰", "申亥", "酉戌"};
constexpr const char* kBreakPairs[6] = {"子午", "丑未", "寅申", "卯酉", "辰戌", "巳亥"};

// The day before the term of the day's season: in the given Gregorian months, term terms[i] of
// month months[i] falls on the next day.
bool IsDayBeforeTerm(const DateInfo& solar, const int (&months)[4], const int (&terms)[4]) {
  // The four months differ, so the first match decides. With the term on 21 March only 20 March
  // qualifies. Comparing day + 1 within one month means that a term on the 1st would never match.
  // If the term's time cannot be had, the day passes.
  for (int i = 0; i < 4; ++i) {
    if (solar.month != months[i]) continue;
    int month = 0, day = 0, hour = 0, minute = 0;
    return GetSolarTermTime(solar.year, terms[i], month, day, hour, minute) && month == solar.month &&
           day == solar.day + 1;
  }
  return false;
}

// The ten days of utter defeat: the year stems, the lunar month and the day's name.
struct DefeatDay {
  // Either stem fits the year. The stems 丁 and 壬 stand in no row, so years with them have no such
  // day.
  const char* stems;  // two stems
  int month;
  const char* day;
};
constexpr DefeatDay kDefeatDays[] = {
    {"甲己", 3, "戊戌"}, {"甲己", 7, "癸亥"}, {"甲己", 10, "丙申"}, {"甲己", 11, "丁亥"},
    {"乙庚", 4, "壬申"}, {"乙庚", 9, "乙巳"},
    {"丙辛", 3, "辛巳"}, {"丙辛", 9, "庚辰"}, {"丙辛", 10, "甲辰"},
    {"戊癸", 6, "己丑"},
};

}  // namespace

// Sets the time to 22:50 before anything is derived, so the names and the lunar date do not depend
// on the hour the caller passed.
TabooDayInfo MakeTabooDayInfo(const DateInfo& solar) {
  TabooDayInfo info;
  info.solar = solar;
  info.solar.hour = 22;
  info.solar.minute = 50;
  info.lunar = SolarToLunar(info.solar);
  const LunarTextInfo text = GetLunarTextInfo(info.lunar);
  info.yearGanZhi = text.sYearGan + text.sYearZhi;
  info.monthGanZhi = GetMonthGanZhi(info.lunar);
  info.dayGanZhi = GetDayGanZhi(info.solar);
  const bool named = info.monthGanZhi.size() == 2 * kCharBytes && info.dayGanZhi.size() == 2 * kCharBytes;
  // The officer is counted from the month's branch to the day's: month 寅 and day 辰 are two apart
  // and give the name at index 2. Without two complete names it is "建", which CheckJianChu then
  // treats like any other officer.
  info.officer = named ? CEdAdviceTopic::GetJianChuText(BranchOf(info.monthGanZhi), BranchOf(info.dayGanZhi))
                       : std::string("建");
  return info;
}

bool CheckWedStars(const TabooDayInfo&, const DayTabooCheckOpt& opt, const WedYXJRow& stars,
                   TabooReasons& reasons) {
  // The list may already hold entries, so the verdict rests on whether it grew during this call,
  // not on whether it is empty. The three relation checks below do the same.
  const std::size_t before = reasons.size();
  for (int i = 0; i < WedYXJRow::kStars; ++i) {
    // A star speaks against the day when its column is 0. Row i of kWedStars goes with column i,
    // so the two orders can only change together.
    if (On(opt.*kWedStars[i].on) && stars.stars[i] == 0) reasons.emplace_back(kWedStars[i].reason);
  }
  return reasons.size() == before;
}

bool CheckXing(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  const std::size_t before = reasons.size();
  const std::string d = BranchOf(day.dayGanZhi);
  // Year and month have their own switches and are tested independently. A day can offend both,
  // and the prefix tells the two reasons apart.
  if (On(opt.iXph_sx)) AddPunishments(d, BranchOf(day.yearGanZhi), "岁-", reasons);
  if (On(opt.iXph_yx)) AddPunishments(d, BranchOf(day.monthGanZhi), "月-", reasons);
  return reasons.size() == before;
}

bool CheckHai(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  const std::size_t before = reasons.size();
  const std::string d = BranchOf(day.dayGanZhi);
  if (On(opt.iXph_sh)) AddPairRelation(d, BranchOf(day.yearGanZhi), kHarmPairs, "相害", "岁-", reasons);
  if (On(opt.iXph_yh)) AddPairRelation(d, BranchOf(day.monthGanZhi), kHarmPairs, "相害", "月-", reasons);
  return reasons.size() == before;
}

bool CheckPo(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  const std::size_t before = reasons.size();
  const std::string d = BranchOf(day.dayGanZhi);
  if (On(opt.iXph_sp)) AddPairRelation(d, BranchOf(day.yearGanZhi), kBreakPairs, "相破", "岁-", reasons);
  if (On(opt.iXph_yp)) AddPairRelation(d, BranchOf(day.monthGanZhi), kBreakPairs, "相破", "月-", reasons);
  return reasons.size() == before;
}

bool CheckXingHaiPo(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  // The three results are stored first because calling the checks inside the && would stop at the
  // first failure and lose the later reasons.
  const bool xing = CheckXing(day, opt, reasons);
  const bool hai = CheckHai(day, opt, reasons);
  const bool po = CheckPo(day, opt, reasons);
  return xing && hai && po;
}

bool CheckJianChu(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  // Runs parallel to kNames: the officer's position there selects its switch here, so both arrays
  // need the same order.
  static constexpr int DayTabooCheckOpt::*kOfficers[12] = {
      &DayTabooCheckOpt::iJc_jian, &DayTabooCheckOpt::iJc_chu,   &DayTabooCheckOpt::iJc_man,
      &DayTabooCheckOpt::iJc_ping, &DayTabooCheckOpt::iJc_ding,  &DayTabooCheckOpt::iJc_zhi,
      &DayTabooCheckOpt::iJc_po,   &DayTabooCheckOpt::iJc_wei,   &DayTabooCheckOpt::iJc_cheng,
      &DayTabooCheckOpt::iJc_shou, &DayTabooCheckOpt::iJc_kai,   &DayTabooCheckOpt::iJc_bi,
  };
  static constexpr const char* kNames[12] = {"建", "除", "满", "平", "定", "执", "破", "危", "成", "收", "开", "闭"};
  for (int i = 0; i < 12; ++i) {
    if (day.officer == kNames[i] && On(opt.*kOfficers[i])) {
      reasons.push_back("日建-" + day.officer);
      return false;
    }
  }
  return true;
}

bool CheckSiLi(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  // The months lie three apart and the terms six apart, a quarter of the 24 solar terms each;
  // CheckSiJue uses the same spacing one month earlier.
  if (opt.iOther_sili == 0 || !IsDayBeforeTerm(day.solar, {3, 6, 9, 12}, {5, 11, 17, 23})) return true;
  reasons.emplace_back("四离");
  return false;
}

bool CheckSiJue(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  if (opt.iOther_sijue == 0 || !IsDayBeforeTerm(day.solar, {2, 5, 8, 11}, {2, 8, 14, 20})) return true;
  reasons.emplace_back("四绝");
  return false;
}

bool CheckSiFei(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  if (opt.iOther_sifei == 0) return true;
  const std::string m = BranchOf(day.monthGanZhi);
  const std::string& d = day.dayGanZhi;
  // The month's branch picks the season and the day's whole name must match, not just its branch.
  // 庚申 is wasted in month 卯 but passes in month 午.
  const bool wasted = (In(m, {"寅", "卯", "辰"}) && (d == "庚申" || d == "辛酉")) ||
                      (In(m, {"巳", "午", "未"}) && (d == "壬子" || d == "癸亥")) ||
                      (In(m, {"申", "酉", "戌"}) && (d == "甲寅" || d == "乙卯")) ||
                      (In(m, {"亥", "子", "丑"}) && (d == "丙午" || d == "丁巳"));
  if (!wasted) return true;
  reasons.emplace_back("四废");
  return false;
}

bool CheckYangGongJi(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  // Pairs of lunar month and day; the seventh month has two. The leap flag is not looked at, so a
  // leap month counts by its number.
  static constexpr int kDays[13][2] = {{1, 13}, {2, 11}, {3, 9},  {4, 7},   {5, 5},   {6, 3},  {7, 1},
                                       {7, 29}, {8, 27}, {9, 25}, {10, 23}, {11, 21}, {12, 19}};
  if (opt.iOther_ygjr == 0) return true;
  for (const auto& d : kDays) {
    if (day.lunar.month == d[0] && day.lunar.day == d[1]) {
      reasons.emplace_back("杨公忌日");
      return false;
    }
  }
  return true;
}

bool CheckShiEDaShe(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons) {
  if (opt.iOther_seds == 0 || day.yearGanZhi.size() < kCharBytes) return true;
  const std::string stem = day.yearGanZhi.substr(0, kCharBytes);
  for (const DefeatDay& d : kDefeatDays) {
    const std::string stems = d.stems;
    // The year's stem, the lunar month and the day's name must all agree: in a 乙 year, day 壬申 is a
    // defeat day in the fourth month only.
    const bool yearMatches = stem == stems.substr(0, kCharBytes) || stem == stems.substr(kCharBytes);
    if (yearMatches && day.lunar.month == d.month && day.dayGanZhi == d.day) {
      reasons.emplace_back("十恶大败日");
      return false;
    }
  }
  return true;
}

// Returns true when no check objects. CheckTabooDays stores this bool in the entry's iCheckTypeId,
// so that field holds 1 for a passed day and 0 otherwise.
bool CheckOneTabooDay(const DayTabooCheckOpt& opt, TabooReasons& reasons, const DateInfo& solar,
                      const WedYXJRow& stars) {
  const TabooDayInfo day = MakeTabooDayInfo(solar);
  // The caller's list is replaced, not extended.
  reasons.clear();
  // One list for each check, so the order of the reasons can differ from the order of the calls.
  // An index here must match its place in the joining loop below.
  TabooReasons family[8];
  bool pass = CheckWedStars(day, opt, stars, family[0]);
  // The call stands left of &&, so each check runs and reports even after an earlier one has
  // failed.
  pass = CheckXingHaiPo(day, opt, family[1]) && pass;
  pass = CheckJianChu(day, opt, family[2]) && pass;
  pass = CheckSiLi(day, opt, family[3]) && pass;
  pass = CheckSiJue(day, opt, family[4]) && pass;
  pass = CheckSiFei(day, opt, family[5]) && pass;
  pass = CheckYangGongJi(day, opt, family[6]) && pass;
  pass = CheckShiEDaShe(day, opt, family[7]) && pass;
  // The reasons read as the almanac lists them: stars, branch relations, Yang Gong, officer, utter
  // defeat, then the days before the terms and the wasted days.
  for (int f : {0, 1, 6, 2, 7, 3, 4, 5}) reasons.insert(reasons.end(), family[f].begin(), family[f].end());
  return pass;
}
