#include "calendar/SolarTermTables.h"
#include "calendar/SolarTerms.h"

namespace {

constexpr int kFirstYear = 1900;

// "YYYYMMDD" of a year 1900..2099 and a month and day of the formula.
SolarTermDateText DateText(int year, int month, int day) {
  SolarTermDateText text{};
  const int digits = year * 10000 + month * 100 + day;
  for (int i = 7, v = digits; i >= 0; --i, v /= 10) text[i] = static_cast<char>('0' + v % 10);
  return text;
}

// Every entry is the formula's day, so the table is computed rather than stored as 4800 texts.
std::array<SolarTermDateRow, 200> BuildSolarTermDates() {
  std::array<SolarTermDateRow, 200> table{};
  for (int row = 0; row < 200; ++row) {
    const int year = kFirstYear + row;
    for (int column = 0; column < 24; ++column) {
      // Columns run 立春 .. 冬至 (terms 2..23), then 小寒 and 大寒 (terms 0 and 1).
      const int term = (column + 2) % 24;
      int month = 0, day = 0, hour = 0, minute = 0;
      GetSolarTermTimeByFormula(year, term, month, day, hour, minute);
      table[row][column] = DateText(year, month, day);
    }
  }
  return table;
}

}  // namespace

const std::array<SolarTermDateRow, 200>& SolarTermDates() {
  static const std::array<SolarTermDateRow, 200> table = BuildSolarTermDates();
  return table;
}
