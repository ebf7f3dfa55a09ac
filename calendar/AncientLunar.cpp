#include "calendar/AncientLunar.h"

#include <cmath>
#include <cstdlib>

#include "calendar/JulGregCalendar.h"
#include "calendar/LeapMonthCounts.h"
#include "calendar/LunarTables.h"

namespace {

constexpr double kPi = 3.1415926535;
constexpr int kFirstYear = -849;
constexpr int kLastYear = 2199;
// Mean synodic month in days.
constexpr double kSynodicMonth = 29.530588;
// The month count runs from this day: -849-01-21 of the original day count, whose values for
// years 1 and later are the historical day count's.
constexpr int kEpochShift = 310464 - 21;

// Years before 1 enter the moon's formulas as astronomical years (the year before 1 is 0), so that
// the lunations are counted on the same contiguous scale as the day count.
int AstronomicalYear(int y) { return y < 0 ? y + 1 : y; }


// Era offset of the month count: the historical calendars did not all number their months from
// the same solar month.
int EraOffset(int y) {
  if (y >= 241) return -3;
  if (y >= 238) return -2;
  if (y >= 24) return -3;
  if (y >= 9) return -2;
  if (y >= -254) return -3;
  if (y == -255) return -2;
  if (y >= -721) return 0;
  return 1;
}

struct LunarDay {
  int day = -1;
  int phaseKind = 0;
  double phaseFraction = -1;
};

// The constants of the phase formula for the dates of one Gregorian year: the lunations are counted
// from lunation k of that year.
struct MoonEpoch {
  double T, k, s, A, base, M, Mp, F;
};

MoonEpoch EpochOfYear(int y) {
  MoonEpoch e{};
  const double ya = AstronomicalYear(y);
  e.T = (ya - 1899.5) / 100;
  e.k = std::trunc(12.3685 * (ya - 1900));
  const double a0 = GetMeanAngle(e.k, e.T, 0, 0.75933, 0.0002172, 1.55e-7);
  e.s = a0 + 0.53058868 * e.k - 0.000837 * e.T + 0.3333333333333333 + 0.5;
  e.A = 0.1734 - 0.000393 * e.T;
  e.base = 29 * e.k + 693595;
  e.M = GetMeanAngle(e.k, e.T, 0.08084821133, 6.269645042663415, 5.811946408975001e-07, 6.056292504247222e-08);
  e.Mp = GetMeanAngle(e.k, e.T, 0.07171366128, 5.341149079250743, -0.00018728430070915055, -2.1572269554033334e-07);
  e.F = GetMeanAngle(e.k, e.T, 0.08519585128, 0.3716922988110966, 2.8846801876137778e-05, 4.171336912147222e-08);
  return e;
}

// The moment of the phase j lunations after the epoch (new moons at whole j, full moons at halves),
// on the scale of the day count.
double PhaseMoment(const MoonEpoch& e, double j) {
  const double a1 = 0.507984293 * j + e.M;
  const double a2 = 6.73377553 * j + e.Mp;
  const double a3 = 6.818486628 * j + e.F;
  return e.base + e.s + 1.53058868 * j + 28 * j + e.A * std::sin(a1) - 0.4068 * std::sin(a2) +
         0.0021 * std::sin(2 * a1) + 0.0161 * std::sin(2 * a2) + 0.0104 * std::sin(2 * a3) -
         0.0074 * std::sin(a1 - a2) - 0.0051 * std::sin(a1 + a2);
}

LunarDay ComputeLunarDay(int y, int m, int d) {
  const MoonEpoch epoch = EpochOfYear(y);
  const long long N = GetJulGregDayCount64(m, d, y);

  LunarDay result;
  int matchedHalfSteps = -100;  // the half step j·2 of the matched new moon
  long long fullMoonDay = 0;
  double newMoonFraction = -1;
  double fullMoonFraction = -1;
  for (int halfSteps = -2; halfSteps <= 26; ++halfSteps) {
    const double W = PhaseMoment(epoch, halfSteps / 2.0);
    // The day that holds the moment, also for moments before day 0.
    const double dayOfPhase = std::floor(W);
    const long long X = static_cast<long long>(dayOfPhase);
    if (halfSteps % 2 == 0) {
      if (N - X >= 0 && N - X <= 29) {
        result.day = static_cast<int>(N - X + 1);
        matchedHalfSteps = halfSteps;
        newMoonFraction = W - dayOfPhase;
      }
    } else if (halfSteps == matchedHalfSteps + 1) {
      fullMoonDay = X - N + result.day;
      fullMoonFraction = W - dayOfPhase;
    }
  }
  if (result.day == 1) {
    result.phaseKind = 1;
    result.phaseFraction = newMoonFraction;
  } else if (result.day != -1 && result.day == fullMoonDay) {
    result.phaseKind = 2;
    result.phaseFraction = fullMoonFraction;
  }
  return result;
}

int Mod12(long long n) { return static_cast<int>(((n % 12) + 12) % 12); }

int MonthOfDay(int m, int d, int y, const LunarDay& lunarDay) {
  const double withFraction = lunarDay.day + (lunarDay.phaseFraction != -1 ? lunarDay.phaseFraction : 0.0);
  const long long e = static_cast<long long>(std::trunc(std::fmod(withFraction, 100.0)));
  const long long D = GetJulGregDayCount64(m, d, y) + kEpochShift;
  const long long n = static_cast<long long>(std::trunc((D - e) / kSynodicMonth + 0.5)) - GetLeapMonthCount(y) +
                      EraOffset(y);
  const int mm = Mod12(n) + 1;

  const int P = y == kFirstYear ? 0 : GetLeapMonthDigitOfYear(GetJulGregPreviousYear(y));
  if (mm == P && m == 1 && d < e) return -mm;
  const int Lp = GetLeapMonthDigitOfYear(y);
  if (mm == Lp) return (m == 1 && Lp != 12) ? mm + 1 : -mm;
  if (Lp > mm) return mm + 1;
  if (Lp < mm && m < mm && Lp > 0) return (mm % 12) + 1;
  return mm;
}

}  // namespace

double GetMeanAngle(double k, double T, double c, double e0, double e2, double e3) {
  const double turns = k * c;
  return 2 * kPi * (turns - std::floor(turns)) + e0 - e2 * T * T - e3 * T * T * T;
}

int GetLeapMonthCount(int y) {
  if (y < kFirstYear || y > kLastYear) return 0;
  if (y == 0) y = -1;
  return LeapMonthCounts[y < 0 ? y + 849 : y + 848];
}

int GetLunarDayByAstronomy(int y, int m, int d, int& phaseKind, double& phaseFraction) {
  const LunarDay lunarDay = ComputeLunarDay(y, m, d);
  phaseKind = lunarDay.phaseKind;
  phaseFraction = lunarDay.phaseFraction;
  return lunarDay.day;
}

int GetLunarMonthByAstronomy(int m, int d, int y) { return MonthOfDay(m, d, y, ComputeLunarDay(y, m, d)); }

int GetLunarMonthOfLunarDay(int m, int d, int y, int lunarDay) {
  LunarDay day;
  day.day = lunarDay;
  return MonthOfDay(m, d, y, day);
}

std::array<long long, kNewMoonsPerYear> GetNewMoonDaysOfYear(int y) {
  const MoonEpoch epoch = EpochOfYear(y);
  std::array<long long, kNewMoonsPerYear> days{};
  for (int j = -1; j <= 13; ++j) days[j + 1] = static_cast<long long>(std::floor(PhaseMoment(epoch, j)));
  return days;
}

bool SolarToLunarByAstronomy(int y, int m, int d, int& lunarYear, int& lunarMonth, int& lunarDay, bool& isRunYue) {
  lunarYear = y;
  if (y < kFirstYear || y > kLastYear || y == 0) return false;
  const LunarDay day = ComputeLunarDay(y, m, d);
  const int month = MonthOfDay(m, d, y, day);
  lunarDay = day.day;
  lunarMonth = std::abs(month);
  isRunYue = month < 0;
  if (m < lunarMonth) lunarYear = GetJulGregPreviousYear(y);
  return true;
}
