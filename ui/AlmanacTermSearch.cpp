#include "ui/AlmanacTermSearch.h"

#include "calendar/LunarCalendar.h"
#include "core/AstroContextHelpers.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroApiFacader.h"
#include "platform/base/CodePage.h"
#include "platform/base/OleDateTime.h"
#include "ui/ShownYears.h"

namespace ui {

IAstroApiFacader* LocalFacade() {
  IAstroContext* context = GetAppContext();
  IAstroApiFacader* facade = nullptr;
  if (!context || !context->GetAstroApiMgr(&facade)) return nullptr;
  return facade;
}

bool LoadAllTerms(IAstroApiFacader& facade, COMUSENAME& terms) {
  STRINFO every;
  every.strInfo = "0";
  return facade.Call(CMD_GET_COMUSE_NAMES, &every, &terms);
}

std::vector<std::string> MatchTermNames(const COMUSENAME& terms, const std::wstring& text) {
  std::vector<std::string> names;
  for (const Dorrin_COMUSENAME& term : terms.vecComUseName) {
    const std::wstring classic = platform::GbkToWide(term.sDetailOriginalName);
    const std::wstring modern = platform::GbkToWide(term.sDetailModernName);
    if (classic.find(text) != std::wstring::npos || modern.find(text) != std::wstring::npos)
      names.push_back(term.sDetailOriginalName);
  }
  return names;
}

DateInfo AddDays(const DateInfo& start, int days) {
  const COleDateTime from(start.year, start.month, start.day, 0, 0, 0);
  const COleDateTime to = from + COleDateTimeSpan(days, 0, 0, 0);
  if (from.GetStatus() != COleDateTime::valid || to.GetStatus() != COleDateTime::valid)
    return DateInfo(start.year, start.month, start.day);
  return DateInfo(to.GetYear(), to.GetMonth(), to.GetDay());
}

std::vector<Dorrin_HDJR> SearchTermDays(IAstroApiFacader& facade, const DateInfo& start, int days,
                                        const std::vector<std::string>& names, bool modernWording) {
  const DateInfo first(start.year, start.month, start.day);
  CZxJrParam range;
  range.beginDate = first;
  range.endDate = AddDays(start, days);
  // No further than the almanac's years: a range that runs past them would be refused whole.
  if (GetDayNumber(range.endDate) > GetDayNumber(LastShownDay())) range.endDate = LastShownDay();
  // The command searches two days at least: one day alone is searched with the day before it, which
  // is then left out.
  if (days > 0 && GetDayNumber(range.endDate) <= GetDayNumber(first)) range.beginDate = AddDays(first, -1);
  std::vector<Dorrin_HDJR> results;
  results.reserve(names.size());
  for (const std::string& name : names) {
    Dorrin_HDJR record;
    record.sTerm = name;
    range.sContent = name;
    DateInfoList found;
    if (!facade.Call(CMD_SEARCH_DAYS_FOR_MATTER, &range, &found)) found.vecDataInfoList.clear();
    for (DateInfo& day : found.vecDataInfoList) {
      if (GetDayNumber(day) < GetDayNumber(first)) continue;
      CEvyDayAdviceInfo page;
      facade.Call(CMD_GET_EVY_DAY_ADVICE, &day, &page);
      if (modernWording) {
        CCYjInfo modern;
        facade.Call(CMD_GET_DAY_YIJI_MODERN, &day, &modern);
        page.sAppropriate = modern.sAppropriate;
        page.sQuit = modern.sQuit;
      }
      record.vecDays.push_back(std::move(page));
    }
    results.push_back(std::move(record));
  }
  return results;
}

}  // namespace ui
