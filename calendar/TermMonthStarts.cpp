#include "calendar/TermMonthStarts.h"

#include <atomic>
#include <climits>
#include <cmath>
#include <mutex>

#include "calendar/JulGregCalendar.h"
#include "calendar/SolarTerms.h"

namespace {

// Day of the year of term n - 1 of year y (whole part of the term formula). Far outside any
// calendar the formula leaves the int range; its day is then held at the range's end (any such day
// lies outside every year, as the formula's day of the year does there).
int TermDayOfYear(int y, int n) {
  const double day = std::trunc(GetSolarTermDay(y, n));
  if (!(day > INT_MIN)) return INT_MIN;
  return day < INT_MAX ? static_cast<int>(day) : INT_MAX;
}

TermStart ComputeTermStart(int y, int term) {
  int month = 0, day = 0, hour = 0, minute = 0;
  if (GetSolarTermTime(y, term, month, day, hour, minute)) return {GetJulGregDayOfYear(month, y, day), hour};
  return {TermDayOfYear(y, term + 1), 0};
}

constexpr int kFirstKeptYear = 1800;
constexpr int kLastKeptYear = 2199;

struct YearTerms {
  std::atomic<bool> ready{false};
  TermStart sectional[12];
  int springFormulaDay;
};

// The kept terms of a year 1800..2199, worked out by the first caller; null for other years.
const YearTerms* KeptYear(int y) {
  if (y < kFirstKeptYear || y > kLastKeptYear) return nullptr;
  static YearTerms years[kLastKeptYear - kFirstKeptYear + 1];
  static std::mutex filling;
  YearTerms& year = years[y - kFirstKeptYear];
  if (!year.ready.load(std::memory_order_acquire)) {
    std::lock_guard lock(filling);
    if (!year.ready.load(std::memory_order_relaxed)) {
      for (int i = 0; i < 12; ++i) year.sectional[i] = ComputeTermStart(y, 2 * i);
      year.springFormulaDay = TermDayOfYear(y, 3);
      year.ready.store(true, std::memory_order_release);
    }
  }
  return &year;
}

}  // namespace

TermStart GetSectionalTermStart(int y, int term) {
  if (const YearTerms* year = KeptYear(y); year && term >= 0 && term <= 22 && term % 2 == 0) return year->sectional[term / 2];
  return ComputeTermStart(y, term);
}

int GetSpringFormulaDayOfYear(int y) {
  if (const YearTerms* year = KeptYear(y)) return year->springFormulaDay;
  return TermDayOfYear(y, 3);
}
