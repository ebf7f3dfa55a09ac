/*
 * Answers four-pillars lookups by turning the caller's values into a parameterised SELECT and
 * copying the rows into records. The list lookups share one path: test for an attached database,
 * build the SQL and its parameters, then hand both to AppendRows with a lambda that fills one
 * record. LoadPowerTables and the two ten-god analyses call ReadRows directly, because they act on
 * a failed query. Columns are read by position, so a SELECT list and the code that unpacks it must
 * change together, and parameters must stand in the order of their question marks.
 */
#include "readings/db/BaziDbAccess.h"
#include "readings/db/QueryForms.h"

namespace {

using query_forms::ColumnInt;
using query_forms::ContainsPattern;
using query_forms::OptionalContains;

// The loop runs only while value is positive, so zero and negative numbers give 0; 1999 gives 9 +
// 9 + 9 + 1 = 28.
int DigitSum(int value) {
  int sum = 0;
  for (; value > 0; value /= 10) sum += value % 10;
  return sum;
}

// Appends " AND <optional contains>" per column with its value.
void AddOptionalContains(std::string& sql, DbParams& params,
                         std::initializer_list<std::pair<const char*, const std::string*>> columns) {
  // The column names become part of the SQL text and so must be literals from this code, while the
  // values travel as parameters. Each condition is paired with one parameter, so params must
  // already hold the values of all earlier question marks.
  for (const auto& [column, value] : columns) {
    sql += " AND " + OptionalContains(column);
    params.emplace_back(ContainsPattern(*value));
  }
}

// The pieces between "$" signs, empty pieces left out; a text without any "$" gives one empty piece.
std::vector<std::string> AfterScriptPieces(const std::string& text) {
  std::vector<std::string> pieces;
  if (text.empty()) return pieces;
  // The text itself is dropped here: "abc" gives one empty piece, whereas an empty text has
  // already returned no pieces at all.
  if (text.find('$') == std::string::npos) return {std::string()};
  std::size_t start = 0;
  // For "a$$b$" the start moves 0, 2, 3, 5, 6: "a" and "b" are kept, and the empty stretches at 2
  // and 5 fail the end > start test. A text of "$" signs alone gives an empty vector.
  while (start <= text.size()) {
    // After the last "$" find returns npos; capping it at the size yields the tail piece and lets
    // the next start pass the size, which ends the loop.
    const std::size_t end = std::min(text.find('$', start), text.size());
    if (end > start) pieces.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return pieces;
}

}  // namespace

Json::Value BzSiZhuList::ToJson() const {
  Json::Value json(Json::objectValue);
  // Set to an array up front so that a list without items is written as an empty array and not as
  // null. items refers into json, so each append lands in the returned value.
  Json::Value& items = json["vecItems"] = Json::Value(Json::arrayValue);
  for (const BzSiZhuItem& item : vecItems) {
    Json::Value one(Json::objectValue);
    one["iId"] = item.iId;
    one["iMode"] = item.iMode;
    one["sTgShiShen"] = item.sTgShiShen;
    one["sWz"] = item.sWz;
    one["sDzShiShen"] = item.sDzShiShen;
    one["iScore"] = item.iScore;
    one["sResult"] = item.sResult;
    items.append(one);
  }
  return json;
}

// Builds the same shape as the list above, without the sDzShiShen and iScore keys, which this item
// type does not have.
Json::Value BzShiShenList::ToJson() const {
  Json::Value json(Json::objectValue);
  Json::Value& items = json["vecItems"] = Json::Value(Json::arrayValue);
  for (const BzShiShenItem& item : vecItems) {
    Json::Value one(Json::objectValue);
    one["iId"] = item.iId;
    one["iMode"] = item.iMode;
    one["sShiShen"] = item.sShiShen;
    one["sWz"] = item.sWz;
    one["sResult"] = item.sResult;
    items.append(one);
  }
  return json;
}

int NumberOfFate(int a, int b, int c) {
  // For 1999, 9 and 29 the sums are 28 + 9 + 11 = 48, then 12, then 3. The result is 0 only when
  // all three digit sums are 0.
  int number = DigitSum(a) + DigitSum(b) + DigitSum(c);
  while (number > 9) number = DigitSum(number);
  return number;
}

// The success flag of ReadRows is not passed on, so a caller sees a failed query only through the
// count and the list. The count is kept apart from out.size() because out may already hold
// records, as it can in GetDayTgResults.
template <class Record, class MakeRecord>
int CBaziDbAccess::AppendRows(std::vector<Record>& out, const std::string& sql, const DbParams& params,
                              MakeRecord fill) {
  int count = 0;
  ReadRows(sql, params, [&](const DbRow& row) {
    // A fresh record for each row: fields that fill does not set, such as iReserved, keep their
    // defaults and carry nothing over from the previous row.
    Record record;
    fill(row, record);
    out.push_back(std::move(record));
    ++count;
  });
  return count;
}

int CBaziDbAccess::GetDayTg(std::vector<BzDayTgInfo>& out, const std::string& dayTg,
                            const std::string& resultCls) {
  if (!Attached()) return 0;
  // Clearing comes before the test of the stem, so an empty stem still leaves the caller with an
  // empty list; without a database the list stays as it was.
  out.clear();
  if (dayTg.empty()) return 0;
  return AppendRows(out, "SELECT Code, sDayTg, sResultCls FROM resultDayTg WHERE sDayTg = ? AND sResultCls = ?",
                    {dayTg, resultCls}, [](const DbRow& row, BzDayTgInfo& info) {
                      info.Code = ColumnInt(row[0]);
                      info.sDayTg = row[1];
                      info.sResultCls = row[2];
                    });
}

// Unlike the other list lookups this one does not clear out, so several queries can be gathered
// into one list. DISTINCT works within a single query only; a text found by two calls appears
// twice.
int CBaziDbAccess::GetDayTgResults(std::vector<BzDayTgInfo>& out, BzDayTgInfo query) {
  if (!Attached()) return 0;
  // The join reaches the texts through their stem and class entry. Rows with bSex 0 match a query
  // of either sex, and the parentheses keep that OR from swallowing the AND conditions appended
  // below.
  std::string sql =
      "SELECT DISTINCT sResult FROM resultDayTgs b JOIN resultDayTg a ON b.code = a.Code "
      "WHERE sDayTg = ? AND sResultCls = ? AND (bSex = ? OR bSex = 0)";
  DbParams params{query.sDayTg, query.sResultCls, query.bSex};
  AddOptionalContains(sql, params,
                      {{"sYearTg", &query.sYearTg}, {"sYearDz", &query.sYearDz},
                       {"sMonthTg", &query.sMonthTg}, {"sMonthDz", &query.sMonthDz},
                       {"sDayDz", &query.sDayDz}, {"sHourTg", &query.sHourTg}, {"sHourDz", &query.sHourDz}});
  return AppendRows(out, sql, params, [](const DbRow& row, BzDayTgInfo& info) { info.sResult = row[0]; });
}

int CBaziDbAccess::GetShenSha(std::vector<BzShenShaInfo>& out, BzShenShaInfo query, int byCode) {
  if (!Attached()) return 0;
  out.clear();
  std::string sql =
      "SELECT Code, sName, sSetting, bSex, bIsUsed, iReferenceAutoCode, sOriginalText, sComment, "
      "sCreatedUser, dCreatedDate, sPosition FROM frmShenSha";
  DbParams params;
  // The switch is byCode, not the code itself, so a query.Code of 0 can be looked up too. The
  // other fields of query are not used.
  if (byCode != 0) {
    sql += " WHERE Code = ?";
    params.emplace_back(query.Code);
  }
  return AppendRows(out, sql, params, [](const DbRow& row, BzShenShaInfo& info) {
    info.Code = ColumnInt(row[0]);
    info.sName = row[1];
    info.sSetting = row[2];
    info.bSex = ColumnInt(row[3]);
    info.bIsUsed = ColumnInt(row[4]);
    info.iReferenceAutoCode = ColumnInt(row[5]);
    info.sOriginalText = row[6];
    info.sComment = row[7];
    info.sCreatedUser = row[8];
    info.dCreatedDate = row[9];
    info.sPosition = row[10];
  });
}

// Nothing is returned, so an empty list can mean no matching rows as well as a failed query.
void CBaziDbAccess::GetResultData(std::vector<BzResultDataInfo>& out, long /*unused*/, bool spouseOnly) {
  if (!Attached()) return;
  out.clear();
  std::string sql =
      "SELECT iNo, sDocNum, sBeforeScript, sAfterScript, sReScope, sOpScope, sGoodOrBad, sIsBeizhu, "
      "sBeizhu, sOrgTxt, sResult, sAdvice, sExplainTxt, sEfeBegin, sEfeEnd, sConTran, sFit FROM ResultData";
  DbParams params;
  if (spouseOnly) {
    sql += " WHERE sOpScope = ?";
    params.emplace_back("最佳配偶信息");
  }
  // Added after the optional WHERE, because SQL wants the clauses in that order.
  sql += " ORDER BY sOrgTxt ASC";
  AppendRows(out, sql, params, [](const DbRow& row, BzResultDataInfo& info) {
    info.iNo = ColumnInt(row[0]);
    info.sDocNum = row[1];
    info.sBeforeScript = row[2];
    info.vecAfterScript = AfterScriptPieces(row[3]);
    // Targets for columns 4 to 16 in SELECT order; columns 0 to 3 are handled above because they
    // need a number conversion or splitting. A new text column must take the same place in both
    // lists.
    std::string* texts[] = {&info.sReScope,    &info.sOpScope, &info.sGoodOrBad, &info.sIsBeizhu,
                            &info.sBeizhu,     &info.sOrgTxt,  &info.sResult,    &info.sAdvice,
                            &info.sExplainTxt, &info.sEfeBegin, &info.sEfeEnd,   &info.sConTran,
                            &info.sFit};
    for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = row[4 + i];
  });
}

// The three numbers are reduced to one digit before the query, so different inputs can share a
// reading: 1999, 9, 29 and 3, 0, 0 both look up number 3.
int CBaziDbAccess::GetNumFate(std::vector<BzNumFateInfo>& out, int a, int b, int c) {
  if (!Attached()) return 0;
  out.clear();
  return AppendRows(out, "SELECT iNumber, sPreexistence, sResultText, sLucida FROM ResultNumFate WHERE iNumber = ?",
                    {NumberOfFate(a, b, c)}, [](const DbRow& row, BzNumFateInfo& info) {
                      info.iNumber = ColumnInt(row[0]);
                      info.sPreexistence = row[1];
                      info.sResultText = row[2];
                      info.sLucida = row[3];
                    });
}

int CBaziDbAccess::GetMingGong(std::vector<BzMingGongInfo>& out, BzMingGongInfo query) {
  if (!Attached()) return 0;
  out.clear();
  // The parameters are bound with sGong first and sType second, the reverse of their order in the
  // struct.
  return AppendRows(out,
                    "SELECT iGongId, sType, sGong, sOriginalResult, sNowResult FROM resultMingGong "
                    "WHERE sGong = ? AND sType = ?",
                    {query.sGong, query.sType}, [](const DbRow& row, BzMingGongInfo& info) {
                      info.iGongId = ColumnInt(row[0]);
                      info.sType = row[1];
                      info.sGong = row[2];
                      info.sOriginalResult = row[3];
                      info.sNowResult = row[4];
                    });
}

// The day stem and both hour values must match exactly; the other seven pillar values go in as
// optional conditions.
int CBaziDbAccess::GetSaMiTonghui(std::vector<BzSaMiTonghuiInfo>& out, BzSaMiTonghuiInfo query) {
  if (!Attached()) return 0;
  out.clear();
  std::string sql =
      "SELECT iSaMiTonghuiId, sHourz, sHourg, sDayg, sDayz, sMonthz, sMonthg, sYearz, sYearg, sMingz, "
      "sMingg, sOriginalResult, sNowResult FROM ResultSaMiTonghui WHERE sDayg = ? AND sHourz = ? AND sHourg = ?";
  DbParams params{query.sDayg, query.sHourz, query.sHourg};
  AddOptionalContains(sql, params,
                      {{"sYearg", &query.sYearg}, {"sYearz", &query.sYearz}, {"sMonthg", &query.sMonthg},
                       {"sMonthz", &query.sMonthz}, {"sMingg", &query.sMingg}, {"sMingz", &query.sMingz},
                       {"sDayz", &query.sDayz}});
  return AppendRows(out, sql, params, [](const DbRow& row, BzSaMiTonghuiInfo& info) {
    info.iSaMiTonghuiId = ColumnInt(row[0]);
    // This follows the SELECT, which runs from hour to year, and not the struct, which starts with
    // the year. Index i takes column i + 1, since column 0 is the id.
    std::string* texts[] = {&info.sHourz, &info.sHourg, &info.sDayg,  &info.sDayz,
                            &info.sMonthz, &info.sMonthg, &info.sYearz, &info.sYearg,
                            &info.sMingz, &info.sMingg, &info.sOriginalResult, &info.sNowResult};
    for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = row[1 + i];
  });
}

int CBaziDbAccess::GetQiTgBaoJian(std::vector<BzQiTgBaoJianInfo>& out, BzQiTgBaoJianInfo query) {
  if (!Attached()) return 0;
  out.clear();
  // Both values are compared for equality, so an empty day stem or month branch finds only rows
  // whose column is itself empty.
  return AppendRows(out,
                    "SELECT iQiTgBaoJianId, sDayg, sMonthz, sYongShen, sDuanYu, sNowResult, sWhere "
                    "FROM ResultQiTgBaoJian WHERE sDayg = ? AND sMonthz = ?",
                    {query.sDayg, query.sMonthz}, [](const DbRow& row, BzQiTgBaoJianInfo& info) {
                      info.iQiTgBaoJianId = ColumnInt(row[0]);
                      info.sDayg = row[1];
                      info.sMonthz = row[2];
                      info.sYongShen = row[3];
                      info.sDuanYu = row[4];
                      info.sNowResult = row[5];
                      info.sWhere = row[6];
                    });
}

int CBaziDbAccess::GetCharacter(std::vector<BzCharacterInfo>& out, BzCharacterInfo query) {
  if (!Attached()) return 0;
  out.clear();
  std::string sql =
      "SELECT iCharacterId, sDayg, sTgWanXiang, sWuHang, sShenSha, sShiShen, sForecast, "
      "sOriginalResult, sNowResult, sOut FROM ResultCharacter WHERE sForecast = ?";
  // sForecast is the one exact condition and owns the first question mark, so it must enter params
  // before the optional columns are added.
  DbParams params{query.sForecast};
  AddOptionalContains(sql, params,
                      {{"sDayg", &query.sDayg}, {"sTgWanXiang", &query.sTgWanXiang},
                       {"sWuHang", &query.sWuHang}, {"sShenSha", &query.sShenSha},
                       {"sShiShen", &query.sShiShen}});
  return AppendRows(out, sql, params, [](const DbRow& row, BzCharacterInfo& info) {
    info.iCharacterId = ColumnInt(row[0]);
    std::string* texts[] = {&info.sDayg,     &info.sTgWanXiang, &info.sWuHang,
                            &info.sShenSha,  &info.sShiShen,    &info.sForecast,
                            &info.sOriginalResult, &info.sNowResult, &info.sOut};
    for (std::size_t i = 0; i < std::size(texts); ++i) *texts[i] = row[1 + i];
  });
}

int CBaziDbAccess::GetMarriage(std::vector<BzMarriageInfo>& out, BzMarriageInfo query) {
  if (!Attached()) return 0;
  out.clear();
  // Sex is compared as text here, unlike the numeric bSex of GetDayTgResults, and no value stands
  // for both sexes.
  return AppendRows(out,
                    "SELECT iMarriageId, sSex, sYearTg, sYearDz, sResult, sOut FROM ResultMarriage "
                    "WHERE sSex = ? AND sYearTg = ? AND sYearDz = ?",
                    {query.sSex, query.sYearTg, query.sYearDz}, [](const DbRow& row, BzMarriageInfo& info) {
                      info.iMarriageId = ColumnInt(row[0]);
                      info.sSex = row[1];
                      info.sYearTg = row[2];
                      info.sYearDz = row[3];
                      info.sResult = row[4];
                      info.sOut = row[5];
                    });
}

// The three tables are read in turn and the first failure ends the load with false. Rows already
// appended to the two vectors stay there, so a caller that repeats the call must empty them first.
bool CBaziDbAccess::LoadPowerTables(std::vector<BzRiGanPowerInfo>& riGan,
                                    std::vector<BzYinYangPropInfo>& yinYang,
                                    std::map<std::string, std::string>& starSummaries) {
  if (!Attached()) return false;
  if (!ReadRows("SELECT sWangShuai, sSex, iScore, sDescribe, iGoodOrBad FROM RiGanPowerInfo", {},
                [&](const DbRow& row) {
                  // The braces fill the record in the order its fields are declared, so the
                  // struct, the SELECT list and this line must agree.
                  riGan.push_back({row[0], row[1], ColumnInt(row[2]), row[3], ColumnInt(row[4])});
                }))
    return false;
  if (!ReadRows("SELECT iYangPower, sSex, iScore, sDescribe, iGoodOrBad FROM YinYangProp", {},
                [&](const DbRow& row) {
                  yinYang.push_back({ColumnInt(row[0]), row[1], ColumnInt(row[2]), row[3], ColumnInt(row[4])});
                }))
    return false;
  // Reached only once both power tables have been read, so an earlier failure leaves the old
  // summaries in place.
  starSummaries.clear();
  // emplace does nothing when the star is already present, which is what makes the first summary
  // win.
  return ReadRows("SELECT sStarName, sSummary FROM zwPeople", {},
                  [&](const DbRow& row) { starSummaries.emplace(row[0], row[1]); });
}

int CBaziDbAccess::GetSiZhuAnalysis(BzSiZhuList* answer, BzSiZhuList query) {
  if (!Attached() || !answer) return 0;
  // query is a copy, so clearing answer is harmless even when the caller passes the same list as
  // both arguments.
  answer->vecItems.clear();
  int count = 0;
  // Runs one query per requested item, so the answers come grouped in the order of the request; an
  // item without a match adds nothing, and a repeated item repeats its rows.
  for (const BzSiZhuItem& item : query.vecItems) {
    const bool ok = ReadRows(
        "SELECT * FROM ResultSiZhuAnalysis WHERE iMode = ? AND sTgShiShen = ? AND sWz = ? AND sDzShiShen = ?",
        {std::to_string(item.iMode), item.sTgShiShen, item.sWz, item.sDzShiShen}, [&](const DbRow& row) {
          BzSiZhuItem found;
          const std::size_t n = row.size();
          // SELECT * takes its width from the table, so each column is tested before it is read; a
          // narrower table leaves the later fields at their defaults.
          if (n > 0) found.iId = ColumnInt(row[0]);
          if (n > 1) found.iMode = ColumnInt(row[1]);
          if (n > 2) found.sTgShiShen = row[2];
          if (n > 3) found.sWz = row[3];
          if (n > 4) found.sDzShiShen = row[4];
          if (n > 5) found.iScore = ColumnInt(row[5]);
          if (n > 6) found.sResult = row[6];
          answer->vecItems.push_back(std::move(found));
          ++count;
        });
    // A failure returns 0 even if earlier items found rows, and those rows remain in answer.
    if (!ok) return 0;
  }
  return count;
}

// Works like GetSiZhuAnalysis with three keys instead of four and no score, including the 0 on
// failure with earlier rows left in answer.
int CBaziDbAccess::GetShiShenAnalysis(BzShiShenList* answer, BzShiShenList query) {
  if (!Attached() || !answer) return 0;
  answer->vecItems.clear();
  int count = 0;
  for (const BzShiShenItem& item : query.vecItems) {
    const bool ok = ReadRows(
        "SELECT * FROM ResultShiShenAnalysis WHERE iMode = ? AND sShiShen = ? AND sWz = ?",
        {std::to_string(item.iMode), item.sShiShen, item.sWz}, [&](const DbRow& row) {
          BzShiShenItem found;
          const std::size_t n = row.size();
          if (n > 0) found.iId = ColumnInt(row[0]);
          if (n > 1) found.iMode = ColumnInt(row[1]);
          if (n > 2) found.sShiShen = row[2];
          if (n > 3) found.sWz = row[3];
          if (n > 4) found.sResult = row[4];
          answer->vecItems.push_back(std::move(found));
          ++count;
        });
    if (!ok) return 0;
  }
  return count;
}
