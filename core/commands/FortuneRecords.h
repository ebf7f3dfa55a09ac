#pragma once
// The flow-year, palace, luck and home-page readings of the server (commands 5010 to 5018, 5025).
// Texts are GBK.
#include <string>
#include <vector>

#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"
#include "core/commands/ListTextRecords.h"

// The flowing-period luck score of each of the twelve palaces; -1 is no value.
class PALACE_JXVALUE_FORMOBILE : public IAstroData {
 public:
  static constexpr int kType = 11004;
  static constexpr int kNoValue = -1;

  PALACE_JXVALUE_FORMOBILE() = default;
  // Reads the twelve scores; a palace the reply does not name reads as 0. A record built in code
  // starts at no value (-1) for each.
  explicit PALACE_JXVALUE_FORMOBILE(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  int iFlowMingGValue = kNoValue;      // life
  int iFlowFuMuGValue = kNoValue;      // parents
  int iFlowFuDeGValue = kNoValue;      // fortune and virtue
  int iFlowTianZaiGValue = kNoValue;   // property
  int iFlowGuanLuGValue = kNoValue;    // career
  int iFlowPuYiGValue = kNoValue;      // friends and servants
  int iFlowQianYiGValue = kNoValue;    // travel
  int iFlowJiErGValue = kNoValue;      // health
  int iFlowCaiBoGValue = kNoValue;     // wealth
  int iFlowZiNvGValue = kNoValue;      // children
  int iFlowFuQiGValue = kNoValue;      // spouse
  int iFlowXiongDiGValue = kNoValue;   // siblings
};

// The luck guide of 5025.
class FlowLuckyInfo : public IAstroData {
 public:
  static constexpr int kType = 11004;

  FlowLuckyInfo() = default;
  explicit FlowLuckyInfo(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  int iKyType = 0;
  std::string sLuckyNumber;
  std::string sLuckyColor;
  std::string sLuckyPosition;
};

// Fate texts of a period.
struct DzFateInfo {
  DzFateInfo() = default;
  explicit DzFateInfo(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::string sBzFate;
  std::string sBzFateExp;
  std::string sZwStar;
  std::string sZwStarExp;
};

// One sub-period of a flow-year reading.
struct ChildJxValueInfo {
  ChildJxValueInfo() = default;
  explicit ChildJxValueInfo(const Json::Value& json, JsonReadError* error = nullptr);
  Json::Value ToJson() const;

  std::string sDateTile;
  std::string sDateTileExp;
  int iJxValue = 0;
};

// A flowing-year reading (5010, 5011, 5012); also the data of the day-fortune panel. Both lists are
// read up to their first null element.
class DZYS_FLOWYEAR_EXP : public IAstroData {
 public:
  static constexpr int kType = 11000;

  DZYS_FLOWYEAR_EXP() = default;
  explicit DZYS_FLOWYEAR_EXP(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sTimeTitle;
  DzFateInfo dzFateInfo;
  std::vector<ChildJxValueInfo> vecChildJxValue;
  std::vector<TITLE_EXP> vecYunShiExp;
  PALACE_JXVALUE_FORMOBILE palaceValue;
};

// Seven texts of a home page (5015).
class HostPageInfo : public IAstroData {
 public:
  static constexpr int kType = 11000;

  HostPageInfo() = default;
  explicit HostPageInfo(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string strXingZuo;  // western zodiac sign
  std::string strAttribute;
  std::string strShouHu;  // guardian
  std::string strZwZx;
  std::string strZwRw;
  std::string strDaBiao;
  std::string strBirth;
};
