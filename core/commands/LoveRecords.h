#pragma once
// The romance reading of server command 5013 and the marriage match of 5014. Texts are GBK.
#include <string>
#include <vector>

#include "core/commands/ChartRecords.h"
#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// One romance star of the chart.
struct TaoHuaInfo {
  TaoHuaInfo() = default;
  explicit TaoHuaInfo(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::string sTaoHua;
  int iNum = 0;
  std::string sMean;
};

// Romance stars of running years; both lists are read up to their first null element.
struct XingYunTaoHuaInfo {
  XingYunTaoHuaInfo() = default;
  explicit XingYunTaoHuaInfo(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::vector<int> veciYear;
  std::vector<std::string> vecsTaoHua;
};

// The answer to 5013. Every list is read up to its first null element.
class CLoveTaoHuaResult : public IAstroData {
 public:
  static constexpr int kType = 11002;

  CLoveTaoHuaResult() = default;
  explicit CLoveTaoHuaResult(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string lagResult;
  std::vector<TaoHuaInfo> vecMingJuTaoHua;         // romance stars of the natal chart
  std::vector<XingYunTaoHuaInfo> vecXingYunTaoHua;  // romance stars of running years
  std::string sXiangPei;                           // a matching partner
  std::string sBuHe;                               // an unsuitable partner
  std::string sPeiOuSrc;                           // spouse: origin
  std::string sPeiOuPos;                           // spouse: position
  std::string sPeiOulooks;                         // spouse: looks
  std::string sPeiOuRel;                           // spouse: relation
  std::string sSynAna;                             // overall analysis
  std::string sMarryTime;
  std::vector<int> veciMarryWang;  // years strong for marriage
  std::vector<int> veciMarryRuo;   // years weak for marriage
  std::string sMainStar;
  std::string sFuQiStar;
  std::vector<PillarInfo> vecZhu;
};

// The answer to 5014: a match told in four aspects (Sx, Ys, Age, Xg). Every list is read whole.
class CDzHeHunResult : public IAstroData {
 public:
  static constexpr int kType = 11003;

  CDzHeHunResult() = default;
  explicit CDzHeHunResult(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  MingZhuInfo mingZhuInfo;
  std::vector<MingZhuInfo> vecHeHunInfo;
  std::vector<int> veciSxStar;
  std::vector<std::string> vecsSxPy;
  std::vector<std::string> vecsYsDis;
  std::vector<std::string> vecsYsPy;
  std::vector<int> veciYsStar;
  std::vector<std::string> vecsAgeDis;
  std::vector<std::string> vecsAgePy;
  std::vector<int> veciAgeStar;
  std::vector<int> veciXgStar;
  std::vector<std::string> vecsXgPy;
  std::vector<int> veciSum;
  std::vector<std::string> vecsSummarize;
};
