#pragma once
// The accessor of MatchResult.db: the profile of a western sign, the texts of a sign with a blood
// type, and the match of two signs. Signs (0..11) and blood types (0..3) come as indexes and are
// looked up by the calendar's names; an index outside those ranges finds nothing (false).
#include <string>
#include <vector>

#include "core/commands/IAstroData.h"
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

// One text on a sign with a blood type.
class CsABloodResult : public IAstroData {
 public:
  static constexpr int kType = 9009;
  int GetType() const override { return kType; }
  // {"sType": ..., "sResult": ...}
  Json::Value ToJson() const override;

  std::string sType;
  std::string sResult;
};

// The profile of one sign, named as its columns.
struct ConsProfile {
  std::string sNumen, sProperty, sSign, sDeputy, sSweetie, sPersonality, sLegend, sCharacteristic,
      sLove, sSuccess, sStyle, sLoveAndBread, sAffection, sBlackly, sMan, sWoman;
};

// The match of two signs; the score stays text.
struct ConsPairInfo {
  std::string sScore, sProportion, sExplain, sAttention;
};

class IConsDbAccess : public IResultDbAccess {
 public:
  // The sign's profile; false when it has no row.
  virtual bool GetConstellation(int sign, ConsProfile& out) = 0;
  // Appends the sign-and-blood texts in row order; true also when there is none.
  virtual bool GetConsBlood(int sign, int blood, std::vector<CsABloodResult>& out) = 0;
  // The pair as passed (first, second); false when that order has no row.
  virtual bool GetConsMatch(int first, int second, ConsPairInfo& out) = 0;
};

class CConsDbAccess : public CResultDbAccessor<IConsDbAccess> {
 public:
  bool GetConstellation(int sign, ConsProfile& out) override;
  bool GetConsBlood(int sign, int blood, std::vector<CsABloodResult>& out) override;
  bool GetConsMatch(int first, int second, ConsPairInfo& out) override;
};
