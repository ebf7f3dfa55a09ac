#pragma once
// The fortunes of a star sign (CMD_GET_XINGZUO_YUNSHI, CMD_GET_XZ_CUR_MONTH_YUNSHI,
// CMD_GET_XINGZUO_YUNSHI_2012, CMD_GET_XINGZUO_YUNSHI_YEAR) and the match of two signs
// (CMD_GET_CONS_MATCH). Texts are GBK.
#include <string>

#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// CMD_GET_XINGZUO_YUNSHI, CMD_GET_XZ_CUR_MONTH_YUNSHI, CMD_GET_XINGZUO_YUNSHI_2012,
// CMD_GET_XINGZUO_YUNSHI_YEAR: the sign asked for, by its Chinese name. Built only from JSON.
class XingZuoParam : public IAstroData {
 public:
  static constexpr int kType = 10010;

  // Reads "sXingZuoName"; absent it reads as the empty text.
  explicit XingZuoParam(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sXingZuoName;
};

// The result of CMD_GET_XINGZUO_YUNSHI. Written only.
class XingZuoYunShi : public IAstroData {
 public:
  static constexpr int kType = 10011;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sXingZuoName;
  std::string sCorrespondTime;  // the span of birthdays of the sign
  std::string sYunShiOne;
  std::string sYunShiTwo;
  std::string sYunShiThree;
};

// The result of CMD_GET_XINGZUO_YUNSHI_2012 and CMD_GET_XINGZUO_YUNSHI_YEAR: the fortune of a sign
// for a year. Written only.
class XingZuoYunShi2012 : public IAstroData {
 public:
  static constexpr int kType = 10011;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  int iYunShiValue = 1;
  std::string sXingZuoName;
  std::string sGongLiTime;
  std::string sXingZuoHistory;
  std::string sXingZuoTeDian;
  std::string sZongTiYunShi;
  std::string sCareerExpA;
  std::string sCareerExpB;
  std::string sCareerExpC;
  std::string sLoveSingle;
  std::string sLoveDouble;
  std::string sRenJiGuanXi;
  std::string sJianKang;
  std::string sTouZiLiCai;
};

// The result of CMD_GET_XZ_CUR_MONTH_YUNSHI: the fortune of a sign for the current month. Written
// only.
class XzCurMonthYunShi : public IAstroData {
 public:
  static constexpr int kType = 10012;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string sXingZuoName;
  std::string sVantage;
  std::string sWeak;
  std::string sGuiRenFangWei;
  std::string sKaiYunWuPin;
  std::string sXiuXianJieYa;
  int iZongYunIndex = 1;
  std::string sYunShi;
  int iLoveIndex = 1;
  std::string sSingleLove;
  std::string sDoubleLove;
  int iCareerIndex = 1;
  std::string sWorker;
  std::string sStudentGroup;
  int iInvestMoneyIndex = 1;
  std::string sInvestMoney;
};

// CMD_GET_CONS_MATCH: the man's and the woman's sign. Built only from JSON.
class XINZUOINFO : public IAstroData {
 public:
  static constexpr int kType = 10005;

  // Reads "strMenInfoA" and "strWomInfoB"; absent ones read as the empty text.
  explicit XINZUOINFO(const Json::Value& json, JsonReadError* error = nullptr);

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  std::string strMenInfoA;
  std::string strWomInfoB;
};

// The result of CMD_GET_CONS_MATCH. Written only.
class CONSTELLATION_INFO : public IAstroData {
 public:
  static constexpr int kType = 10006;
  // The level of a pair that the match table does not hold; found pairs have 1 to 5.
  static constexpr int kNoLevel = 0;

  int GetType() const override { return kType; }
  Json::Value ToJson() const override;

  int nLevel = kNoLevel;
  std::string strExplain;
  std::string strAttention;
  std::string strA;  // the man's sign, as asked
  std::string strB;  // the woman's sign, as asked
};
