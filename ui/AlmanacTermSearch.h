#pragma once
// The almanac term searches of the desktop, apart from their windows: the term list, which terms a
// typed word names, and the days of a range on which each of them is suitable. Everything runs
// through the local command facade on the caller's thread; the facade may serve several threads.
#include <string>
#include <vector>

#include "calendar/DateInfo.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/Dorrin_HDJR.h"
#include "core/commands/ListTextRecords.h"

class IAstroApiFacader;

namespace ui {

// The local facade of the application's context; null without a context or a facade.
IAstroApiFacader* LocalFacade();

// Every term of the almanac term table (CMD_GET_COMUSE_NAMES with "0") into terms; false when the
// command fails, terms then as the command left it.
bool LoadAllTerms(IAstroApiFacader& facade, COMUSENAME& terms);

// The classic names of the terms whose classic or modern name holds text (a plain, case-sensitive
// substring of the UTF-16 forms), in list order.
std::vector<std::string> MatchTermNames(const COMUSENAME& terms, const std::wstring& text);

// The day `days` days after start (calendar arithmetic), hour and minute 0; start itself when the
// sum leaves the calendar.
DateInfo AddDays(const DateInfo& start, int days);

// One record per name, in order: the days from start to start + days, but not past the last day of
// the shown years (ShownYears.h), whose suitable list holds the name (CMD_SEARCH_DAYS_FOR_MATTER),
// each with its page (CMD_GET_EVY_DAY_ADVICE). With
// modernWording each page's suitable and avoid lists are replaced by their modern wording
// (CMD_GET_DAY_YIJI_MODERN). A failed CMD_SEARCH_DAYS_FOR_MATTER gives the name with no days.
std::vector<Dorrin_HDJR> SearchTermDays(IAstroApiFacader& facade, const DateInfo& start, int days,
                                        const std::vector<std::string>& names, bool modernWording);

}  // namespace ui
