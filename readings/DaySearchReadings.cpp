// The day search (CMD_SEARCH_DAYS_FOR_MATTER) and the good hours (CMD_GET_GOOD_TIMES) of the
// almanac topic.
#include "calendar/LunarCalendar.h"
#include "calendar/SolarTerms.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/ListTextRecords.h"
#include "readings/CEdAdviceTopic.h"
#include "readings/RecordCheck.h"
#include "readings/db/ICustomDbAccess.h"
#include "readings/tables/AstroDbVocabulary.h"

namespace {

// The longest range a search may span: d = 365 searches 366 days.
constexpr int kMaxSearchDistance = 365;

// Steps the date in place and leaves its hour and minute as they are. GetMonthDays counts months
// from 0, hence month - 1; 31 December 2023 becomes 1 January 2024.
void AdvanceOneDay(DateInfo& date) {
  if (date.day < GetMonthDays(date.month - 1, date.year)) {
    ++date.day;
    return;
  }
  date.day = 1;
  if (++date.month > 12) {
    date.month = 1;
    ++date.year;
  }
}

}  // namespace

bool CEdAdviceTopic::SearchDaysForMatter(IAstroData* param, IAstroData* result) {
  const CZxJrParam* search = AcceptRecord<CZxJrParam>(param);
  DateInfoList* found = AcceptRecord<DateInfoList>(result);
  if (!search || !found || !m_pDbAccess) return false;
  if (!IsValidSolarDateTime(search->beginDate) || !IsValidSolarDateTime(search->endDate)) return false;
  const int distance = GetDayNumber(search->endDate) - GetDayNumber(search->beginDate);
  // Equal dates are refused, so a search spans at least two days. An empty matter is refused
  // because find would report it in every text.
  if (distance == 0 || search->sContent.empty() || distance > kMaxSearchDistance) return false;

  // An end before the start searches no day.
  DateInfo day = search->beginDate;
  CCYjInfo yiJi;
  for (int i = 0; i <= distance; ++i) {
    // One failed read ends the whole search with false, though the days found so far stay in the
    // caller's list.
    if (!m_pDbAccess->GetDayYiJi(day, yiJi)) return false;
    const std::string& text = search->bAppropriate ? yiJi.sAppropriate : yiJi.sQuit;
    // A plain substring match, so the matter is also found inside a longer term.
    if (text.find(search->sContent) != std::string::npos) found->vecDataInfoList.push_back(day);
    AdvanceOneDay(day);
  }
  return true;
}

bool CEdAdviceTopic::GetGoodTimes(IAstroData* param, IAstroData* result) {
  const DateInfo* day = AcceptRecord<DateInfo>(param);
  CTdyGoodTime* hours = AcceptRecord<CTdyGoodTime>(result);
  if (!day || !hours || !IsValidSolarDateTime(*day)) return false;
  // Days six apart share a row of twelve hours. The second remainder keeps the row in 0..5 for day
  // numbers below 1: number 0 gives -1, then 5.
  const int row = ((GetDayNumber(*day) - 1) % 6 + 6) % 6;
  for (int hour = 0; hour < 12; ++hour) hours->vec12JiXiong.push_back(HourGodNames[12 * row + hour]);
  return true;
}
