#pragma once
// Dream interpretation (CMD_GET_ZHOUGONG) and the luck of a mobile phone number
// (CMD_GET_TELEPHONE_JIXIONG). Texts are GBK.
#include <string>
#include <vector>

#include "core/commands/IAstroData.h"

// One dream interpretation.
class ZHOUGONG {
 public:
  ZHOUGONG() = default;
  ZHOUGONG(const ZHOUGONG&) = default;
  ZHOUGONG& operator=(const ZHOUGONG&) = default;
  virtual ~ZHOUGONG() = default;

  // The JSON object of the three texts.
  Json::Value ToJson() const;

  std::string sSort;  // category of the dream
  std::string sDream;
  std::string sResult;
};

// The result of CMD_GET_ZHOUGONG: the interpretations found, in table order. Written only.
class ZHOUGONGINFO : public IAstroData {
 public:
  static constexpr int kType = 10006;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::vector<ZHOUGONG> vecZhouGong;
};

// The result of CMD_GET_TELEPHONE_JIXIONG. For a valid number the verdict and character texts; for
// an invalid one a title and the reason. Written only.
class TelephoneJiXiong : public IAstroData {
 public:
  static constexpr int kType = 10004;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string strPctemp;
  std::string strTelResult;
};
