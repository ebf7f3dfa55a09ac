#pragma once
// True solar time of a birth: the correction in seconds from clock time (of the meridian 120° E)
// to true solar time, the longitude part at 4 seconds of time per arc-minute plus the equation of
// time of the birth's month and day, read from the table SHICHA of a result database.
#include <string>

#include "core/IDbAccess.h"

// The birth record that the caller fills and GetUserRealTimeInfo completes.
struct UserBirthInfo {
  int year = -1;    // Gregorian
  int month = -1;   // 1..12
  int day = -1;     // 1..31
  int hour = -1;
  int minute = -1;
  int second = -1;
  std::string longitudeDirection;  // "E" for east; every other text, the empty one included, is west
  int longitudeDegrees = -1;
  int longitudeMinutes = -1;
  int correction = -1;  // out: seconds to add to the clock time
  int reserved[6] = {-1, -1, -1, -1, -1, -1};
};

class TimeZone {
 public:
  static constexpr int kMonths = 13;  // rows 0..12
  static constexpr int kDays = 32;    // columns 0..31

  TimeZone() = default;
  ~TimeZone() = default;
  TimeZone(const TimeZone&) = default;
  TimeZone& operator=(const TimeZone&) = default;

  // The database holding SHICHA; used, not owned. Null: the equation of time stays as it is.
  void SetDbAccess(IDbAccess* db) { m_pDbAccess = db; }
  // Refills the equation-of-time table from SHICHA's rows "<month>Y<day>R<minutes>M<seconds>S"
  // (for example 2Y11R-14M15S; a "-" before the minutes, also before 0, makes the value negative).
  // Rows that do not read so, or whose month or day lie outside the table, are skipped. Without a
  // database, or when the query fails, the table keeps its values.
  void GetShiChaInfoFromDB();
  // Reloads the table, then stores in the record and returns the correction in seconds. A month or
  // day outside the table adds no equation of time.
  int GetUserRealTimeInfo(UserBirthInfo& info);
  // Splits the longitude difference from 120° E alone into hours, minutes and seconds of time; sign
  // is 1 for an east longitude of 120° or more, else -1.
  void GetTimeDifferent(int west, int degrees, int minutes, int& h, int& m, int& s, int& sign);


 private:
  // The table value of a month and day; 0 outside the table.
  int EquationOfTime(int month, int day) const;
  // Sets the correction to the longitude part.
  void NormalSunTime();
  bool IsWest() const;

  int m_nTimeDiff = 0;
  int m_nYear = 0;
  int m_nMonth = 0;
  int m_nDay = 0;
  int m_nHour = 0;
  int m_nMinute = 0;
  int m_nSecond = 0;
  std::string m_strLongitudeDir = "E";
  int m_nLongitudeDegrees = 0;
  int m_nLongitudeMinutes = 0;
  int m_ShiCha[kMonths][kDays] = {};
  IDbAccess* m_pDbAccess = nullptr;
};
