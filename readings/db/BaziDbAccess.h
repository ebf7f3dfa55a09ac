#pragma once
// The accessor of BzResult.db, the four-pillars readings. The list operations return the number of
// records they appended (0 also on failure); those that say so empty the caller's list first, so a
// failed query leaves it empty.
#include <map>
#include <string>
#include <vector>

#include "core/commands/IAstroData.h"
#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

struct BzDayTgInfo {
  int Code = 0;
  int iReserved = 0;  // neither read nor written
  int bSex = 0;
  std::string sDayTg, sResultCls, sYearTg, sYearDz, sMonthTg, sMonthDz, sDayDz, sHourTg, sHourDz,
      sResult;
};
struct BzShenShaInfo {
  int Code = 0;
  std::string sName, sSetting;
  int bSex = 0, bIsUsed = 0, iReferenceAutoCode = 0;
  std::string sOriginalText, sComment, sCreatedUser, dCreatedDate, sPosition;
};
struct BzResultDataInfo {
  int iNo = 0;
  std::string sDocNum, sBeforeScript;
  std::vector<std::string> vecAfterScript;  // the pieces of the column between "$" signs
  std::string sReScope, sOpScope, sGoodOrBad, sIsBeizhu, sBeizhu, sOrgTxt, sResult, sAdvice,
      sExplainTxt, sEfeBegin, sEfeEnd, sConTran, sFit;
};
struct BzNumFateInfo {
  int iReserved = 0;  // neither read nor written
  int iNumber = 0;
  std::string sPreexistence, sResultText, sLucida;
};
struct BzMingGongInfo {
  int iGongId = 0;
  std::string sType, sGong, sOriginalResult, sNowResult;
};
struct BzSaMiTonghuiInfo {
  int iSaMiTonghuiId = 0;
  std::string sYearz, sYearg, sMonthz, sMonthg, sDayz, sDayg, sHourz, sHourg, sMingz, sMingg,
      sOriginalResult, sNowResult;
};
struct BzQiTgBaoJianInfo {
  int iQiTgBaoJianId = 0;
  std::string sDayg, sMonthz, sYongShen, sDuanYu, sNowResult, sWhere;
};
struct BzCharacterInfo {
  int iCharacterId = 0;
  std::string sDayg, sTgWanXiang, sWuHang, sShenSha, sShiShen, sForecast, sOriginalResult,
      sNowResult, sOut;
};
struct BzMarriageInfo {
  int iMarriageId = 0;
  std::string sSex, sYearTg, sYearDz, sResult, sOut;
};
struct BzRiGanPowerInfo {
  std::string sWangShuai, sSex;
  int iScore = 0;
  std::string sDescribe;
  int iGoodOrBad = 0;
};
struct BzYinYangPropInfo {
  int iYangPower = 0;
  std::string sSex;
  int iScore = 0;
  std::string sDescribe;
  int iGoodOrBad = 0;
};
// One ten-god analysis of the pillars: the table's columns in order.
struct BzSiZhuItem {
  int iId = 0;
  int iMode = 0;
  std::string sTgShiShen, sWz, sDzShiShen;
  int iScore = 0;
  std::string sResult;
};
struct BzShiShenItem {
  int iId = 0;
  int iMode = 0;
  std::string sShiShen, sWz, sResult;
};

class BzSiZhuList : public IAstroData {
 public:
  static constexpr int kType = 9010;
  int GetType() const override { return kType; }
  Json::Value ToJson() const override;
  std::vector<BzSiZhuItem> vecItems;
};
class BzShiShenList : public IAstroData {
 public:
  static constexpr int kType = 9011;
  int GetType() const override { return kType; }
  Json::Value ToJson() const override;
  std::vector<BzShiShenItem> vecItems;
};

// The number of fate of three non-negative integers: the sum of their digit sums, reduced by digit
// sums until one digit is left.
int NumberOfFate(int a, int b, int c);

class IBaziDbAccess : public IResultDbAccess {
 public:
  // Runs only for a non-empty stem (an empty class is a value).
  virtual int GetDayTg(std::vector<BzDayTgInfo>& out, const std::string& dayTg, const std::string& resultCls) = 0;
  // Appends each distinct text once, only sResult filled.
  virtual int GetDayTgResults(std::vector<BzDayTgInfo>& out, BzDayTgInfo query) = 0;
  // Every rule, or only the query's Code when byCode is not 0.
  virtual int GetShenSha(std::vector<BzShenShaInfo>& out, BzShenShaInfo query, int byCode) = 0;
  virtual void GetResultData(std::vector<BzResultDataInfo>& out, long unused, bool spouseOnly) = 0;
  virtual int GetNumFate(std::vector<BzNumFateInfo>& out, int a, int b, int c) = 0;
  virtual int GetMingGong(std::vector<BzMingGongInfo>& out, BzMingGongInfo query) = 0;
  virtual int GetSaMiTonghui(std::vector<BzSaMiTonghuiInfo>& out, BzSaMiTonghuiInfo query) = 0;
  virtual int GetQiTgBaoJian(std::vector<BzQiTgBaoJianInfo>& out, BzQiTgBaoJianInfo query) = 0;
  virtual int GetCharacter(std::vector<BzCharacterInfo>& out, BzCharacterInfo query) = 0;
  virtual int GetMarriage(std::vector<BzMarriageInfo>& out, BzMarriageInfo query) = 0;
  // Appends both power tables and refills the map of star summaries (first summary of a star wins).
  virtual bool LoadPowerTables(std::vector<BzRiGanPowerInfo>& riGan, std::vector<BzYinYangPropInfo>& yinYang,
                               std::map<std::string, std::string>& starSummaries) = 0;
  virtual int GetSiZhuAnalysis(BzSiZhuList* answer, BzSiZhuList query) = 0;
  virtual int GetShiShenAnalysis(BzShiShenList* answer, BzShiShenList query) = 0;
};

class CBaziDbAccess : public CResultDbAccessor<IBaziDbAccess> {
 public:
  int GetDayTg(std::vector<BzDayTgInfo>& out, const std::string& dayTg, const std::string& resultCls) override;
  int GetDayTgResults(std::vector<BzDayTgInfo>& out, BzDayTgInfo query) override;
  int GetShenSha(std::vector<BzShenShaInfo>& out, BzShenShaInfo query, int byCode) override;
  void GetResultData(std::vector<BzResultDataInfo>& out, long unused, bool spouseOnly) override;
  int GetNumFate(std::vector<BzNumFateInfo>& out, int a, int b, int c) override;
  int GetMingGong(std::vector<BzMingGongInfo>& out, BzMingGongInfo query) override;
  int GetSaMiTonghui(std::vector<BzSaMiTonghuiInfo>& out, BzSaMiTonghuiInfo query) override;
  int GetQiTgBaoJian(std::vector<BzQiTgBaoJianInfo>& out, BzQiTgBaoJianInfo query) override;
  int GetCharacter(std::vector<BzCharacterInfo>& out, BzCharacterInfo query) override;
  int GetMarriage(std::vector<BzMarriageInfo>& out, BzMarriageInfo query) override;
  bool LoadPowerTables(std::vector<BzRiGanPowerInfo>& riGan, std::vector<BzYinYangPropInfo>& yinYang,
                       std::map<std::string, std::string>& starSummaries) override;
  int GetSiZhuAnalysis(BzSiZhuList* answer, BzSiZhuList query) override;
  int GetShiShenAnalysis(BzShiShenList* answer, BzShiShenList query) override;

 private:
  // Runs a list query and appends one record per row made by fill; the number appended.
  template <class Record, class MakeRecord>
  int AppendRows(std::vector<Record>& out, const std::string& sql, const DbParams& params, MakeRecord fill);
};
