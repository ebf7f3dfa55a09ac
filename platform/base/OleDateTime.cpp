#include "platform/base/OleDateTime.h"

#include <cmath>
#include <ctime>

namespace {

constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long DaysFromCivil(long y, unsigned m, unsigned d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long>(doe) - 719468;
}

void CivilFromDays(long z, int& y, int& m, int& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<long>(yoe) + era * 400 + (m <= 2));
}

// 1899-12-30 as days from 1970-01-01.
const long kOleEpoch = DaysFromCivil(1899, 12, 30);
// The first and last day the type holds, as days from 1899-12-30.
const long kFirstDay = DaysFromCivil(kMinYear, 1, 1) - kOleEpoch;
const long kLastDay = DaysFromCivil(kMaxYear, 12, 31) - kOleEpoch;

// The continuous day count rounded to whole seconds (the fields are read from it), or false when it
// is no number or falls outside the years the type holds.
bool SecondsInRange(double continuous, double& seconds) {
  if (!std::isfinite(continuous)) return false;
  seconds = std::round(continuous * 86400.0);
  const double day = std::floor(seconds / 86400.0);
  return day >= static_cast<double>(kFirstDay) && day <= static_cast<double>(kLastDay);
}

}  // namespace

COleDateTimeSpan::COleDateTimeSpan(LONG days, int hours, int minutes, int seconds)
    : m_span(days + (hours + (minutes + seconds / 60.0) / 60.0) / 24.0) {}

COleDateTime::COleDateTime(DATE value) : m_dt(value) {
  double seconds = 0;
  if (!SecondsInRange(Continuous(), seconds)) m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second) {
  SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime COleDateTime::GetCurrentTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return COleDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec);
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
    m_dt = 0;
    m_status = invalid;
    return 1;
  }
  const long days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kOleEpoch;
  m_dt = FromContinuous(static_cast<double>(days) + (hour * 3600 + minute * 60 + second) / 86400.0);
  m_status = valid;
  return 0;
}

double COleDateTime::Continuous() const {
  if (m_dt >= 0) return m_dt;
  const double whole = std::trunc(m_dt);
  return whole + (whole - m_dt);
}

DATE COleDateTime::FromContinuous(double days) {
  if (days >= 0) return days;
  const double whole = std::floor(days);
  const double fraction = days - whole;
  return fraction == 0 ? whole : whole - fraction;
}

bool COleDateTime::Split(Fields& f) const {
  // Round to the nearest second first, so 23:59:59.6 reads as the next day's 00:00:00.
  double seconds = 0;
  if (m_status != valid || !SecondsInRange(Continuous(), seconds)) return false;
  const double dayNumber = std::floor(seconds / 86400.0);
  auto secondOfDay = static_cast<long>(seconds - dayNumber * 86400.0);
  const auto day = static_cast<long>(dayNumber);
  CivilFromDays(day + kOleEpoch, f.year, f.month, f.day);
  f.hour = static_cast<int>(secondOfDay / 3600);
  f.minute = static_cast<int>(secondOfDay / 60 % 60);
  f.second = static_cast<int>(secondOfDay % 60);
  // 1899-12-30 was a Saturday.
  f.dayOfWeek = static_cast<int>(((day % 7) + 7 + 6) % 7) + 1;
  f.dayOfYear = static_cast<int>(DaysFromCivil(f.year, static_cast<unsigned>(f.month), static_cast<unsigned>(f.day)) -
                                 DaysFromCivil(f.year, 1, 1)) + 1;
  return true;
}

int COleDateTime::Field(int Fields::*field) const {
  Fields f{};
  return Split(f) ? f.*field : -1;
}

int COleDateTime::GetYear() const { return Field(&Fields::year); }
int COleDateTime::GetMonth() const { return Field(&Fields::month); }
int COleDateTime::GetDay() const { return Field(&Fields::day); }
int COleDateTime::GetHour() const { return Field(&Fields::hour); }
int COleDateTime::GetMinute() const { return Field(&Fields::minute); }
int COleDateTime::GetSecond() const { return Field(&Fields::second); }
int COleDateTime::GetDayOfWeek() const { return Field(&Fields::dayOfWeek); }
int COleDateTime::GetDayOfYear() const { return Field(&Fields::dayOfYear); }

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const {
  COleDateTimeSpan span(Continuous() - other.Continuous());
  if (m_status != valid || other.m_status != valid) span.m_status = COleDateTimeSpan::invalid;
  return span;
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const {
  COleDateTime result(FromContinuous(Continuous() + span.m_span));
  if (m_status != valid || span.m_status != COleDateTimeSpan::valid) result.m_status = invalid;
  return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const {
  COleDateTimeSpan negated(-span.m_span);
  negated.m_status = span.m_status;
  return *this + negated;
}
