/*
 * Serves the almanac's day texts, activity names, taboo switches and star explanations. A day
 * lookup turns the date into a month key and a stem-branch day name, then reads one row of the
 * joined advice tables through a kept-rows member, so each kind of query has its own store.
 * Term-month keys belong with the monthDz column and lunar-month keys with month. Init must come
 * first, since it attaches the database and empties those stores.
 */
#include "readings/db/CCustomDbAccess.h"

#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/TabooCheckRecords.h"
#include "readings/db/CommonTermOrder.h"
#include "readings/db/DayKeys.h"
#include "readings/db/QueryForms.h"
#include "readings/db/WedYXJRow.h"

namespace {

// The day's row: the two tables joined on their codes. The columns are named unqualified, so each
// may live in either table.
const char* const kDayJoin = " FROM advices JOIN advice ON advices.Code = advice.Code";

// Both arguments are pasted into the SQL and must be literals. The month key is bound first and
// the day name second: DayQuery("appropriate, avoid", "month") ends in "WHERE month = ? AND dayGZ
// = ?".
std::string DayQuery(const char* columns, const char* keyColumn) {
  return std::string("SELECT ") + columns + kDayJoin + " WHERE " + keyColumn + " = ? AND dayGZ = ?";
}

// The switches of a taboo-check configuration, in the column order of TabooCheckConfig.
constexpr int DayTabooCheckOpt::*kSwitches[34] = {
    &DayTabooCheckOpt::iYxj_jxzr,    &DayTabooCheckOpt::iYxj_zyxx,   &DayTabooCheckOpt::iYxj_ssr,
    &DayTabooCheckOpt::iYxj_xhsr,    &DayTabooCheckOpt::iYxj_dh,     &DayTabooCheckOpt::iYxj_pms,
    &DayTabooCheckOpt::iYxj_gjr,     &DayTabooCheckOpt::iYxj_wwr,    &DayTabooCheckOpt::iYxj_cs,
    &DayTabooCheckOpt::iYxj_cfj,     &DayTabooCheckOpt::iXph_sx,     &DayTabooCheckOpt::iXph_sh,
    &DayTabooCheckOpt::iXph_sp,      &DayTabooCheckOpt::iXph_yx,     &DayTabooCheckOpt::iXph_yh,
    &DayTabooCheckOpt::iXph_yp,      &DayTabooCheckOpt::iJc_jian,    &DayTabooCheckOpt::iJc_chu,
    &DayTabooCheckOpt::iJc_man,      &DayTabooCheckOpt::iJc_ping,    &DayTabooCheckOpt::iJc_ding,
    &DayTabooCheckOpt::iJc_zhi,      &DayTabooCheckOpt::iJc_po,      &DayTabooCheckOpt::iJc_wei,
    &DayTabooCheckOpt::iJc_cheng,    &DayTabooCheckOpt::iJc_shou,    &DayTabooCheckOpt::iJc_kai,
    &DayTabooCheckOpt::iJc_bi,       &DayTabooCheckOpt::iOther_sili, &DayTabooCheckOpt::iOther_sijue,
    &DayTabooCheckOpt::iOther_sifei, &DayTabooCheckOpt::iOther_ygjr, &DayTabooCheckOpt::iOther_jsqs,
    &DayTabooCheckOpt::iOther_seds,
};

// Columns meet kSwitches by position and not by name: iYxj_xhs fills iYxj_xhsr, and the iXhp_
// columns fill the iXph_ fields. Both lists have 34 entries and must be changed together.
const char* const kTabooCheckQuery =
    "SELECT iYxj_jxzr, iYxj_zyxx, iYxj_ssr, iYxj_xhs, iYxj_dh, iYxj_pms, iYxj_gjr, iYxj_wwr, iYxj_cs, "
    "iYxj_cfj, iXhp_sx, iXhp_sh, iXhp_sp, iXhp_yx, iXhp_yh, iXhp_yp, iJc_jian, iJc_chu, iJc_man, "
    "iJc_ping, iJc_ding, iJc_zhi, iJc_po, iJc_wei, iJc_cheng, iJc_shou, iJc_kai, iJc_bi, iOther_sili, "
    "iOther_sijue, iOther_sifei, iOther_ygjr, iOther_jsqs, iOther_seds FROM TabooCheckConfig WHERE iCode = ?";

// The column at position i ends up in stars[i], so this order fixes the meaning of each index.
const char* const kWedYXJQuery =
    "SELECT sJiuXingZhiRi, sZhuYueXiongXing, sShouSiRi, sXiaoHongSha, sDaHao, sPiMaSha, sGouJiaoRi, "
    "sWangWangRi, sChongSang, sChongFuJiHunYin FROM WedYXJ WHERE iMonthCode = ? AND sRiGanZhi = ?";

}  // namespace

bool CCustomDbAccess::Init(IDbAccess* db) {
  if (!CResultDbAccessor::Init(db)) return false;
  // Kept rows come from the database attached before, and would otherwise answer for the new one.
  // A kept-rows member added to the class has to join this list.
  for (CKeptRows* kept : {&m_dayYiJiRows, &m_dayAdviceRows, &m_lunarDayRows[0], &m_lunarDayRows[1], &m_lunarDayRows[2],
                          &m_commonTerms[0], &m_commonTerms[1]}) {
    kept->Clear();
  }
  return true;
}

bool CCustomDbAccess::GetDayYiJi(const DateInfo& solar, CCYjInfo& out) {
  if (!Attached()) return false;
  // Static, so the text is put together once, on the first call that gets this far.
  static const std::string query = DayQuery("appropriate, avoid", "monthDz");
  const DayKeys keys = GetTermMonthKeys(solar);
  return ReadFirstRowKept(m_dayYiJiRows, query, {keys.month, keys.dayGanZhi}, {&out.sAppropriate, &out.sQuit});
}

bool CCustomDbAccess::GetDayAdvice(const DateInfo& solar, CEvyDayAdviceInfo& out) {
  if (!Attached()) return false;
  static const std::string query =
      DayQuery("fetus, favonian, appropriate, terrible, avoid, sNaYinName, sSingleName", "monthDz");
  const DayKeys keys = GetTermMonthKeys(solar);
  // Kept apart from the rows of GetDayYiJi: the month and day keys are the same, but a row has
  // seven columns here and two there. The targets follow the column order, so terrible goes to
  // sXsYqExp and avoid to sQuit.
  return ReadFirstRowKept(m_dayAdviceRows, query, {keys.month, keys.dayGanZhi},
                          {&out.sTsFwExp, &out.sJsYqExp, &out.sAppropriate, &out.sXsYqExp, &out.sQuit, &out.sNaYin,
                           &out.sSingle});
}

bool CCustomDbAccess::FindHdjrName(const std::string& text, DETAILORGNAME& out) {
  // One pattern serves both question marks, so a match in either wording counts; the name
  // collected is the original one in both cases.
  const std::string pattern = query_forms::ContainsPattern(text);
  return ReadRows(
      "SELECT sDetailOriginalName FROM HuangDaoJiRi WHERE sDetailModernName LIKE ? OR sDetailOriginalName "
      "LIKE ?",
      {pattern, pattern}, [&](const DbRow& row) {
        if (!row.empty()) out.vecDetailOrgName.push_back(row[0]);
      });
}

bool CCustomDbAccess::GetHdjrNames(const std::string& selector, COMUSENAME& out) {
  // Exactly "1" limits the list to common names; any other selector, the empty one included, lists
  // them all. The same flag decides the question mark and its parameter, which must appear or
  // vanish together.
  const bool commonOnly = selector == "1";
  const std::string sql = std::string("SELECT sDetailOriginalName, sDetailModernName FROM HuangDaoJiRi") +
                          (commonOnly ? " WHERE iCommonUse = ?" : "");
  return ReadRows(sql, commonOnly ? DbParams{1} : DbParams{}, [&](const DbRow& row) {
    if (row.size() < 2) return;
    Dorrin_COMUSENAME name;
    name.sDetailOriginalName = row[0];
    name.sDetailModernName = row[1];
    out.vecComUseName.push_back(std::move(name));
  });
}

// wording is 0 for the original names and 1 for the modern ones. It indexes the queries and the
// kept rows without a range check, so the two callers below must pass nothing else.
bool CCustomDbAccess::ReadOrderedYiJi(const DateInfo& solar, int wording, CCYjInfo& out) {
  static const std::string termQueries[2] = {
      "SELECT sDetailOriginalName FROM HuangDaoJiRi WHERE iCommonUse = ?",
      "SELECT sDetailModernName FROM HuangDaoJiRi WHERE iCommonUse = ?"};
  static const std::string dayQueries[2] = {DayQuery("appropriate, avoid", "month"),
                                            DayQuery("appropriateXd, avoidXd", "month")};
  // Collects the common terms with a "$" after each, so A and B become "A$B$". Without a single
  // term row the method returns false before it looks up the day.
  std::string terms;
  bool anyTerm = false;
  if (!ReadRowsKept(m_commonTerms[wording], termQueries[wording], {1},
                    [&](const DbRow& row) {
                      anyTerm = true;
                      if (!row.empty()) terms += row[0] + "$";
                    }) ||
      !anyTerm) {
    return false;
  }

  const DayKeys keys = GetLunarMonthKeys(solar);
  // Local texts, so that out is changed only after both lookups have succeeded.
  std::string yi;
  std::string ji;
  if (!ReadFirstRowKept(m_lunarDayRows[wording], dayQueries[wording], {keys.month, keys.dayGanZhi}, {&yi, &ji})) {
    return false;
  }
  OrderCommonTerms(yi, terms);
  OrderCommonTerms(ji, terms);
  out.sAppropriate = std::move(yi);
  out.sQuit = std::move(ji);
  return true;
}

bool CCustomDbAccess::GetDayYiJiOrg(const DateInfo& solar, CCYjInfo& out) { return ReadOrderedYiJi(solar, 0, out); }

bool CCustomDbAccess::GetDayYiJiModern(const DateInfo& solar, CCYjInfo& out) { return ReadOrderedYiJi(solar, 1, out); }

bool CCustomDbAccess::GetDayYiJiOrder(const DateInfo& solar, CCYjInfo& out) {
  if (!Attached()) return false;
  static const std::string query = DayQuery("appropriateOrder, avoidOrder", "month");
  const DayKeys keys = GetLunarMonthKeys(solar);
  // Slot 2 belongs to this query, as slots 0 and 1 hold the two wordings of ReadOrderedYiJi. The
  // texts come from columns of their own and do not pass through OrderCommonTerms.
  return ReadFirstRowKept(m_lunarDayRows[2], query, {keys.month, keys.dayGanZhi}, {&out.sAppropriate, &out.sQuit});
}

bool CCustomDbAccess::GetTabooCheckConfig(int code, DayTabooCheckOpt& out) {
  bool found = false;
  // The && runs the query first and reads found afterwards, so the result is true only if a full
  // row was copied. A row with fewer than 34 columns is skipped and leaves out unchanged.
  return ReadRows(kTabooCheckQuery, {code},
                  [&](const DbRow& row) {
                    if (row.size() < std::size(kSwitches)) return;
                    for (std::size_t i = 0; i < std::size(kSwitches); ++i) {
                      out.*kSwitches[i] = query_forms::ColumnInt(row[i]);
                    }
                    found = true;
                  }) &&
         found;
}

bool CCustomDbAccess::GetWedYXJ(int monthCode, const std::string& dayGanZhi, WedYXJRow& out) {
  bool found = false;
  return ReadRows(kWedYXJQuery, {monthCode, dayGanZhi},
                  [&](const DbRow& row) {
                    if (row.size() < WedYXJRow::kStars) return;
                    for (int i = 0; i < WedYXJRow::kStars; ++i) {
                      // Only the exact text 凶 gives 0; every other value, an empty one included,
                      // gives 1. The comparison is bytewise, so the literal and the column must
                      // share one encoding.
                      out.stars[i] = row[static_cast<std::size_t>(i)] == "凶" ? 0 : 1;
                    }
                    found = true;
                  }) &&
         found;
}

bool CCustomDbAccess::GetYjToShenSha(const std::string& activity, HdjrYjToShenSha& out) {
  // The activity may be given in its new or its old wording, hence the same value twice. Several
  // rows can match, and the last one is taken.
  return ReadLastRow(
      "SELECT sYiJiOld, sYiJiNew, sJiContent, sXiongContent, sExplain FROM YjToShenSha "
      "WHERE sYiJiNew = ? OR sYiJiOld = ?",
      {activity, activity},
      {&out.sYiJiOld, &out.sYiJiNew, &out.sJiContent, &out.sXiongContent, &out.sYiJiExplain});
}

bool CCustomDbAccess::GetShenShaToYj(const std::string& star, HdjrShenShaToYj& out) {
  // A star has a single name column, so one exact comparison is enough; as above, the last
  // matching row counts.
  return ReadLastRow(
      "SELECT sShenShaName, sYiContent, sJiContent, sJiXiong, sExplain FROM ShenShaToYj WHERE sShenShaName = "
      "?",
      {star}, {&out.sShenShaName, &out.sYiContent, &out.sJiContent, &out.sJx, &out.sShenShaExplain});
}
