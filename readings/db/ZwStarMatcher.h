#pragma once
// The star-condition matcher of the ziwei readings: whether a result row applies to a chart, which
// of the stars a row names were found, and the filling of the row text's placeholders. Pure
// functions; texts are GBK and compared byte for byte.
//
// A condition is a text of entries joined by "|" (any of them) and "&" (all of the groups), each
// entry a star name or a group word ("吉星", "煞星"), "~" before an entry forbidding it. The empty
// condition always holds; any other condition holds only when it found at least one star.
#include <string>
#include <vector>

using ZwStarList = std::vector<std::string>;

// The caller's chart.
struct ZwStarQueryParam {
  std::string sStarName;
  std::string sStarState;
  std::string sPalaceName;
  std::string sBirthdayTg;
  std::string sPalaceDz;
  std::string sSex;
  std::string sBornMonth;
  ZwStarList vecPalaceJxStar;
  ZwStarList vecSamePalaceStar;
  ZwStarList vecOppPalaceStar;
  ZwStarList vecJoinStar1;
  ZwStarList vecJoinStar2;
  ZwStarList vecJoinStar3;
  ZwStarList vecFoldStar1;
  ZwStarList vecFoldStar2;
  std::string sFourVary;
  std::string sAlone;
};

// One accepted row of a star-result query, with the stars its conditions found.
struct ZwResultRow {
  std::string sFourVary;
  std::string sStarState;
  std::string sSex;
  std::string sPalaceDz;
  std::string sBirthdayTg;
  std::string sBornMonth;
  std::string sText;
  std::string sCondition;
  std::string sIsGood;
  int iStarInfo = 0;
  ZwStarList vecPalaceJxFound;
  ZwStarList vecSamePalaceFound;
  ZwStarList vecOppPalaceFound;
  ZwStarList vecFoldFound;
  ZwStarList vecJoinFound1;
  ZwStarList vecJoinFound2;
  ZwStarList vecJoinFound3;
};

// The 15 columns a star-result query selects, in select order.
enum ZwStarRowColumn {
  kZwResult, kZwPalaceJx, kZwSamePalaceStar, kZwOppPalaceStar, kZwJoinStar, kZwFoldStar,
  kZwFourVary, kZwStarState, kZwSex, kZwPalaceDz, kZwBirthdayTg, kZwBornMonth, kZwCondition,
  kZwIsGood, kZwStarInfo, kZwStarRowColumns
};
using ZwStarRow = std::vector<std::string>;

// Whether condition holds for stars; the stars it found are appended to found (only when it holds).
// A condition with both "&" and "|" is a sequence of groups judged in order against one found
// list, each of which must hold; any other condition is one group, where "&" joins alternatives
// like "|" (左辅&右弼 holds with either star).
bool MatchZwCondition(const std::string& condition, const ZwStarList& stars, ZwStarList& found);
// One group of alternatives (no "&"): fails when a forbidden star is present, otherwise appends the
// named stars present and holds when found is non-empty afterwards.
bool MatchZwConditionTerm(const std::string& term, const ZwStarList& stars, ZwStarList& found);
// Sorts one entry into the forbidden or the named list, a group word giving all its members.
void ExpandZwStarGroup(const std::string& entry, ZwStarList& negated, ZwStarList& positive);
// Whether row (kZwStarRowColumns texts) applies to chart; fills out, which the caller drops on false.
bool MatchZwStarRow(const ZwStarRow& row, const ZwStarQueryParam& chart, ZwResultRow& out);
// Replaces the placeholders of out.sText and out.sCondition by the row's values and found stars.
void FillZwPlaceholders(ZwResultRow& out);
