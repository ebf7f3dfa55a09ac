#include "calendar/GanZhi.h"

#include <climits>
#include <cmath>

#include "calendar/CycleNames.h"
#include "calendar/JulGregCalendar.h"
#include "calendar/LunarCalendar.h"
#include "calendar/SolarTerms.h"
#include "calendar/TableEntry.h"

namespace {

template <std::size_t N>
int IndexOf(const char* const (&table)[N], const std::string& text) {
  for (std::size_t i = 0; i < N; ++i)
    if (text == table[i]) return static_cast<int>(i);
  return -1;
}

// value mod divisor in 0..divisor-1, for any value (taken in 64 bits).
int Mod(long long value, int divisor) {
  const long long r = value % divisor;
  return static_cast<int>(r < 0 ? r + divisor : r);
}


// Day of the year of term n - 1 of year y (whole part of the term formula).
// Far outside any calendar the formula leaves the int range; its day is then held at the range's end
// (any such day lies outside every year, as the formula's day of the year does there).
int TermDayOfYear(int y, int n) {
  const double day = std::trunc(GetSolarTermDay(y, n));
  if (!(day > INT_MIN)) return INT_MIN;
  return day < INT_MAX ? static_cast<int>(day) : INT_MAX;
}

// Where a term begins: its day of the year and its hour, both of the same moment (the stored
// moment of 2012..2016, else the formula's), so that a month never takes its day from one moment
// and its hour from another (小暑 2016: formula July 6 23:47, stored moment July 7 00:03).
struct TermStart {
  int dayOfYear;
  int hour;
};

TermStart TermStartOf(int y, int term) {
  int month = 0, day = 0, hour = 0, minute = 0;
  if (GetSolarTermTime(y, term, month, day, hour, minute)) return {GetJulGregDayOfYear(month, y, day), hour};
  // Years far outside any calendar: the formula's day, from the beginning of that day.
  return {TermDayOfYear(y, term + 1), 0};
}

}  // namespace

int GetGanIndex(const std::string& gan) { return IndexOf(StemNames, gan); }

int GetZhiIndex(const std::string& zhi) { return IndexOf(BranchNames, zhi); }

const char* GetHourZhiName(int hour) {
  if (hour < 1 || hour > 22) return BranchNames[0];
  return BranchNames[(hour + 1) / 2];
}

std::string GetHourGanZhi(const std::string& dayGan, const std::string& hourZhi) {
  int branch = GetZhiIndex(hourZhi);
  if (branch < 0) branch = 0;
  const int stemIndex = GetGanIndex(dayGan);
  const int group = stemIndex < 0 ? 0 : stemIndex % 5;
  const int stem = (2 * group + branch) % 10;
  return std::string(StemNames[stem]) + BranchNames[branch];
}

int FindGanZhiIndex(int stem, int branch) {
  if (stem < 0 || stem > 9 || branch < 0 || branch > 11) return -1;
  for (int i = stem; i < 60; i += 10)
    if (i % 12 == branch) return i;
  return -1;
}

int GetMonthGanZhiIndex(int termYear, int termMonth) {
  const long long year = termYear;
  const int yearIndex = Mod(year > 0 ? year - 4 : year - 3, 60);
  static constexpr int kFirstMonthStem[5] = {2, 4, 6, 8, 0};
  const int firstStem = kFirstMonthStem[(yearIndex % 10) % 5];
  const int stem = Mod(Mod(static_cast<long long>(termMonth) - 1, 10) + firstStem, 10);
  const int branch = Mod(static_cast<long long>(termMonth) + 1, 12);
  return FindGanZhiIndex(stem, branch);
}

std::string GetDayGanZhi(const DateInfo& solar) {
  const long long count = static_cast<long long>(GetLeapDayCount(solar.year, solar.month, solar.day)) +
                          GetPlainDayCount(solar.year, solar.month, solar.day) + 12;
  int index = static_cast<int>(((count % 60) + 60) % 60);
  if (solar.hour == 23) index = (index + 1) % 60;
  return JiaZiNames[index];
}

int GetStartOfSpringYear(int y, int m, int d) {
  return GetJulGregDayOfYear(m, y, d) < TermDayOfYear(y, 3) ? GetJulGregPreviousYear(y) : y;
}

void GetSolarTermMonth(const DateInfo& solar, int& termYear, int& termMonth) {
  const int y = solar.year;
  const int D = GetJulGregDayOfYear(solar.month, y, solar.day);
  const TermStart spring = TermStartOf(y, 2);
  if (D < spring.dayOfYear || (D == spring.dayOfYear && solar.hour < spring.hour)) {
    const TermStart slightCold = TermStartOf(y, 0);
    termYear = GetJulGregPreviousYear(y);
    termMonth = (D < slightCold.dayOfYear || (D == slightCold.dayOfYear && solar.hour < slightCold.hour)) ? 11 : 12;
    return;
  }
  termYear = y;
  termMonth = 1;
  for (int i = 1; i <= 11; ++i) {
    const TermStart term = TermStartOf(y, 2 * i);
    if (D < term.dayOfYear) return;
    termMonth = (D == term.dayOfYear && solar.hour < term.hour) ? i - 1 : i;
  }
  // There is no term 24: the month of 小寒 of the next year begins after the last day of this year.
}

std::string GetMonthGanZhi(const DateInfo& lunar) {
  const DateInfo solar = LunarToSolar(lunar);
  int termYear = 0, termMonth = 0;
  GetSolarTermMonth(solar, termYear, termMonth);
  return TableEntry(JiaZiNames, GetMonthGanZhiIndex(termYear, termMonth));
}
