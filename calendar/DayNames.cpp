#include "calendar/DayNames.h"

#include "calendar/CycleNames.h"
#include "calendar/TableEntry.h"
#include "calendar/ZodiacTables.h"

int GetWeekday(const DateInfo& solar) {
  // In 64 bits, so that fields of any value stay within range.
  long long y = solar.year;
  long long m = solar.month;
  const long long d = solar.day;
  if (m == 1 || m == 2) {
    m += 12;
    --y;
  }
  const long long w = (d + 2 * m + (3 * m + 3) / 5 + y + y / 4 - y / 100 + y / 400 + 1) % 7;
  return static_cast<int>(w < 0 ? w + 7 : w);
}

const char* GetWeekdayName(const DateInfo& solar) { return WeekdayNames[GetWeekday(solar)]; }

int GetConstellationIndex(int month, int day) {
  if (month < 1 || month > 12) return 0;
  // First day of the sign that begins in each month, and that sign.
  static constexpr int kFirstDay[12] = {20, 19, 21, 21, 21, 22, 23, 23, 23, 23, 22, 22};
  static constexpr int kSignFrom[12] = {10, 11, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  const int sign = kSignFrom[month - 1];
  return day >= kFirstDay[month - 1] ? sign : (sign + 11) % 12;
}

const char* GetConstellationName(int index) { return TableEntry(ConstellationNames, index); }

const char* GetBloodTypeName(int index) { return TableEntry(BloodTypeNames, index); }
