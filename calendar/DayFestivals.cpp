/*
 * Collects the names for one Gregorian day by building short digit keys from the date and
 * searching constant text tables with them. The date is first converted to its lunar form, which
 * serves only the lunar lookups; the Gregorian and solar term lookups work without it. Matching
 * entries lose their key prefix before their names reach the caller's lists.
 */
#include "calendar/DayFestivals.h"

#include <string>

#include "calendar/DayNames.h"
#include "calendar/FestivalTables.h"
#include "calendar/LunarCalendar.h"
#include "calendar/LunarTables.h"
#include "calendar/SolarTermTables.h"

namespace {

// Key digits and flag stand before the names of every entry.
constexpr std::size_t kNamesStart = 5;

// The key may match anywhere in the entry's text, and the first match in table order wins.
template <std::size_t N>
const char* FindEntry(const char* const (&entries)[N], const std::string& key) {
  for (const char* entry : entries)
    if (std::string(entry).find(key) != std::string::npos) return entry;
  return nullptr;
}

void AppendNames(const char* entry, StringList& names) {
  if (entry == nullptr) return;
  const std::string text = entry;
  if (text.size() <= kNamesStart) return;
  SplitString(names, text.substr(kNamesStart), " ", false, "");
}

// In a year whose leap month is 12, the regular twelfth month does not end the year, so only the
// last day of the leap one counts.
bool IsNewYearsEve(const DateInfo& lunar) {
  if (lunar.month != 12 || (lunar.day != 29 && lunar.day != 30)) return false;
  if (GetLeapMonthOfYear(lunar.year) != 12) return lunar.day == GetLunarMonthDays(lunar.year, 12, false);
  return lunar.isRunYue && lunar.day == GetLunarMonthDays(lunar.year, 12, true);
}

}  // namespace

int GetDayFestivals(const DateInfo& solar, StringList& solarFestivals, StringList& lunarFestivals,
                    StringList& solarTerms) {
  solarFestivals.clear();
  lunarFestivals.clear();
  solarTerms.clear();
  // A day outside the lunar calendar's years has no lunar festival.
  DateInfo lunar;
  const bool hasLunarDate = TrySolarToLunar(solar, lunar);

  // Only a day 1..31 of a month 1..12 can match a key (and the week arithmetic stays in range).
  if (solar.month >= 1 && solar.month <= 12 && solar.day >= 1 && solar.day <= 31) {
    AppendNames(FindEntry(SolarFestivals[solar.month - 1], FormatString("%02d%02d", solar.month, solar.day)),
                solarFestivals);
    const int weekday = GetWeekday(solar);
    switch (solar.month) {
      case 5: case 6: case 7: case 9: case 10: case 11:
        // The third digit is which occurrence of its weekday the day is: day 14 gives 13 / 7 + 1 =
        // 2, the second.
        AppendNames(FindEntry(WeekRuleFestivals,
                              FormatString("%02d%d%d", solar.month, (solar.day - 1) / 7 + 1, weekday)),
                    solarFestivals);
        break;
      default:
        break;
    }
    if ((solar.month == 1 || solar.month == 9) && solar.day + 7 > GetMonthDays(solar.month - 1, solar.year)) {
      AppendNames(FindEntry(LastWeekFestivals, FormatString("%02d5%d", solar.month, weekday)), solarFestivals);
    }
  }

  if (hasLunarDate) {
    // The text after the prefix stays one name here, spaces included.
    if (const char* entry = FindEntry(LunarFestivals, FormatString("%02d%02d", lunar.month, lunar.day))) {
      lunarFestivals.push_back(std::string(entry).substr(kNamesStart));
    }
    // Added only when the table gave no name, so the day is not listed twice.
    if (lunarFestivals.empty() && IsNewYearsEve(lunar)) lunarFestivals.push_back("除夕");
  }

  if (solar.year >= 1900 && solar.year <= 2099) {
    const std::string key = FormatString("%04d%02d%02d", solar.year, solar.month, solar.day);
    const SolarTermDateRow& row = SolarTermDates()[solar.year - 1900];
    for (std::size_t j = 0; j < row.size(); ++j) {
      if (key == row[j].data()) {
        solarTerms.push_back(SolarTermNames[j]);
        break;
      }
    }
  }
  return static_cast<int>(solarFestivals.size() + lunarFestivals.size() + solarTerms.size());
}
