// The custom accessor's reads of the dream, sign-pair and fortune tables.
#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/ZodiacRecords.h"
#include "readings/db/CCustomDbAccess.h"
#include "readings/db/QueryForms.h"

namespace {

// The year whose zodiac fortunes are stored and read.
constexpr int kZodiacFortuneYear = 2013;

// The match level 1..5 of a pair's score: a negative score counts as the best.
int MatchLevel(int score) {
  if (score < 0) return 5;
  // Each bound belongs to the level above it: 29 gives 1, 30 gives 2, 69 gives 3 and 90 gives 5.
  if (score < 30) return 1;
  if (score < 45) return 2;
  if (score < 70) return 3;
  if (score < 90) return 4;
  return 5;
}

// The zodiac tables are keyed by the animal and the stored year.
DbParams ZodiacKey(const std::string& animal) { return {animal, kZodiacFortuneYear}; }

}  // namespace

// The result tells whether the read went through, and found whether a row matched, so GetZhouGong
// can tell a failure from an empty answer. The column name is joined into the SQL because it
// cannot be bound; both calls pass a fixed name.
bool CCustomDbAccess::ReadDreams(const char* column, const std::string& text, std::vector<ZHOUGONG>& out,
                                 bool& found) {
  found = false;
  return ReadRows(std::string("SELECT * FROM zhougong WHERE ") + column + " LIKE ?",
                  {query_forms::ContainsPattern(text)}, [&](const DbRow& row) {
                    found = true;
                    ZHOUGONG entry;
                    // SELECT * makes the fields depend on the column positions in the table:
                    // position 0 is skipped, and a row that is too short leaves the remaining
                    // fields as constructed.
                    if (row.size() > 1) entry.sSort = row[1];
                    if (row.size() > 2) entry.sDream = row[2];
                    if (row.size() > 3) entry.sResult = row[3];
                    out.push_back(std::move(entry));
                  });
}

bool CCustomDbAccess::GetZhouGong(const std::string& dream, std::vector<ZHOUGONG>& out) {
  bool found = false;
  if (!ReadDreams("sDream", dream, out, found)) return false;
  if (found) return true;
  // Only a text that names no dream is looked for among the readings.
  return ReadDreams("sResult", dream, out, found) && found;
}

// Copies the first row that has enough columns into fields, in the order of the SELECT, and
// ignores later ones. A missing row is no failure: the result stays true, found is false and the
// targets keep their values. The column list and the field list must be changed together, since
// they are matched by position alone.
bool CCustomDbAccess::ReadOptionalRow(const std::string& sql, const DbParams& params,
                                      std::initializer_list<std::string*> fields, bool& found) {
  found = false;
  return ReadRows(sql, params, [&](const DbRow& row) {
    if (found || row.size() < fields.size()) return;
    std::size_t column = 0;
    for (std::string* field : fields) *field = row[column++];
    found = true;
  });
}

// A pair without a row still gives true with both names filled in; level and texts then keep what
// the caller had in them. The score goes through a local string because it has to be turned into a
// level first. The pair is looked up in the order given.
bool CCustomDbAccess::GetConsMatch(const std::string& first, const std::string& second, CONSTELLATION_INFO& out) {
  std::string score;
  std::string explain;
  std::string attention;
  bool found = false;
  if (!ReadOptionalRow("SELECT sScore, sExplain, sAttention FROM constellation_match "
                       "WHERE sConstellationOne = ? AND sConstellationTwo = ?",
                       {first, second}, {&score, &explain, &attention}, found)) {
    return false;
  }
  if (found) {
    out.nLevel = MatchLevel(query_forms::ColumnInt(score));
    out.strExplain = std::move(explain);
    out.strAttention = std::move(attention);
  }
  out.strA = first;
  out.strB = second;
  return true;
}

// Fills out from three tables in turn, all under the same ZodiacKey. Missing rows are accepted at
// each step; only a failed read gives false, and then the parts read earlier stay in out while
// sShengXiaoName is not set. The second and third reads append, so out should come in empty.
bool CCustomDbAccess::GetShengXiaoYunShi(const std::string& animal, ShengXiaoYunShi& out) {
  bool found = false;
  if (!ReadOptionalRow("SELECT sBornYear, sAssertion, sSummary, sWealth, sCareer, sLove, sHealth, "
                       "sChangeDestinyWay FROM ShengXiaoYunShi WHERE sShengXiaoName = ? AND iYear = ?",
                       ZodiacKey(animal),
                       {&out.sBornYear, &out.sAssertion, &out.sSummary, &out.sWealth, &out.sCareer, &out.sLove,
                        &out.sHealth, &out.sChangeDestinyWay},
                       found)) {
    return false;
  }
  if (!ReadRows("SELECT iBornYear, sBornYearYunShi FROM BornYearYunShi WHERE sShengXiaoName = ? AND iYear = ?",
                ZodiacKey(animal), [&](const DbRow& row) {
                  if (row.size() < 2) return;
                  // One line for each birth year: 1980 with 猴 gives 1980年属猴人： followed by the
                  // row's text and a line break.
                  out.sBornYearYunShi += row[0] + "年属" + animal + "人：" + row[1] + "<br>";
                })) {
    return false;
  }
  if (!ReadRows("SELECT sMonthName, sCorrespondTime, sMonthYunShi FROM SxLunarLiuNianYunShi "
                "WHERE sShengXiaoName = ? AND iYear = ?",
                ZodiacKey(animal), [&](const DbRow& row) {
                  if (row.size() < 3) return;
                  // Each row becomes one entry: the month name, three spaces, the time, a line
                  // break and the text.
                  out.vecSxLiuNianYunShi.push_back("农历" + row[0] + "   " + row[1] + "<br>" + row[2]);
                })) {
    return false;
  }
  out.sShengXiaoName = animal;
  return true;
}

bool CCustomDbAccess::GetXingZuoYunShi(const std::string& sign, XingZuoYunShi& out) {
  bool found = false;
  if (!ReadOptionalRow("SELECT sCorrespondTime, sYunShiOne, sYunShiTwo, sYunShiThree FROM XingZuoYunShi "
                       "WHERE sXingZuoName = ?",
                       {sign}, {&out.sCorrespondTime, &out.sYunShiOne, &out.sYunShiTwo, &out.sYunShiThree}, found)) {
    return false;
  }
  // Set also when the sign has no row, so true does not mean that texts were found.
  out.sXingZuoName = sign;
  return true;
}

bool CCustomDbAccess::GetXingZuoYunShi2012(const std::string& sign, XingZuoYunShi2012& out) {
  std::string value;
  bool found = false;
  if (!ReadOptionalRow("SELECT iYunShiValue, sGongLiTime, sXingZuoHistory, sXingZuoTeDian, sZongTiYunShi, "
                       "sCareerExpA, sCareerExpB, sCareerExpC, sLoveSingle, sLoveDouble, sRenJiGuanXi, sJianKang, "
                       "sTouZiLiCai FROM XingZuoYunShi2012 WHERE sXingZuoName = ?",
                       {sign},
                       {&value, &out.sGongLiTime, &out.sXingZuoHistory, &out.sXingZuoTeDian, &out.sZongTiYunShi,
                        &out.sCareerExpA, &out.sCareerExpB, &out.sCareerExpC, &out.sLoveSingle, &out.sLoveDouble,
                        &out.sRenJiGuanXi, &out.sJianKang, &out.sTouZiLiCai},
                       found)) {
    return false;
  }
  // The targets of ReadOptionalRow are strings, so the number comes through value. Without a row
  // value is empty and the caller's iYunShiValue is left alone.
  if (found) out.iYunShiValue = query_forms::ColumnInt(value);
  out.sXingZuoName = sign;
  return true;
}

bool CCustomDbAccess::GetXzCurMonthYunShi(const std::string& sign, XzCurMonthYunShi& out) {
  std::string zongYun;
  std::string love;
  std::string career;
  std::string invest;
  bool found = false;
  // The four index columns stand among the text columns, so their local strings have to take the
  // same places in the field list.
  if (!ReadOptionalRow("SELECT sVantage, sWeak, sGuiRenFangWei, sKaiYunWuPin, sXiuXianJieYa, iZongYunIndex, "
                       "sYunShi, iLoveIndex, sSingleLove, sDoubleLove, iCareerIndex, sWorker, sStudentGroup, "
                       "iInvestMoneyIndex, sInvestMoney FROM XzCurMonthYunShi WHERE sXingZuoName = ?",
                       {sign},
                       {&out.sVantage, &out.sWeak, &out.sGuiRenFangWei, &out.sKaiYunWuPin, &out.sXiuXianJieYa,
                        &zongYun, &out.sYunShi, &love, &out.sSingleLove, &out.sDoubleLove, &career, &out.sWorker,
                        &out.sStudentGroup, &invest, &out.sInvestMoney},
                       found)) {
    return false;
  }
  if (found) {
    out.iZongYunIndex = query_forms::ColumnInt(zongYun);
    out.iLoveIndex = query_forms::ColumnInt(love);
    out.iCareerIndex = query_forms::ColumnInt(career);
    out.iInvestMoneyIndex = query_forms::ColumnInt(invest);
  }
  out.sXingZuoName = sign;
  return true;
}

// Takes two steps: the sign gives the fixed texts and its code, then code and year give the
// fortune of that year. signCode is worked out before the second read because that read sets found
// anew; the test at the end thus speaks of the year's row. If the second read fails, the name and
// the fixed texts have already been written.
bool CCustomDbAccess::GetXingZuoYunShiYear(int year, const std::string& sign, XingZuoYunShi2012& out) {
  std::string code;
  bool found = false;
  if (!ReadOptionalRow("SELECT iCode, sGongLiTime, sXingZuoHistory, sXingZuoTeDian FROM XingZuoYunShiYear "
                       "WHERE sXingZuoName = ?",
                       {sign}, {&code, &out.sGongLiTime, &out.sXingZuoHistory, &out.sXingZuoTeDian}, found)) {
    return false;
  }
  out.sXingZuoName = sign;
  // A sign without a row looks up code 0.
  const int signCode = found ? query_forms::ColumnInt(code) : 0;
  std::string value;
  if (!ReadOptionalRow("SELECT iYunShiValue, sZongTiYunShi, sCareerExpA, sCareerExpB, sCareerExpC, sLoveSingle, "
                       "sLoveDouble, sRenJiGuanXi, sJianKang, sTouZiLiCai FROM XingZuoYunShiYears "
                       "WHERE iCode = ? AND iYear = ?",
                       {signCode, year},
                       {&value, &out.sZongTiYunShi, &out.sCareerExpA, &out.sCareerExpB, &out.sCareerExpC,
                        &out.sLoveSingle, &out.sLoveDouble, &out.sRenJiGuanXi, &out.sJianKang, &out.sTouZiLiCai},
                       found)) {
    return false;
  }
  if (found) out.iYunShiValue = query_forms::ColumnInt(value);
  return true;
}
