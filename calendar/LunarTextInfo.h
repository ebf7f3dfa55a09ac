#pragma once
// The lunar text record of a date, and the lunar date as one text, in narrow GBK.
#include <string>

#include "calendar/DateInfo.h"

// Stem, branch and animal of the start-of-spring year of a date, with its lunar day and month
// names. A plain value that owns its texts; a new one is five empty texts and no leap month.
struct LunarTextInfo {
  std::string sYearGan;
  std::string sYearZhi;
  std::string sShengXiao;
  std::string sDayName;
  std::string sMonthName;  // without "月"
  bool bRunYue = false;

  friend bool operator==(const LunarTextInfo&, const LunarTextInfo&) = default;
};

// The lunar text record of a lunar date: the year names follow 立春 of its Gregorian day, not the
// lunar new year (lunar 2015-12-27, Gregorian 2016-02-05, is a 丙申 猴 year). A new empty record when
// the date is no lunar date of -849..2199 (TryLunarToSolar fails) or its start-of-spring year is
// below 4.
LunarTextInfo GetLunarTextInfo(const DateInfo& lunar);

// GetLunarTextInfo of the lunar date of a Gregorian date; the empty record for a Gregorian date that
// has no lunar date (years outside -849..2199 among them).
LunarTextInfo GetLunarTextInfoOfSolar(const DateInfo& solar);

// The lunar date written out, such as 二零二零年闰四月初八 for the 8th day of the leap 4th month of
// 2020. The empty text when the year is negative, the month outside 0..12 or the day outside 0..30.
std::string GetLunarDateText(const DateInfo& lunar);
