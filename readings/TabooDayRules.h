#pragma once
// The rules of the wedding-day taboo check: the working record of one day and the eight rule
// families. Each family is a pure function of the day, the switches (and for the wedding stars the
// day's star row): it appends its reasons, in its own order, and returns true when it found none.
#include <string>
#include <vector>

#include "calendar/DateInfo.h"

class DayTabooCheckOpt;
struct WedYXJRow;

using TabooReasons = std::vector<std::string>;

// One checked day. Names are two-character GBK stem-branch names; the officer is one of 建 .. 闭.
struct TabooDayInfo {
  DateInfo solar;  // the Gregorian day at 22:50
  DateInfo lunar;
  std::string yearGanZhi;   // by the start of spring
  std::string monthGanZhi;  // by the solar-term month
  std::string dayGanZhi;
  std::string officer;
};

// The working record of a real Gregorian day (its hour and minute become 22 and 50).
TabooDayInfo MakeTabooDayInfo(const DateInfo& solar);

// 1: the ten wedding stars of the day's row that are unlucky and switched on.
bool CheckWedStars(const TabooDayInfo& day, const DayTabooCheckOpt& opt, const WedYXJRow& stars,
                   TabooReasons& reasons);
// 2: punishment, harm and break of the day's branch with the year's and the month's.
bool CheckXing(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
bool CheckHai(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
bool CheckPo(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
bool CheckXingHaiPo(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
// 3: the day officers switched off for weddings.
bool CheckJianChu(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
// 4, 5: the day before an equinox or solstice, and before the start of a season.
bool CheckSiLi(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
bool CheckSiJue(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
// 6: the wasted days of the season.
bool CheckSiFei(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
// 7: the thirteen lunar days of Yang Gong.
bool CheckYangGongJi(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);
// 8: the ten days of utter defeat (十恶大败), by the year's stem and the lunar month.
bool CheckShiEDaShe(const TabooDayInfo& day, const DayTabooCheckOpt& opt, TabooReasons& reasons);

// All eight families on one real day: reasons is emptied and filled in the order wedding stars,
// punishment-harm-break, Yang Gong, officer, utter defeat, 四离, 四绝, 四废; true when it stays empty.
bool CheckOneTabooDay(const DayTabooCheckOpt& opt, TabooReasons& reasons, const DateInfo& solar,
                      const WedYXJRow& stars);
