#pragma once
// The fortune of a zodiac animal (CMD_GET_SHENGXIAO_YUNSHI). Texts are GBK.
#include <string>
#include <vector>

#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// CMD_GET_SHENGXIAO_YUNSHI: the animal asked for, by its Chinese name. Built only from JSON.
class ShengXiaoParam : public IAstroData {
 public:
  static constexpr int kType = 10008;

  // Reads "sShengXiaoName"; absent it reads as the empty text.
  explicit ShengXiaoParam(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sShengXiaoName;
};

// The result of CMD_GET_SHENGXIAO_YUNSHI. Written only.
class ShengXiaoYunShi : public IAstroData {
 public:
  static constexpr int kType = 10009;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sShengXiaoName;
  std::string sBornYear;
  std::string sAssertion;
  std::string sSummary;
  std::string sWealth;
  std::string sCareer;
  std::string sLove;
  std::string sHealth;
  std::string sChangeDestinyWay;
  std::string sBornYearYunShi;                  // one line per birth year
  std::vector<std::string> vecSxLiuNianYunShi;  // one entry per lunar month
};
