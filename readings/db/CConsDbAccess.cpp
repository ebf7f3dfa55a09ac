/*
 * Looks up star-sign texts for a sign, for a sign with a blood type, and for a pair of signs. The
 * tables are keyed by names, so the numbers are first turned into names, and a number without a
 * name ends in false before any query runs.
 */
#include "calendar/DayNames.h"
#include "readings/db/ConsDbAccess.h"

Json::Value CsABloodResult::ToJson() const {
  Json::Value json(Json::objectValue);
  json["sType"] = sType;
  json["sResult"] = sResult;
  return json;
}

bool CConsDbAccess::GetConstellation(int sign, ConsProfile& out) {
  if (!Attached()) return false;
  const std::string name = GetConstellationName(sign);
  if (name.empty()) return false;
  // The sixteen targets stand in the order of the selected columns; a swap in one list alone would
  // put texts in the wrong fields.
  return ReadFirstRow(
      "SELECT sNumen, sProperty, sSign, sDeputy, sSweetie, sPersonality, sLegend, sCharacteristic, "
      "sLove, sSuccess, sStyle, sLoveAndBread, sAffection, sBlackly, sMan, sWoman "
      "FROM constellation WHERE sConstellation = ?",
      {name},
      {&out.sNumen, &out.sProperty, &out.sSign, &out.sDeputy, &out.sSweetie, &out.sPersonality,
       &out.sLegend, &out.sCharacteristic, &out.sLove, &out.sSuccess, &out.sStyle, &out.sLoveAndBread,
       &out.sAffection, &out.sBlackly, &out.sMan, &out.sWoman});
}

// Rows are appended without clearing out, so a caller that reuses its vector must empty it first.
bool CConsDbAccess::GetConsBlood(int sign, int blood, std::vector<CsABloodResult>& out) {
  if (!Attached()) return false;
  const std::string signName = GetConstellationName(sign);
  const std::string bloodName = GetBloodTypeName(blood);
  if (signName.empty() || bloodName.empty()) return false;
  return ReadRows("SELECT sType, sResult FROM constellation_blood WHERE sConstellation = ? AND sBlood = ?",
                  {signName, bloodName}, [&](const DbRow& row) {
                    CsABloodResult result;
                    result.sType = row[0];
                    result.sResult = row[1];
                    out.push_back(result);
                  });
}

// The pair is ordered: first is matched with sConstellationOne and second with sConstellationTwo,
// and the reverse pairing is not tried.
bool CConsDbAccess::GetConsMatch(int first, int second, ConsPairInfo& out) {
  if (!Attached()) return false;
  const std::string one = GetConstellationName(first);
  const std::string two = GetConstellationName(second);
  if (one.empty() || two.empty()) return false;
  return ReadFirstRow(
      "SELECT sScore, sProportion, sExplain, sAttention FROM constellation_match "
      "WHERE sConstellationOne = ? AND sConstellationTwo = ?",
      {one, two}, {&out.sScore, &out.sProportion, &out.sExplain, &out.sAttention});
}
