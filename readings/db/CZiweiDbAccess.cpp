/*
 * Runs the queries for star, palace, flow-year, love and work texts and hands the results over as
 * structs or strings. Single-row getters go through ReadFirstRow, whose target list follows the
 * column order of the SELECT. QueryStarResults and QueryLoveRows fetch a broad set of rows by SQL,
 * and MatchZwStarRow or LoveRowApplies then narrows it by star lists in code. An Attached check
 * comes before the first read, either in the getter or in the helper it calls.
 */
#include "readings/db/QueryForms.h"
#include "readings/db/ZiweiDbAccess.h"

namespace {

using query_forms::ContainsPattern;
using query_forms::OptionalContains;
using query_forms::OptionalEquals;

// A text that sends the reader to another reading ends the reading of a star's love rows.
const char* const kSeeAlso = "【请参看";

// The name of a star, with "星" added unless it already holds it.
std::string StarWord(const std::string& star) {
  return star.find("星") == std::string::npos ? star + "星" : star;
}

// The chart filter shared by the three star-result queries; appends its values to params.
std::string BuildZwStarFilter(const ZwStarQueryParam& chart, DbParams& params) {
  // Placeholders are bound by position, so each clause and its value are added in the same order,
  // and the caller must already have put the values of its own WHERE part into params.
  std::string sql;
  const std::pair<const char*, const std::string*> contains[] = {
      {"sStarState", &chart.sStarState},
      {"sBornMonth", &chart.sBornMonth},
      {"sPalaceDz", &chart.sPalaceDz},
      {"sBirthdayTg", &chart.sBirthdayTg}};
  for (const auto& [column, value] : contains) {
    sql += " AND " + OptionalContains(column);
    params.emplace_back(ContainsPattern(*value));
  }
  // With no sFourVary in the chart just rows without one are taken. This clause has no
  // placeholder, so no value is pushed for it; a spare one would shift sSex and sAlone.
  if (chart.sFourVary.empty()) {
    sql += " AND (sFourVary = '' OR sFourVary IS NULL)";
  } else {
    sql += " AND " + OptionalContains("sFourVary");
    params.emplace_back(ContainsPattern(chart.sFourVary));
  }
  sql += " AND " + OptionalEquals("sSex") + " AND " + OptionalEquals("sAlone");
  params.emplace_back(chart.sSex);
  params.emplace_back(chart.sAlone);
  return sql + " ORDER BY iStarInfo DESC, iSort ASC";
}

// The five condition columns of a love row (positions 1 to 5 of both love queries) against the
// chart: same palace, opposite palace, any joined list, both flanking lists, the life palace.
bool LoveRowApplies(const DbRow& row, const ZwStarQueryParam& chart, const ZwStarList& lifeStars) {
  auto holds = [](const std::string& condition, const ZwStarList& stars) {
    ZwStarList found;
    return MatchZwCondition(condition, stars, found);
  };
  return holds(row[1], chart.vecSamePalaceStar) && holds(row[2], chart.vecOppPalaceStar) &&
         (holds(row[3], chart.vecJoinStar1) || holds(row[3], chart.vecJoinStar2) ||
          holds(row[3], chart.vecJoinStar3)) &&
         holds(row[4], chart.vecFoldStar1) && holds(row[4], chart.vecFoldStar2) &&
         holds(row[5], lifeStars);
}

}  // namespace

bool CZiweiDbAccess::GetZwPeople(const std::string& star, ZwPeopleInfo& out) {
  if (!Attached()) return false;
  return ReadFirstRow(
      "SELECT DISTINCT sStarName, sSummary, sFeature, sAstronomyName, sGoodMean, sBadMean, sStory "
      "FROM zwPeople WHERE sStarName = ?",
      {star},
      {&out.sStarName, &out.sSummary, &out.sFeature, &out.sAstronomyName, &out.sGoodMean,
       &out.sBadMean, &out.sStory});
}

bool CZiweiDbAccess::GetGeJuExplain(int code, ZwGeJuInfo& out) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sName, sResult, sJiXiong FROM resultGeJuExplain WHERE code = ?", {code},
                      {&out.sName, &out.sResult, &out.sJiXiong});
}

// Picks the tables and key columns by kind, adds the shared filter, then puts each row through
// MatchZwStarRow. A failed query, no rows at all and no accepted row are reported alike as false,
// and the title is set only on success. Rows are added to result.vecRows, which is not cleared
// here, so a caller that wants just this reading passes an empty result.
bool CZiweiDbAccess::QueryStarResults(StarQuery kind, const ZwStarQueryParam& chart,
                                      ZwStarQueryResult& result) {
  if (!Attached()) return false;
  static const char* const kColumns =
      "SELECT DISTINCT sResult, sPalaceJx, sSamePalaceStar, sOppPalaceStar, sJoinStar, sFoldStar, "
      "sFourVary, sStarState, sSex, sPalaceDz, sBirthdayTg, sBornMonth, sCondition, sIsGood, "
      "iStarInfo";
  std::string sql = kColumns;
  DbParams params;
  switch (kind) {
    case StarQuery::kAtLife:
      sql += " FROM resultStarAtLife a JOIN resultStarAtLifes b ON a.code = b.code WHERE sStarName = ?";
      params = {chart.sStarName};
      break;
    case StarQuery::kFourVary:
      sql += " FROM resultFourVaryAtPalace a JOIN resultFourVaryAtPalaces b ON a.code = b.code"
             " WHERE sStarName = ? AND sFourVary = ?";
      params = {chart.sStarName, chart.sFourVary};
      break;
    case StarQuery::kPalaceStar:
      sql += " FROM resultPalaceStar a JOIN resultPalaceStars b ON a.code = b.code"
             " WHERE sPalaceName = ? AND sStarName = ?";
      params = {chart.sPalaceName, chart.sStarName};
      break;
  }
  sql += BuildZwStarFilter(chart, params);
  DbRows rows;
  if (!Query(sql, params, rows)) return false;
  if (rows.empty()) return false;
  for (const DbRow& row : rows) {
    ZwResultRow accepted;
    if (!MatchZwStarRow(row, chart, accepted)) continue;
    if (!accepted.sText.empty()) FillZwPlaceholders(accepted);
    // Only a repeat of the row kept just before is dropped, so the texts A, A, B, A leave A, B, A.
    // The test comes after the placeholders are filled and therefore compares the final texts.
    if (!result.vecRows.empty() && result.vecRows.back().sText == accepted.sText) continue;
    result.vecRows.push_back(std::move(accepted));
  }
  Release(rows);
  if (result.vecRows.empty()) return false;
  switch (kind) {
    case StarQuery::kAtLife:
      result.sTitle = StarWord(chart.sStarName) + "坐命宫";
      break;
    case StarQuery::kFourVary:
      result.sTitle = chart.sBirthdayTg + "年生人" + StarWord(chart.sStarName) + chart.sFourVary;
      break;
    case StarQuery::kPalaceStar:
      result.sTitle = chart.sStarName + "坐" + chart.sPalaceName + "宫";
      break;
  }
  return true;
}

bool CZiweiDbAccess::GetStarAtLife(const ZwStarQueryParam& chart, ZwStarQueryResult& result) {
  return QueryStarResults(StarQuery::kAtLife, chart, result);
}

bool CZiweiDbAccess::GetFourVaryAtPalace(const ZwStarQueryParam& chart, ZwStarQueryResult& result) {
  return QueryStarResults(StarQuery::kFourVary, chart, result);
}

bool CZiweiDbAccess::GetPalaceStar(const ZwStarQueryParam& chart, ZwStarQueryResult& result) {
  return QueryStarResults(StarQuery::kPalaceStar, chart, result);
}

bool CZiweiDbAccess::GetPalaceDz(const ZwStarQueryParam& chart, ZwStarQueryResult& result) {
  if (!Attached()) return false;
  bool any = false;
  if (!ReadRows("SELECT DISTINCT sResult FROM resultPalaceDz a JOIN resultPalaceDzs b ON a.code = b.code"
                " WHERE sPalaceName = ? AND sPalaceDz = ?",
                {chart.sPalaceName, chart.sPalaceDz}, [&](const DbRow& row) {
                  ZwResultRow text;
                  text.sPalaceDz = chart.sPalaceDz;
                  text.sText = row[0];
                  result.vecRows.push_back(std::move(text));
                  any = true;
                }))
    return false;
  if (!any) return false;
  // The name 命宫 already ends in 宫 and gets no second one: 命宫 with 子 gives 命宫在子宫, while 夫妻 with 子
  // gives 夫妻宫在子宫.
  result.sTitle = chart.sPalaceName + (chart.sPalaceName == "命宫" ? "在" : "宫在") + chart.sPalaceDz + "宫";
  return true;
}

// Both patterns go to LIKE unchanged, so the caller supplies the wildcards; GetFlowYearResult
// builds its own through ContainsPattern. The argument order differs from the SQL on both sides:
// the palace is bound before the stem, and the verdict column is read before the type. Changing
// one list means changing its partner.
bool CZiweiDbAccess::GetFlowYear(const std::string& star, const std::string& stemPattern,
                                 const std::string& palacePattern, std::string& result,
                                 std::string& type, std::string& verdict) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sResult, sJixiong, sLeiXing FROM resultFlowYear"
                      " WHERE sStarName = ? AND sPalaceDz LIKE ? AND sFlowYearTg LIKE ?",
                      {star, palacePattern, stemPattern}, {&result, &verdict, &type});
}

bool CZiweiDbAccess::GetFlowYearBExp(const std::string& title, std::string& explain,
                                     std::string& type, std::string& verdict) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sExPlain, sJiXiong, sLeiXing FROM resultFlowYearB WHERE sTitle = ?",
                      {title}, {&explain, &verdict, &type});
}

// Gives the same answer as GetFlowYearBExp, as does GetFlowYearBExp3, so a change to that query
// reaches all three names.
bool CZiweiDbAccess::GetFlowYearBExp2(const std::string& title, std::string& explain,
                                      std::string& type, std::string& verdict) {
  return GetFlowYearBExp(title, explain, type, verdict);
}

bool CZiweiDbAccess::GetFlowYearBExp3(const std::string& title, std::string& explain,
                                      std::string& type, std::string& verdict) {
  return GetFlowYearBExp(title, explain, type, verdict);
}

// Supplies everything after the column list, which the caller passes with its SELECT. The columns
// must use the aliases a and b, with the text at position 0 and the five conditions at 1 to 5,
// since LoveRowApplies reads them by position. The Attached check is left to the two callers.
bool CZiweiDbAccess::QueryLoveRows(const std::string& columns, const ZwStarQueryParam& chart,
                                   DbRows& rows) {
  const std::string sql = columns +
                          " FROM zwLoveStarInFQG a JOIN zwLoveStarInFQGs b ON a.code = b.code"
                          " WHERE a.sStarName = ? AND " +
                          OptionalContains("b.sStarState") + " AND " + OptionalContains("a.sPalaceDz") +
                          " AND " + OptionalContains("b.sBirthdayTg") + " AND " + OptionalEquals("b.sSex");
  return Query(sql,
               {chart.sStarName, ContainsPattern(chart.sStarState), ContainsPattern(chart.sPalaceDz),
                ContainsPattern(chart.sBirthdayTg), chart.sSex},
               rows);
}

// False means the query failed or had no rows. Rows that exist but do not apply still give true,
// with the stock sentence at the end as the reading if out is empty.
bool CZiweiDbAccess::GetLoveStarInFQG(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                                      std::vector<std::string>& out) {
  if (!Attached()) return false;
  DbRows rows;
  if (!QueryLoveRows("SELECT DISTINCT b.sExplain, b.sSamePalaceStar, b.sOppPalaceStar, b.sJoinStar, "
                     "b.sJiaStar, b.sMingGongStar, b.sStarState, b.sSex, a.sPalaceDz, b.sBirthdayTg",
                     chart, rows))
    return false;
  if (rows.empty()) return false;
  for (const DbRow& row : rows) {
    // A referring row is taken without testing its conditions, and nothing after it is read, which
    // is why this test stands before LoveRowApplies. GetLoveStarInFQGEx stops at such a row too,
    // but does not keep its text.
    if (row[0].find(kSeeAlso) != std::string::npos) {
      out.push_back(row[0]);
      break;
    }
    if (LoveRowApplies(row, chart, lifeStars)) out.push_back(row[0]);
  }
  Release(rows);
  if (out.empty())
    out.push_back("此时" + chart.sStarName + "在" + chart.sPalaceDz +
                  "位坐夫妻宫，只增添星曜本身的亮度，并无什么特别的含义。");
  return true;
}

bool CZiweiDbAccess::GetLoveStarSuitInFQG(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                                          std::vector<std::string>& out) {
  if (!Attached()) return false;
  bool any = false;
  if (!ReadRows("SELECT DISTINCT sExplain, sSamePalaceStar, sMingGongStar, sStarState, sSex"
                " FROM zwLoveStarSuitInFQG WHERE sStarName = ? AND " +
                    OptionalContains("sStarState") + " AND " + OptionalEquals("sSex"),
                {chart.sStarName, ContainsPattern(chart.sStarState), chart.sSex},
                [&](const DbRow& row) {
                  // Set before the conditions are tested: the result tells that the star has rows
                  // for this state and sex, so true can come with nothing added to out.
                  any = true;
                  ZwStarList same, life;
                  if (MatchZwCondition(row[1], chart.vecSamePalaceStar, same) &&
                      MatchZwCondition(row[2], lifeStars, life))
                    out.push_back(row[0]);
                }))
    return false;
  return any;
}

// Just the first two stars of the list are looked up, in a single query, so the texts follow the
// row order of the database and not that of the list. The second placeholder and its value are
// added together to keep their counts equal. Texts are appended to out, each with its own line
// break.
bool CZiweiDbAccess::GetLoveTaoHuaValue(const ZwStarList& lifeStars, std::string& out) {
  if (!Attached() || lifeStars.empty()) return false;
  std::string sql = "SELECT sTaoHuaExplain FROM zwLoveTaoHuaValueExp WHERE sMingGongStar = ?";
  DbParams params{lifeStars[0]};
  if (lifeStars.size() >= 2) {
    sql += " OR sMingGongStar = ?";
    params.emplace_back(lifeStars[1]);
  }
  bool any = false;
  if (!ReadRows(sql, params, [&](const DbRow& row) {
        out += row[0] + "<br>";
        any = true;
      }))
    return false;
  return any;
}

bool CZiweiDbAccess::GetLoveTaoHuaGeJu(const std::string& name, ZwTaoHuaGeJuInfo& out) {
  if (!Attached()) return false;
  std::string explain;
  if (!ReadFirstRow("SELECT sGeJuExplain FROM zwLoveTaoHuaGeJu WHERE sGeJuName = ?", {name}, {&explain}))
    return false;
  out.sGeJuName = name;
  out.sGeJuExplain = explain;
  return true;
}

bool CZiweiDbAccess::GetLoveStarSuggest(const std::string& star, const std::string& status,
                                        ZwLoveStarSuggestInfo& out) {
  if (!Attached()) return false;
  // An empty status counts as 平, both for the lookup of sPowerValue and for the choice of
  // sStateExp below.
  const std::string used = status.empty() ? "平" : status;
  std::string name, summary, love, suggestion, mate, bright, dim, power;
  if (!ReadFirstRow("SELECT a.sStarName, a.sSummary, a.sLoveExp, a.sSuggestion, a.sMateExp, "
                    "a.sStarStateMWExp, a.sStarStateRXExp, b.sPowerValue FROM zwLoveStarSuggest a "
                    "JOIN zwLoveStarPowerValue b ON a.sStarName = b.sStarName "
                    "WHERE a.sStarName = ? AND b.sStarStatus = ?",
                    {star, used}, {&name, &summary, &love, &suggestion, &mate, &bright, &dim, &power}))
    return false;
  out.sHeading = "【" + name + (name.find("星") == std::string::npos ? "星谈情说爱专论】" : "谈情说爱专论】");
  out.sSummary = summary;
  out.sLoveExp = love;
  out.sSuggestion = suggestion;
  out.sMateExp = mate;
  // The states 庙, 旺 and 平 take sStarStateMWExp; another status that has a row takes
  // sStarStateRXExp.
  out.sStateExp = (used == "庙" || used == "旺" || used == "平") ? bright : dim;
  out.sPowerValue = power;
  return true;
}

bool CZiweiDbAccess::GetLoveMarryQuality(int code, std::string& out) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sMarryQualityExp FROM zwLoveMarryExp WHERE iCode = ?", {code}, {&out});
}

bool CZiweiDbAccess::GetLoveStarExp(const std::string& star, bool withSuggestion, std::string& love,
                                    std::string& mate, std::string& suggestion) {
  if (!Attached()) return false;
  std::string readLove, readMate, readSuggestion;
  if (!ReadFirstRow("SELECT sLoveExp, sMateExp, sSuggestion FROM zwLoveStarSuggest WHERE sStarName = ?",
                    {star}, {&readLove, &readMate, &readSuggestion}))
    return false;
  love = readLove;
  mate = readMate;
  // The suggestion is read in either case but handed over only on request; without it the caller's
  // string is emptied, not left as it was.
  suggestion = withSuggestion ? readSuggestion : std::string();
  return true;
}

bool CZiweiDbAccess::GetLoveHeHunExp(int code, std::string& out) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sHeHunExp FROM zwLoveMarryExp WHERE iCode = ?", {code}, {&out});
}

bool CZiweiDbAccess::GetFlowYearResult(const std::string& star, const std::string& palaceDz,
                                       const std::string& stem, std::string& out) {
  if (!Attached()) return false;
  // Cleared before the read, so that a lookup without a result cannot leave an older text in out.
  // An unattached accessor returns earlier and leaves out alone.
  out.clear();
  return ReadFirstRow(
      "SELECT sResult FROM resultFlowYear WHERE sStarName = ? AND sPalaceDz LIKE ? AND sFlowYearTg LIKE ?",
      {star, ContainsPattern(palaceDz), ContainsPattern(stem)}, {&out});
}

// Sorts the applying texts into seven topics by sType (row[10]) and joins them in the order of
// kTopics, whatever the row order. The first six run together as one paragraph and the last starts
// its own: rows 能力 X, 外表气质 Y and 建议 Z give Y, X, a break, then Z.
bool CZiweiDbAccess::GetLoveStarInFQGEx(const ZwStarQueryParam& chart, const ZwStarList& lifeStars,
                                        std::string& out) {
  if (!Attached()) return false;
  DbRows rows;
  if (!QueryLoveRows("SELECT b.sNewExplain, b.sSamePalaceStar, b.sOppPalaceStar, b.sJoinStar, "
                     "b.sJiaStar, b.sMingGongStar, b.sStarState, b.sSex, a.sPalaceDz, b.sBirthdayTg, "
                     "b.sType, b.sExplain",
                     chart, rows))
    return false;
  if (rows.empty()) return false;
  static const char* const kTopics[7] = {"外表气质", "能力", "行业", "发展", "总结", "问题", "建议"};
  std::string topics[7];
  bool any = false;
  for (const DbRow& row : rows) {
    if (row[0].find(kSeeAlso) != std::string::npos) break;
    if (!LoveRowApplies(row, chart, lifeStars)) continue;
    for (int i = 0; i < 7; ++i) {
      if (row[10] == kTopics[i]) {
        topics[i] += row[0];
        any = true;
      }
    }
  }
  Release(rows);
  // When no row fell into a topic, out is left untouched although the result is true, so a caller
  // should set it beforehand.
  if (any) {
    out = "</br></br>&nbsp;&nbsp;&nbsp;&nbsp;";
    for (int i = 0; i < 6; ++i) out += topics[i];
    out += "</br>&nbsp;&nbsp;&nbsp;&nbsp;" + topics[6];
  }
  return true;
}

bool CZiweiDbAccess::GetStarPeople(const std::string& star, std::string& out) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sPeople FROM zwPeople WHERE sStarName = ?", {star}, {&out});
}

// Builds the text in two steps: the main part comes with an iCode, and this code with the state
// finds the addition. Column names cannot be bound as parameters, so they are joined into the SQL
// and have to be fixed names from the code, as in GetWorkAdvice and GetWorkComment. If the second
// step finds nothing the result is false, although out already holds the main part.
bool CZiweiDbAccess::ReadWorkText(const std::string& star, const std::string& state,
                                  const char* mainColumn, const char* addColumn, std::string& out) {
  if (!Attached()) return false;
  std::string main, code;
  if (!ReadFirstRow(std::string("SELECT ") + mainColumn + ", iCode FROM zwWorkResult WHERE sStarName = ?",
                    {star}, {&main, &code}))
    return false;
  out = main;
  std::string added;
  if (!ReadFirstRow(std::string("SELECT ") + addColumn +
                        " FROM zwWorkResults WHERE iCode = ? AND sStarState LIKE ?",
                    {query_forms::ColumnInt(code), ContainsPattern(state)}, {&added}))
    return false;
  out += added;
  return true;
}

bool CZiweiDbAccess::GetWorkAdvice(const std::string& star, const std::string& state, std::string& out) {
  return ReadWorkText(star, state, "sJianYi", "sJyAdd", out);
}

bool CZiweiDbAccess::GetWorkComment(const std::string& star, const std::string& state, std::string& out) {
  return ReadWorkText(star, state, "sZongPing", "sZpAdd", out);
}

bool CZiweiDbAccess::GetWealthResult(const std::string& star, const std::string& state, std::string& out) {
  if (!Attached()) return false;
  return ReadFirstRow("SELECT sResult FROM zwCaiFuResult WHERE sStarName = ? AND sStarState LIKE ?",
                      {star, ContainsPattern(state)}, {&out});
}

// Runs the statement as given, with no values bound, so it must contain no placeholders. The
// operands of && are evaluated left to right, which lets the row callback set any before it is
// tested. False stands for a failed read as well as for no rows.
bool CZiweiDbAccess::HasRows(const std::string& statement) {
  if (!Attached()) return false;
  bool any = false;
  return ReadRows(statement, {}, [&](const DbRow&) { any = true; }) && any;
}
