#pragma once
// The personality reading of server command 5001. Texts are GBK.
#include <string>

#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// The three texts of a personality reading.
struct NatureMainResult {
  NatureMainResult() = default;
  explicit NatureMainResult(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::string sMerit;
  std::string sWeak;
  std::string sAdvice;
};

// Five character scores.
struct NatureScore {
  NatureScore() = default;
  explicit NatureScore(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  int iWitScore = 0;
  int iJustScore = 0;
  int iKindScore = 0;
  int iSteadyScore = 0;
  int iContactScore = 0;
};

// The answer to 5001.
class CNatureResult : public IAstroData {
 public:
  static constexpr int kType = 11001;

  CNatureResult() = default;
  // Reads the two nested records and the two fate texts.
  explicit CNatureResult(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  NatureMainResult strMainResult;
  NatureScore strNatureScore;
  std::string sZwFateInfo;  // fate by the ziwei method
  std::string sBzFateInfo;  // fate by the bazi method
};
