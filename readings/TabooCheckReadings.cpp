// The almanac topic's wedding-day taboo check (CMD_CHECK_TABOO_DAYS): every day of a range against
// the taboos that the check type switches on.
#include <cstdlib>

#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "core/commands/TabooCheckRecords.h"
#include "readings/CEdAdviceTopic.h"
#include "readings/RealSolarDay.h"
#include "readings/RecordCheck.h"
#include "readings/TabooDayRules.h"
#include "readings/db/ICustomDbAccess.h"
#include "readings/db/WedYXJRow.h"

namespace {

// At most a year of days per call.
constexpr int kMaxCheckedDays = 365;
constexpr int kCheckHour = 22;

}  // namespace

bool CEdAdviceTopic::CheckTabooDays(IAstroData* param, IAstroData* result) {
  const TabooCheckParam* check = AcceptRecord<TabooCheckParam>(param);
  TabooCheckResult* outcome = AcceptRecord<TabooCheckResult>(result);
  if (!check || !outcome || !m_pDbAccess) return false;
  // Both ends must be real days of the calendar's years, so every day walked can be converted.
  if (!IsRealSolarDay(check->glDateBegin) || !IsRealSolarDay(check->glDateEnd)) return false;

  const int span = GetDayNumber(check->glDateEnd) - GetDayNumber(check->glDateBegin);
  const bool forward = span >= 0;
  const int days = std::min(std::abs(span) + 1, kMaxCheckedDays);

  DayTabooCheckOpt switches;
  if (!m_pDbAccess->GetTabooCheckConfig(check->iCheckTypeId, switches)) return false;

  DateInfo day = check->glDateBegin;
  for (int i = 0; i < days; ++i) {
    if (i > 0) {
      day = forward ? GetNextDay(day) : GetPrevDay(day);
      day.minute = 0;
      day.isRunYue = false;
      // The walk ends at the edge of the calendar's years.
      if (!IsRealSolarDay(day)) break;
    }
    day.hour = kCheckHour;
    const DateInfo lunar = SolarToLunar(day);
    WedYXJRow stars;
    if (!m_pDbAccess->GetWedYXJ(lunar.month, GetDayGanZhi(day), stars)) continue;
    OneTabooCheckRes entry;
    entry.day = day;
    entry.iCheckTypeId = CheckOneTabooDay(switches, entry.vecReason, day, stars);
    outcome->vecTabooCheckRes.push_back(std::move(entry));
  }
  return !outcome->vecTabooCheckRes.empty();
}
