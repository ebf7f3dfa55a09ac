#pragma once
// COleDateTime and COleDateTimeSpan: a date-time as an OLE automation date, the days since
// 1899-12-30 00:00 with the time of day as the fraction. Before that day the whole part counts days
// backwards while the fraction still counts the time of day forwards (-1.25 is 1899-12-29 06:00), so
// arithmetic goes through a continuous day count. Dates are proleptic Gregorian, years 100 to 9999.
#include <compare>

#include "platform/base/WinTypes.h"

using DATE = double;

class COleDateTimeSpan {
 public:
  enum DateTimeSpanStatus { valid = 0, invalid = 1, null = 2 };

  COleDateTimeSpan() = default;
  explicit COleDateTimeSpan(double days) : m_span(days) {}
  COleDateTimeSpan(LONG days, int hours, int minutes, int seconds);

  double GetTotalDays() const { return m_span; }
  double GetTotalHours() const { return m_span * 24; }
  double GetTotalMinutes() const { return m_span * 24 * 60; }
  double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }
  // Whole days, toward zero.
  LONG GetDays() const { return static_cast<LONG>(m_span); }
  DateTimeSpanStatus GetStatus() const { return m_status; }

  double m_span = 0;
  DateTimeSpanStatus m_status = valid;
};

class COleDateTime {
 public:
  enum DateTimeStatus { error = -1, valid = 0, invalid = 1, null = 2 };

  // 1899-12-30 00:00:00.
  COleDateTime() = default;
  // A value outside the years 100 to 9999, or no number at all, gives an invalid object.
  COleDateTime(DATE value);
  // An impossible date or time gives an invalid object (GetStatus() == invalid, value 0).
  COleDateTime(int year, int month, int day, int hour, int minute, int second);

  // The local time now.
  static COleDateTime GetCurrentTime();

  // 0 on success; otherwise 1 and the object becomes invalid.
  int SetDateTime(int year, int month, int day, int hour, int minute, int second);
  int SetDate(int year, int month, int day) { return SetDateTime(year, month, day, 0, 0, 0); }

  DateTimeStatus GetStatus() const { return m_status; }
  void SetStatus(DateTimeStatus status) { m_status = status; }

  // Fields of a valid object (-1 for an invalid one). Seconds are rounded to the nearest, as the
  // original type does.
  int GetYear() const;
  int GetMonth() const;
  int GetDay() const;
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  // 1 for Sunday to 7 for Saturday.
  int GetDayOfWeek() const;
  // 1 for 1 January.
  int GetDayOfYear() const;

  operator DATE() const { return m_dt; }

  // Differences and sums are invalid when an operand is; a sum also when it leaves the years.
  COleDateTimeSpan operator-(const COleDateTime& other) const;
  COleDateTime operator+(const COleDateTimeSpan& span) const;
  COleDateTime operator-(const COleDateTimeSpan& span) const;
  bool operator==(const COleDateTime& other) const { return Continuous() == other.Continuous(); }
  auto operator<=>(const COleDateTime& other) const { return Continuous() <=> other.Continuous(); }

  DATE m_dt = 0;
  DateTimeStatus m_status = valid;

 private:
  struct Fields {
    int year, month, day, hour, minute, second, dayOfWeek, dayOfYear;
  };
  double Continuous() const;
  static DATE FromContinuous(double days);
  bool Split(Fields& fields) const;
  // One field of a valid object, -1 for an invalid one.
  int Field(int Fields::*field) const;
};
