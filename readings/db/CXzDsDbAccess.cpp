/*
 * Reads interpolated chart values and interpretation texts from the attached database.
 * GetBaseInfoByTime collects the rows near a time, interpolates between two of them in time, then
 * across the node columns that ChooseNodes picked for wd. GetBaseInfoByTdNum first turns a stored
 * number back into its time, then calls GetBaseInfoByTime for a shifted time. The text getters
 * look up each input item on its own and append what they find, so the output can be shorter than
 * the input.
 */
#include <cstdlib>

#include "readings/db/QueryForms.h"
#include "readings/db/XzDsDbAccess.h"

namespace {

using query_forms::ColumnInt;

constexpr int kWdNodes[6] = {56, 1357, 1503, 1873, 2443, 3090};
constexpr int kSecondsPerDay = 86400;
// Rows within this many seconds of the time asked (bounds open) take part.
constexpr int kWindow = 310;

enum class NodeMode { kExact, kBetween, kBelow, kAbove };

struct NodeChoice {
  NodeMode mode;
  int lower;  // index of the lower node column (0..5)
  int upper;
};

// Outside the node range the two nearest nodes are given, for extrapolation. Inside it an exact
// hit is taken out first, so the last loop is certain to stop before the end: 1400 passes 1357 but
// not 1503, which gives nodes 1 and 2.
NodeChoice ChooseNodes(int wd) {
  if (wd < kWdNodes[0]) return {NodeMode::kBelow, 0, 1};
  if (wd > kWdNodes[5]) return {NodeMode::kAbove, 4, 5};
  for (int i = 0; i < 6; ++i) {
    if (wd == kWdNodes[i]) return {NodeMode::kExact, i, i};
  }
  int i = 0;
  while (kWdNodes[i + 1] < wd) ++i;
  return {NodeMode::kBetween, i, i + 1};
}

// One base-table row: time, TdNum x60, and the values of the two chosen node columns.
struct BaseRow {
  int time, td, low, high;
};

// Interpolated in time from A toward B, starting from the nearer row; rows of the same time (no
// span to divide by) give A's values.
int InTime(int t, int tA, int tB, int valueA, int valueB) {
  const double span = static_cast<double>(tB) - tA;
  if (span == 0) return valueA;
  // Doubles keep the fraction of the slope. With times 0 and 4 and values 10 and 20 the slope is
  // 2.5: time 1 gives 12.5, time 3 gives 17.5, and the casts cut these to 12 and 17.
  const double slope = (static_cast<double>(valueB) - valueA) / span;
  if (std::abs(t - tA) < std::abs(t - tB)) return static_cast<int>(valueA + slope * (t - tA));
  return static_cast<int>(valueB - slope * (tB - t));
}

}  // namespace

bool CXzDsDbAccess::GetBaseInfoByTime(const int& time, const int& wd, int& outTdNum, int& outValue) {
  if (!Attached()) return false;
  const int t = time;
  const NodeChoice nodes = ChooseNodes(wd);
  std::vector<BaseRow> rows;
  if (!ReadRows("SELECT iSunTime, iTdNum, iWd56, iWd1357, iWd1503, iWd1873, iWd2443, iWd3090 "
                "FROM Xz_BaseInfo WHERE iSunTime > ? AND iSunTime < ?",
                {t - kWindow, t + kWindow}, [&](const DbRow& row) {
                  rows.push_back({ColumnInt(row[0]), ColumnInt(row[1]) * 60,
                                  ColumnInt(row[2 + nodes.lower]), ColumnInt(row[2 + nodes.upper])});
                }))
    return false;
  if (rows.empty()) return false;
  int td = rows[0].td, e = rows[0].low, g = rows[0].high;
  if (rows.size() >= 2) {
    std::size_t a = 0;
    // Three rows form two spans; from the middle row's time on, the second span is used.
    if (rows.size() == 3 && t >= rows[1].time) a = 1;
    const BaseRow& A = rows[a];
    const BaseRow& B = rows[a + 1];
    td = InTime(t, A.time, B.time, A.td, B.td);
    e = InTime(t, A.time, B.time, A.low, B.low);
    g = InTime(t, A.time, B.time, A.high, B.high);
  }
  const int L = kWdNodes[nodes.lower];
  const int U = kWdNodes[nodes.upper];
  switch (nodes.mode) {
    case NodeMode::kExact:
      outValue = e;
      break;
    case NodeMode::kBetween:
      // Multiplying before dividing keeps the small steps: for wd 1400 with e 100 and g 110 this
      // is 100 + 43 * 10 / 146 = 102, where 10 / 146 alone would be 0.
      outValue = e + (wd - L) * (g - e) / (U - L);
      break;
    case NodeMode::kBelow:
      outValue = e - (L - wd) * (g - e) / (U - L);
      break;
    case NodeMode::kAbove:
      outValue = g + (wd - U) * (g - e) / (U - L);
      break;
  }
  outTdNum = td;
  return true;
}

bool CXzDsDbAccess::GetBaseInfoByTdNum(const int& tdNum, const int& offset, const int& wd, int& outTdNum) {
  if (!Attached()) return false;
  std::string time, unusedTd;
  if (!ReadFirstRow("SELECT iSunTime, iTdNum FROM Xz_BaseInfo WHERE iTdNum = ?", {tdNum / 60},
                    {&time, &unusedTd}))
    return false;
  // The sum wraps once across midnight, so 86000 + 1000 becomes 600 and 50 - 100 becomes 86350;
  // offset must stay within one day.
  int s = ColumnInt(time) + offset;
  if (s < 0) s += kSecondsPerDay;
  if (s >= kSecondsPerDay) s -= kSecondsPerDay;
  int value = 0;
  return GetBaseInfoByTime(s, wd, outTdNum, value);
}

// The flag says which input field binds to the first placeholder: with keysSecondFirst it is
// sSecond. A pair without a text is passed over and the result is still true.
bool CXzDsDbAccess::LookUpTexts(const char* sql, bool keysSecondFirst, const XzDsTextList& input,
                                XzDsTextList& output) {
  if (!Attached()) return false;
  for (const XzDsTextItem& item : input.vecItems) {
    const DbParams keys = keysSecondFirst ? DbParams{item.sSecond, item.sFirst} : DbParams{item.sFirst, item.sSecond};
    XzDsTextItem found;
    std::string firstKey, secondKey;
    if (!ReadFirstRow(sql, keys, {&firstKey, &secondKey, &found.sContent})) continue;
    // The queries select the planet (or house) key first: put each into its own field.
    found.sFirst = keysSecondFirst ? secondKey : firstKey;
    found.sSecond = keysSecondFirst ? firstKey : secondKey;
    output.vecItems.push_back(std::move(found));
  }
  return true;
}

bool CXzDsDbAccess::GetPlanetInSign(const XzDsTextList& input, XzDsTextList& output) {
  return LookUpTexts("SELECT sXingXingName, sXingZuoName, sContent FROM XingXingZai12XingZuo "
                     "WHERE sXingXingName = ? AND sXingZuoName = ?",
                     true, input, output);
}

bool CXzDsDbAccess::GetPlanetInHouse(const XzDsTextList& input, XzDsTextList& output) {
  return LookUpTexts("SELECT sXingXingName, sGongName, sContent FROM XingXingZai12Gong "
                     "WHERE sXingXingName = ? AND sGongName = ?",
                     true, input, output);
}

bool CXzDsDbAccess::GetHouseInSign(const XzDsTextList& input, XzDsTextList& output) {
  return LookUpTexts("SELECT sGongName, sXingZuoName, sContent FROM GongZaiXingZuo "
                     "WHERE sGongName = ? AND sXingZuoName = ?",
                     false, input, output);
}

// The pair is matched in the order given and the angle must be equal to the stored one; an aspect
// without a row is left out of the output.
bool CXzDsDbAccess::GetPlanetAspect(const XzDsAspectList& input, XzDsAspectList& output) {
  if (!Attached()) return false;
  for (const XzDsAspectItem& item : input.vecItems) {
    std::string angle;
    XzDsAspectItem found;
    if (!ReadFirstRow("SELECT iAngle, sXingXingNameA, sXingXingNameB, sContent FROM XingXingXiangWei a "
                      "JOIN XingXingXiangWeiS b ON a.iKeyCode = b.iKeyCode "
                      "WHERE sXingXingNameA = ? AND sXingXingNameB = ? AND iAngle = ?",
                      {item.sPlanetA, item.sPlanetB, item.iAngle},
                      {&angle, &found.sPlanetA, &found.sPlanetB, &found.sContent}))
      continue;
    found.iAngle = ColumnInt(angle);
    output.vecItems.push_back(std::move(found));
  }
  return true;
}
