#include "util/TimeZone.h"

#include <optional>
#include <string_view>

#include "platform/base/TextScan.h"

namespace {

constexpr int kMeridianArcMinutes = 120 * 60;
constexpr int kSecondsPerArcMinute = 4;

using platform::TrimBlanks;

// A run of decimal digits (at most 6, so nothing overflows); nullopt for anything else.
std::optional<int> Digits(std::string_view s) {
  if (s.empty() || s.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

struct ShiChaRow {
  int month;
  int day;
  int seconds;
};

// Reads "<month>Y<day>R<minutes>M<seconds>S"; the sign is taken from the text of the minutes.
std::optional<ShiChaRow> ParseRow(std::string_view text) {
  text = TrimBlanks(text);
  const std::size_t y = text.find('Y');
  const std::size_t r = text.find('R', y == std::string_view::npos ? 0 : y);
  const std::size_t m = text.find('M', r == std::string_view::npos ? 0 : r);
  const std::size_t s = text.find('S', m == std::string_view::npos ? 0 : m);
  if (y == std::string_view::npos || r == std::string_view::npos || m == std::string_view::npos ||
      s == std::string_view::npos || !TrimBlanks(text.substr(s + 1)).empty())
    return std::nullopt;
  std::string_view minutesText = TrimBlanks(text.substr(r + 1, m - r - 1));
  bool negative = false;
  if (!minutesText.empty() && (minutesText[0] == '-' || minutesText[0] == '+')) {
    negative = minutesText[0] == '-';
    minutesText.remove_prefix(1);
  }
  const auto month = Digits(TrimBlanks(text.substr(0, y)));
  const auto day = Digits(TrimBlanks(text.substr(y + 1, r - y - 1)));
  const auto minutes = Digits(minutesText);
  const auto seconds = Digits(TrimBlanks(text.substr(m + 1, s - m - 1)));
  if (!month || !day || !minutes || !seconds || *seconds > 59 || *minutes > 59) return std::nullopt;
  if (*month >= TimeZone::kMonths || *day >= TimeZone::kDays) return std::nullopt;
  const int magnitude = *minutes * 60 + *seconds;
  return ShiChaRow{*month, *day, negative ? -magnitude : magnitude};
}

}  // namespace

void TimeZone::GetShiChaInfoFromDB() {
  if (!m_pDbAccess) return;
  DbRows rows;
  if (!m_pDbAccess->Query("select info from SHICHA", {}, rows)) {
    m_pDbAccess->FreeRows(rows);
    return;
  }
  for (const DbRow& row : rows) {
    if (row.empty()) continue;
    if (const auto parsed = ParseRow(row[0])) m_ShiCha[parsed->month][parsed->day] = parsed->seconds;
  }
  m_pDbAccess->FreeRows(rows);
}

// The city data write "E" or "W"; a direction that does not say east is read as west.
bool TimeZone::IsWest() const { return m_strLongitudeDir != "E"; }

void TimeZone::NormalSunTime() {
  const int arcMinutes = m_nLongitudeDegrees * 60 + m_nLongitudeMinutes;
  m_nTimeDiff = IsWest() ? -kSecondsPerArcMinute * (arcMinutes + kMeridianArcMinutes)
                         : kSecondsPerArcMinute * (arcMinutes - kMeridianArcMinutes);
}

int TimeZone::EquationOfTime(int month, int day) const {
  if (month < 0 || month >= kMonths || day < 0 || day >= kDays) return 0;
  return m_ShiCha[month][day];
}

int TimeZone::GetUserRealTimeInfo(UserBirthInfo& info) {
  GetShiChaInfoFromDB();
  m_nYear = info.year;
  m_nMonth = info.month;
  m_nDay = info.day;
  m_nHour = info.hour;
  m_nMinute = info.minute;
  m_nSecond = info.second;
  m_strLongitudeDir = info.longitudeDirection;
  m_nLongitudeDegrees = info.longitudeDegrees;
  m_nLongitudeMinutes = info.longitudeMinutes;
  NormalSunTime();
  m_nTimeDiff += EquationOfTime(m_nMonth, m_nDay);
  info.correction = m_nTimeDiff;
  return m_nTimeDiff;
}

void TimeZone::GetTimeDifferent(int west, int degrees, int minutes, int& h, int& m, int& s, int& sign) {
  const int arcMinutes = degrees * 60 + minutes;
  int difference;
  if (west) difference = arcMinutes + kMeridianArcMinutes;
  else if (arcMinutes < kMeridianArcMinutes) difference = kMeridianArcMinutes - arcMinutes;
  else difference = arcMinutes - kMeridianArcMinutes;
  const int seconds = kSecondsPerArcMinute * difference;
  h = seconds / 3600;
  m = (seconds - h * 3600) / 60;
  s = seconds % 60;
  sign = !west && arcMinutes >= kMeridianArcMinutes ? 1 : -1;
}
