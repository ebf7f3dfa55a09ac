/*
 * Answers chart, star, name-pair and day-advice lookups, nearly all through SELECTs that fill the
 * caller's strings. Most lookups go through ReadIfAny, where a missing row still counts as
 * success, so true means that the query ran and not that a text was found. The flow, key and
 * day-advice lookups go through ReadFirstRow instead and hand on its verdict. Values are bound to
 * placeholders by position, so each value list must follow the order of the question marks in its
 * SQL. The database must be attached before a lookup, otherwise it returns false without running a
 * query.
 */
#include "calendar/GanZhi.h"
#include "calendar/LunarCalendar.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/NatureRecords.h"
#include "readings/db/DzDbAccess.h"
#include "readings/db/QueryForms.h"

using query_forms::ColumnInt;
using query_forms::ContainsPattern;
using query_forms::OptionalContains;
using query_forms::OptionalEquals;
using query_forms::PrefixOf;

// Copies one row's columns into the fields and returns whether the query ran. With no usable row
// the fields keep what the caller put there, so a caller that must tell the two cases apart passes
// found.
bool CDzDbAccess::ReadIfAny(const std::string& sql, const DbParams& params,
                            std::initializer_list<std::string*> fields, bool lastRow, bool* found) {
  // Stays true until a row has been copied, so it serves both to keep the first row and to report
  // that there was none.
  bool first = true;
  const bool ran = ReadRows(sql, params, [&](const DbRow& row) {
    // With lastRow each further row overwrites the one before, so the last one stands; without it
    // the rows after the first are passed over. A row with fewer columns than fields is skipped
    // whole, which keeps the copy below from indexing past its end.
    if ((!first && !lastRow) || row.size() < fields.size()) return;
    std::size_t column = 0;
    for (std::string* field : fields) *field = row[column++];
    first = false;
  });
  // found may be null for callers that don't need to know.
  if (found) *found = !first;
  return ran;
}

// Only the first star name takes part in the search, which is why an empty list is refused before
// element 0 is read. When several rows contain that name, the last one read supplies all three
// texts.
bool CDzDbAccess::GetNatureAnalyse(NatureAnalyseParam param, NatureMainResult& out) {
  if (!Attached() || param.vecStarNames.empty()) return false;
  return ReadIfAny("SELECT sMerit, sWeak, sAdvice FROM NatureAnalyse WHERE sPalaceDz = ? AND sStarName LIKE ?",
                   {param.sPalaceDz, ContainsPattern(param.vecStarNames[0])},
                   {&out.sMerit, &out.sWeak, &out.sAdvice}, true);
}

// True with out unchanged means that no row has this type and condition.
bool CDzDbAccess::GetTgOrDzBiaoXiang(int type, std::string condition, std::string& out) {
  if (!Attached()) return false;
  return ReadIfAny("SELECT sResult FROM TgOrDzBiaoXiang WHERE iTableType = ? AND sCondition = ?",
                   {type, condition}, {&out}, true);
}

// The condition is matched as contained text, while sex and age must be equal. The values are
// bound in the order of the SQL, condition first, not in the order of the parameters.
bool CDzDbAccess::GetOtherHeOrHuiBiaoXiang(std::string sex, std::string age, std::string condition,
                                           std::string& out) {
  if (!Attached()) return false;
  return ReadIfAny("SELECT sResult FROM OtherHeOrHuiBiaoXiang WHERE sCondition LIKE ? AND sSex = ? AND sAge = ?",
                   {ContainsPattern(condition), sex, age}, {&out}, true);
}

// Type and element must be equal and shSheng only contained in its column; of several matches the
// last one read stays in out.
bool CDzDbAccess::GetDzSanHuiOrHeBiaoXiang(int type, std::string element, std::string shSheng, std::string& out) {
  if (!Attached()) return false;
  return ReadIfAny(
      "SELECT sResult FROM DzSanHuiOrHeBiaoXiang WHERE iTableType = ? AND sWuXing = ? AND sShSheng LIKE ?",
      {type, element, ContainsPattern(shSheng)}, {&out}, true);
}

// Appends every matching row to out without clearing it, so rows from an earlier call stay in
// front. The six plain conditions take the first six values, and the two OptionalEquals conditions
// take the last two, sXiSheng before sYongSheng.
bool CDzDbAccess::GetTgDzZuHe(int type, const TgDzZuHeKey& key, std::vector<TgDzZuHeRow>& out) {
  if (!Attached()) return false;
  return ReadRows("SELECT sResult, sType, sJiXiong FROM TgDzZuHe WHERE iTableType = ? AND sDiZhi = ? AND "
                  "sTianGan = ? AND sAge = ? AND sSex = ? AND sXiYongSheng = ? AND " +
                      OptionalEquals("sXiSheng") + " AND " + OptionalEquals("sYongSheng"),
                  {type, key.sDiZhi, key.sTianGan, key.sAge, key.sSex, key.sXiYongSheng, key.sXiSheng,
                   key.sYongSheng},
                  [&](const DbRow& row) { out.push_back({row[0], row[1], row[2]}); });
}

// The title is the two animals joined by a plus sign in the order given, so "A+B" and "B+A" ask
// for different rows.
bool CDzDbAccess::GetShengXiao(const std::string& first, const std::string& second, ShengXiaoMatchResult& out) {
  if (!Attached()) return false;
  // Both names are set before the query, so they are filled in even when it fails or finds
  // nothing.
  out.sFirstAnimal = first;
  out.sSecondAnimal = second;
  std::string level, summary;
  bool found = false;
  if (!ReadIfAny("SELECT iLevel, sSummary FROM ShengXiao WHERE sTitle = ?", {first + "+" + second},
                 {&level, &summary}, false, &found))
    return false;
  // Without a row the level and summary keep the caller's values and the call still succeeds.
  // Converting the untouched empty string instead would overwrite the level.
  if (found) {
    out.iLevel = ColumnInt(level);
    out.sSummary = summary;
  }
  return true;
}

// The four characters are bound as boy, girl, boy, girl, matching the column order in the SQL. A
// missing row returns true and leaves result and stars alone, so the caller should set them
// beforehand.
bool CDzDbAccess::GetCharacterInfo(const std::string& boy1, const std::string& girl1, const std::string& boy2,
                                   const std::string& girl2, std::string& result, int& stars) {
  if (!Attached()) return false;
  std::string count, text;
  bool found = false;
  if (!ReadIfAny("SELECT nStar, sResult FROM CharacterInfo WHERE nBoyChar1 = ? AND nGirlChar1 = ? AND "
                 "nBoyChar2 = ? AND nGirlChar2 = ?",
                 {boy1, girl1, boy2, girl2}, {&count, &text}, false, &found))
    return false;
  if (found) {
    stars = ColumnInt(count);
    result = text;
  }
  return true;
}

// Either star may match, so swapping the two arguments selects the same rows. Only one summary
// ends up in out, since a field is overwritten and not appended to.
bool CDzDbAccess::GetLoveAnalyse(const std::string& star1, const std::string& star2, std::string& out) {
  if (!Attached()) return false;
  return ReadIfAny("SELECT sSummary FROM zwLoveAnalyse WHERE sStarName = ? OR sStarName = ?", {star1, star2},
                   {&out});
}

// The branch must be equal, while the main star only has to occur within sMainStar, so one row can
// serve several stars. result and jx come from the same row.
bool CDzDbAccess::GetYsHealthResult(const std::string& mainStar, const std::string& palaceDz,
                                    std::string& result, std::string& jx) {
  if (!Attached()) return false;
  return ReadIfAny("SELECT sResult, sJx FROM YsHealthResult WHERE sPalaceDz = ? AND sMainStar LIKE ?",
                   {palaceDz, ContainsPattern(mainStar)}, {&result, &jx});
}

bool CDzDbAccess::GetYsLoveResult(const std::string& mainStar, const std::string& palaceDz, std::string& out) {
  if (!Attached()) return false;
  return ReadIfAny("SELECT sResult FROM YsLoveResult WHERE sPalaceDz = ? AND sMainStar LIKE ?",
                   {palaceDz, ContainsPattern(mainStar)}, {&out});
}

// Narrows the search by flowTg as well, through the OptionalContains condition; its pattern is
// bound last because that condition closes the SQL.
bool CDzDbAccess::GetYsWorkResult(const std::string& mainStar, const std::string& palaceDz,
                                  const std::string& flowTg, std::string& result, std::string& jx) {
  if (!Attached()) return false;
  return ReadIfAny("SELECT sResult, sJx FROM YsWorkResult WHERE sPalaceDz = ? AND sMainStar LIKE ? AND " +
                       OptionalContains("sFlowTg"),
                   {palaceDz, ContainsPattern(mainStar), ContainsPattern(flowTg)}, {&result, &jx});
}

bool CDzDbAccess::GetLoveStarInFQGthd(const std::string& sex, const std::string& star, std::string& out) {
  if (!Attached()) return false;
  return ReadIfAny("SELECT sExplain FROM zwLoveStarInFQGthd WHERE sSex = ? AND sStarName = ?", {sex, star},
                   {&out});
}

// The month branch comes from the lunar date converted from solar, while the day's stem-branch
// name is taken from solar directly.
bool CDzDbAccess::GetDayAdvices(const DateInfo& solar, CEvyDayAdviceInfo& out) {
  if (!Attached()) return false;
  // The month's stem-branch name less its stem (one GBK character, two bytes).
  const std::string monthGanZhi = GetMonthGanZhi(SolarToLunar(solar));
  // A four-byte name keeps its last two bytes; a name of two bytes or fewer gives an empty branch.
  const std::string monthBranch = monthGanZhi.size() > 2 ? monthGanZhi.substr(2) : std::string();
  // Columns and fields pair up by position, for example terrible with sXsYqExp and avoid with
  // sQuit, so the two lists must change together.
  return ReadFirstRow("SELECT fetus, favonian, appropriate, terrible, avoid FROM advices "
                      "JOIN advice ON advices.Code = advice.Code WHERE month = ? AND dayGZ = ?",
                      {monthBranch, GetDayGanZhi(solar)},
                      {&out.sTsFwExp, &out.sJsYqExp, &out.sAppropriate, &out.sXsYqExp, &out.sQuit});
}

// Shared by the day and month lookups, which differ only in the result column. The column name
// becomes part of the SQL text, since a placeholder can't stand for a column; both callers pass a
// fixed literal.
bool CDzDbAccess::ReadFlowResult(const char* column, const std::string& branch, const std::string& mainStar,
                                 const std::string& stem, std::string& out, int& grade) {
  if (!Attached()) return false;
  // The row is read into locals first, so out and grade change only together and only after a
  // successful read.
  std::string text, readGrade;
  if (!ReadFirstRow(std::string("SELECT ") + column +
                        ", iYsGrade FROM zwFlowYsResults a JOIN zwFlowYsResult b ON a.iCode = b.iCode "
                        "WHERE sDz = ? AND sMainStar LIKE ? AND sTg = ?",
                    {branch, ContainsPattern(mainStar), stem}, {&text, &readGrade}))
    return false;
  out = text;
  grade = ColumnInt(readGrade);
  return true;
}

bool CDzDbAccess::GetFlowDayResult(const std::string& branch, const std::string& mainStar, const std::string& stem,
                                   std::string& out, int& grade) {
  return ReadFlowResult("sDayResult", branch, mainStar, stem, out, grade);
}

bool CDzDbAccess::GetFlowMonthResult(const std::string& branch, const std::string& mainStar,
                                     const std::string& stem, std::string& out, int& grade) {
  return ReadFlowResult("sMonthResult", branch, mainStar, stem, out, grade);
}

// Matches the first record against the three sup columns and the second against the three sliu
// columns, each through a PrefixOf condition.
bool CDzDbAccess::GetKeyYsResult(YsKeyRecord first, YsKeyRecord second, int period, std::string& out) {
  if (!Attached()) return false;
  // Period 0 picks the year text and 1 the month text; every other value picks the day text.
  const char* column = period == 0 ? "sYearResult" : period == 1 ? "sMonthResult" : "sDayResult";
  // The last condition compares the two iNumber values with each other. A row whose isamgong is 1
  // is eligible only when they are equal, as with 3 and 3; with 3 and 4 only rows holding another
  // value or NULL remain.
  return ReadFirstRow(std::string("SELECT ") + column + " FROM zwkeyysresult WHERE " + PrefixOf("supgong") +
                          " AND " + PrefixOf("supstar") + " AND " + PrefixOf("supsh") + " AND " +
                          PrefixOf("sliugong") + " AND " + PrefixOf("sliustar") + " AND " + PrefixOf("sliush") +
                          " AND (IFNULL(isamgong, 0) <> 1 OR ? = ?)",
                      {first.sGong, first.sStar, first.sSh, second.sGong, second.sStar, second.sSh,
                       first.iNumber, second.iNumber},
                      {&out});
}
