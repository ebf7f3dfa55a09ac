#pragma once
// The one date-and-time value of the system. It carries a Gregorian or a lunar date; which one is
// known only to the caller. A lunar leap month carries the number of the month it follows and
// isRunYue set. The record checks no range itself: the operations that consume it do.
#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

class DateInfo : public IAstroData {
 public:
  static constexpr int kType = 4;

  DateInfo() = default;
  DateInfo(int y, int m, int d, int h = 0, int mi = 0, bool leap = false)
      : year(y), month(m), day(d), hour(h), minute(mi), isRunYue(leap) {}
  // Reads "year", "month", "day", "hour", "minute" as integers and "isRunYue" as a boolean; a
  // missing member reads as 0 or false. A mistyped member is noted in error and reads as 0.
  explicit DateInfo(const Json::Value& json, JsonReadError* error = nullptr);
  DateInfo(const DateInfo&) = default;
  DateInfo& operator=(const DateInfo&) = default;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  friend bool operator==(const DateInfo& a, const DateInfo& b) {
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.isRunYue == b.isRunYue;
  }

  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  bool isRunYue = false;
};
