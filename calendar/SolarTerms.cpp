#include "calendar/SolarTerms.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "calendar/JulGregCalendar.h"
#include "calendar/SolarTermTables.h"

namespace {

constexpr int kFirstMomentYear = 2012;
constexpr int kLastMomentYear = 2016;

struct StoredMoment {
  bool valid = false;
  int month = 0, day = 0, hour = 0, minute = 0;
};

// The stored texts, read once on the first call: a lookup is then a copy.
const std::array<StoredMoment, 120>& StoredMoments() {
  static const std::array<StoredMoment, 120> moments = [] {
    std::array<StoredMoment, 120> parsed{};
    for (std::size_t i = 0; i < parsed.size(); ++i) {
      int y = 0, s = 0;
      StoredMoment& m = parsed[i];
      m.valid = std::sscanf(SolarTermMoments[i], "%d-%d-%d$%d:%d:%d", &y, &m.month, &m.day, &m.hour, &m.minute, &s) == 6;
    }
    return parsed;
  }();
  return moments;
}

bool ReadStoredMoment(int year, int term, int& month, int& day, int& hour, int& minute) {
  const StoredMoment& m = StoredMoments()[static_cast<std::size_t>((year - kFirstMomentYear) * 24 + term)];
  if (!m.valid) return false;
  month = m.month;
  day = m.day;
  hour = m.hour;
  minute = m.minute;
  return true;
}

}  // namespace

double GetSolarTermDay(int y, int n) {
  const double yy = y <= 0 ? static_cast<double>(y) + 1 : static_cast<double>(y);
  const double dn = n;
  const double juD = yy * (365.2423112 - 6.4e-14 * (yy - 100) * (yy - 100) - 3.047e-8 * (yy - 100)) +
                     15.218427 * dn + 1721050.71301;
  const double tht = 3e-4 * yy - 0.372781384 - 0.2617913325 * dn;
  const double yd = (1.945 * std::sin(tht) - 0.01206 * std::sin(2 * tht)) * (1.048994 - 2.583e-5 * yy);
  const double sd = -0.0018 * std::sin(2.313908653 * yy - 0.439822951 - 3.0443 * dn);
  const int countYear = y <= 0 ? y + 1 : y;
  return juD + yd + sd - static_cast<double>(GetJulGregDayCountOfAstronomicalYear(1, 0, countYear)) - 1721425;
}

bool GetSolarTermTime(int year, int term, int& month, int& day, int& hour, int& minute) {
  if (term < 0 || term > 23) return false;
  if (year >= kFirstMomentYear && year <= kLastMomentYear) {
    return ReadStoredMoment(year, term, month, day, hour, minute);
  }
  return GetSolarTermTimeByFormula(year, term, month, day, hour, minute);
}

bool GetSolarTermTimeByFormula(int year, int term, int& month, int& day, int& hour, int& minute) {
  if (term < 0 || term > 23) return false;
  double c = GetSolarTermDay(year, term + 1);
  // Far outside any calendar the formula leaves the year; such a moment has no month and day.
  if (!(c >= 1 && c < 367)) return false;
  int m = 1;
  for (; m <= 12; ++m) {
    const int length = GetJulGregMonthDays(year, m);
    if (c <= length) break;
    c -= length;
  }
  if (m > 12) return false;
  const int d = static_cast<int>(c);
  const double f = (c - d) * 24;
  const int h = static_cast<int>(f);
  month = m;
  day = d;
  hour = h;
  // Rounding to the nearest minute can reach 60 in the last half minute of an hour; the minute stays
  // 59 there so that the day and the hour remain those of the formula.
  const int mi = static_cast<int>((f - h) * 60 + 0.5);
  minute = mi > 59 ? 59 : mi;
  return true;
}

bool IsValidSolarDateTime(const DateInfo& date) {
  if (date.year < kFirstValidSolarYear || date.year > kLastValidSolarYear) return false;
  if (date.month < 1 || date.month > 12) return false;
  if (date.hour < 0 || date.hour > 23 || date.minute < 0 || date.minute > 59) return false;
  return date.day >= 1 && date.day <= GetJulGregMonthDays(date.year, date.month);
}
