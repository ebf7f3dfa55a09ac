/*
 * Decides whether a result row fits a chart, then turns the row into readable text. MatchZwStarRow
 * hands each star condition of the row to MatchZwCondition with the matching star list of the
 * chart; that splits the condition into groups, and MatchZwConditionTerm judges each group on the
 * entries ExpandZwStarGroup has sorted. The stars found gather in the ZwResultRow, which is the
 * only state passed along. FillZwPlaceholders comes last, on an accepted row, because it writes
 * those found stars into the texts.
 */
#include "readings/db/ZwStarMatcher.h"

#include <algorithm>

#include "core/StringHelpers.h"
#include "readings/db/QueryForms.h"
#include "readings/tables/ZiweiVocabulary.h"

namespace {

bool Contains(const ZwStarList& stars, const std::string& star) {
  return std::find(stars.begin(), stars.end(), star) != stars.end();
}

void Append(ZwStarList& to, const ZwStarList& from) { to.insert(to.end(), from.begin(), from.end()); }

std::string JoinFound(const ZwStarList& stars) { return JoinStrings(stars, "、"); }

// Keeps the chart's value, not the column's text, and only for a column the row fills in;
// otherwise out stays as it was.
void CopyWhenSet(const std::string& column, const std::string& chartValue, std::string& out) {
  if (!column.empty()) out = chartValue;
}

}  // namespace

// Only a "~" at the very start forbids. "~煞星" puts every malefic star into negated, so a single
// one of them in the palace is enough to fail the term.
void ExpandZwStarGroup(const std::string& entry, ZwStarList& negated, ZwStarList& positive) {
  const bool isNegated = !entry.empty() && entry[0] == '~';
  const std::string name = isNegated ? entry.substr(1) : entry;
  ZwStarList& list = isNegated ? negated : positive;
  if (name == "吉星") {
    list.insert(list.end(), std::begin(LuckyStarNames), std::end(LuckyStarNames));
  } else if (name == "煞星") {
    list.insert(list.end(), std::begin(MaleficStarNames), std::end(MaleficStarNames));
  } else {
    list.push_back(name);
  }
}

bool MatchZwConditionTerm(const std::string& term, const ZwStarList& stars, ZwStarList& found) {
  if (term.empty()) return true;
  std::string normal = term;
  // The traditional form of 七杀 appears in older condition texts.
  ReplaceAll(normal, "七殺", "七杀");
  StringList entries;
  SplitString(entries, normal, "|&", false, "");
  ZwStarList negated;
  ZwStarList positive;
  for (const std::string& entry : entries) ExpandZwStarGroup(entry, negated, positive);
  // Forbidden stars are tested before anything is appended, so a term rejected here has not
  // touched found.
  for (const std::string& star : negated) {
    if (Contains(stars, star)) return false;
  }
  // Stars are recorded in the order the condition names them, not the chart's; one named both
  // directly and through a group word is recorded twice.
  for (const std::string& star : positive) {
    if (Contains(stars, star)) found.push_back(star);
  }
  return !found.empty();
}

// Only a condition that holds adds its stars: the pieces of a failing one leave found as it was.
bool MatchZwCondition(const std::string& condition, const ZwStarList& stars, ZwStarList& found) {
  if (condition.empty()) return true;
  // The copy matters for grouped conditions, where one piece may add stars before a later piece
  // fails.
  ZwStarList working = found;
  // For example, "左辅|右弼&~煞星" is grouped: with 左辅 present and no malefic star, the first piece
  // finds 左辅 and the second then holds on that find.
  const bool grouped = condition.find('&') != std::string::npos && condition.find('|') != std::string::npos;
  if (!grouped) {
    // "&" without any "|" joins alternatives like "|": 左辅&右弼 holds with either star.
    if (!MatchZwConditionTerm(condition, stars, working)) return false;
  } else {
    // Groups of alternatives joined by "&" are judged in order against one found list, so once a
    // group has found a star a later group holds unless one of its forbidden stars is present.
    StringList pieces;
    SplitString(pieces, condition, "&", false, "");
    for (const std::string& piece : pieces) {
      if (!MatchZwConditionTerm(piece, stars, working)) return false;
    }
  }
  found = std::move(working);
  return true;
}

// Pass a fresh out: stars already in its lists would let a condition hold without a match of its
// own.
bool MatchZwStarRow(const ZwStarRow& row, const ZwStarQueryParam& chart, ZwResultRow& out) {
  if (row.size() < kZwStarRowColumns) return false;
  if (!MatchZwCondition(row[kZwPalaceJx], chart.vecPalaceJxStar, out.vecPalaceJxFound)) return false;
  if (!MatchZwCondition(row[kZwSamePalaceStar], chart.vecSamePalaceStar, out.vecSamePalaceFound))
    return false;
  if (!MatchZwCondition(row[kZwOppPalaceStar], chart.vecOppPalaceStar, out.vecOppPalaceFound))
    return false;
  // All three joined-palace lists are judged, so each records what it found.
  const bool join1 = MatchZwCondition(row[kZwJoinStar], chart.vecJoinStar1, out.vecJoinFound1);
  // One joined palace that satisfies the condition is enough.
  const bool join2 = MatchZwCondition(row[kZwJoinStar], chart.vecJoinStar2, out.vecJoinFound2);
  const bool join3 = MatchZwCondition(row[kZwJoinStar], chart.vecJoinStar3, out.vecJoinFound3);
  if (!join1 && !join2 && !join3) return false;
  ZwStarList foldA;
  ZwStarList foldB;
  // Unlike the joined palaces, both fold lists must satisfy the condition, each with a star of its
  // own.
  if (!MatchZwCondition(row[kZwFoldStar], chart.vecFoldStar1, foldA)) return false;
  if (!MatchZwCondition(row[kZwFoldStar], chart.vecFoldStar2, foldB)) return false;
  // Both lists are empty here only when the row has no fold condition.
  if (!foldA.empty() && !foldB.empty()) {
    out.vecFoldFound = foldA;
    Append(out.vecFoldFound, foldB);
  }
  // These six columns are not compared with the chart here; they only decide which chart values
  // are kept for the placeholders and the caller.
  CopyWhenSet(row[kZwFourVary], chart.sFourVary, out.sFourVary);
  CopyWhenSet(row[kZwStarState], chart.sStarState, out.sStarState);
  CopyWhenSet(row[kZwSex], chart.sSex, out.sSex);
  CopyWhenSet(row[kZwPalaceDz], chart.sPalaceDz, out.sPalaceDz);
  CopyWhenSet(row[kZwBirthdayTg], chart.sBirthdayTg, out.sBirthdayTg);
  CopyWhenSet(row[kZwBornMonth], chart.sBornMonth, out.sBornMonth);
  out.sCondition = row[kZwCondition];
  out.sIsGood = row[kZwIsGood];
  out.iStarInfo = query_forms::ColumnInt(row[kZwStarInfo]);
  out.sText = row[kZwResult] + "[" + row[kZwIsGood] + "]";
  return true;
}

void FillZwPlaceholders(ZwResultRow& out) {
  ZwStarList joined = out.vecJoinFound1;
  Append(joined, out.vecJoinFound2);
  Append(joined, out.vecJoinFound3);
  // The order must follow ZiweiQueryPlaceholders, since value i replaces placeholder i. A value
  // that was never set or found removes its placeholder from the text.
  const std::string values[6] = {out.sPalaceDz,
                                 out.sBirthdayTg,
                                 JoinFound(joined),
                                 JoinFound(out.vecSamePalaceFound),
                                 JoinFound(out.vecFoldFound),
                                 JoinFound(out.vecOppPalaceFound)};
  for (int i = 0; i < 6; ++i) {
    ReplaceAll(out.sText, ZiweiQueryPlaceholders[i], values[i]);
    ReplaceAll(out.sCondition, ZiweiQueryPlaceholders[i], values[i]);
  }
}
