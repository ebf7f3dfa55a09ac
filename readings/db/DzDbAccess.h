#pragma once
// The accessor of SimpleResult.db: short verdicts of nature, stem and branch images, combinations,
// zodiac and character pairs, love, health and work, the day's activities, flowing years and key
// fortunes. One query per operation; it only reads. Operations up to GetLoveStarInFQGthd are true
// when their query runs, row or not; the later ones are false without a row.
#include <string>
#include <vector>

#include "readings/db/IResultDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class CEvyDayAdviceInfo;
class DateInfo;
struct NatureMainResult;

struct NatureAnalyseParam {
  std::string sPalaceDz;
  std::vector<std::string> vecStarNames;  // only the first is used
  std::string sReserved;                  // not read
};

struct TgDzZuHeKey {
  int iReserved1 = 0, iReserved2 = 0;  // not read
  std::string sAge, sSex, sTianGan, sDiZhi;
  std::string sReserved;  // not read
  std::string sXiYongSheng, sXiSheng, sYongSheng;
};

struct TgDzZuHeRow {
  std::string sResult, sType, sJiXiong;
};

struct ShengXiaoMatchResult {
  int iLevel = 0;
  std::string sSummary;
  std::string sReserved1, sReserved2;  // left untouched
  std::string sFirstAnimal, sSecondAnimal;
};

struct YsKeyRecord {
  std::string sGong, sStar, sSh;
  int iNumber = 0;
};

class ICDzDbAccess : public IResultDbAccess {
 public:
  // Does nothing; true.
  virtual bool Validate() = 0;
  // The last matching row; false without a star name.
  virtual bool GetNatureAnalyse(NatureAnalyseParam param, NatureMainResult& out) = 0;
  virtual bool GetTgOrDzBiaoXiang(int type, std::string condition, std::string& out) = 0;
  virtual bool GetOtherHeOrHuiBiaoXiang(std::string sex, std::string age, std::string condition,
                                        std::string& out) = 0;
  virtual bool GetDzSanHuiOrHeBiaoXiang(int type, std::string element, std::string shSheng,
                                        std::string& out) = 0;
  // Appends one row per match.
  virtual bool GetTgDzZuHe(int type, const TgDzZuHeKey& key, std::vector<TgDzZuHeRow>& out) = 0;
  // The two animals are copied into the result before the query.
  virtual bool GetShengXiao(const std::string& first, const std::string& second, ShengXiaoMatchResult& out) = 0;
  virtual bool GetCharacterInfo(const std::string& boy1, const std::string& girl1, const std::string& boy2,
                                const std::string& girl2, std::string& result, int& stars) = 0;
  virtual bool GetLoveAnalyse(const std::string& star1, const std::string& star2, std::string& out) = 0;
  virtual bool GetYsHealthResult(const std::string& mainStar, const std::string& palaceDz,
                                 std::string& result, std::string& jx) = 0;
  virtual bool GetYsLoveResult(const std::string& mainStar, const std::string& palaceDz, std::string& out) = 0;
  virtual bool GetYsWorkResult(const std::string& mainStar, const std::string& palaceDz,
                               const std::string& flowTg, std::string& result, std::string& jx) = 0;
  virtual bool GetLoveStarInFQGthd(const std::string& sex, const std::string& star, std::string& out) = 0;
  // The day's activities by the branch of its lunar month and its stem-branch name.
  virtual bool GetDayAdvices(const DateInfo& solar, CEvyDayAdviceInfo& out) = 0;
  virtual bool GetFlowDayResult(const std::string& branch, const std::string& mainStar,
                                const std::string& stem, std::string& out, int& grade) = 0;
  virtual bool GetFlowMonthResult(const std::string& branch, const std::string& mainStar,
                                  const std::string& stem, std::string& out, int& grade) = 0;
  // Period 0 the year's text, 1 the month's, any other the day's.
  virtual bool GetKeyYsResult(YsKeyRecord first, YsKeyRecord second, int period, std::string& out) = 0;
};

class CDzDbAccess : public CResultDbAccessor<ICDzDbAccess> {
 public:
  bool Validate() override { return true; }
  bool GetNatureAnalyse(NatureAnalyseParam param, NatureMainResult& out) override;
  bool GetTgOrDzBiaoXiang(int type, std::string condition, std::string& out) override;
  bool GetOtherHeOrHuiBiaoXiang(std::string sex, std::string age, std::string condition,
                                std::string& out) override;
  bool GetDzSanHuiOrHeBiaoXiang(int type, std::string element, std::string shSheng, std::string& out) override;
  bool GetTgDzZuHe(int type, const TgDzZuHeKey& key, std::vector<TgDzZuHeRow>& out) override;
  bool GetShengXiao(const std::string& first, const std::string& second, ShengXiaoMatchResult& out) override;
  bool GetCharacterInfo(const std::string& boy1, const std::string& girl1, const std::string& boy2,
                        const std::string& girl2, std::string& result, int& stars) override;
  bool GetLoveAnalyse(const std::string& star1, const std::string& star2, std::string& out) override;
  bool GetYsHealthResult(const std::string& mainStar, const std::string& palaceDz, std::string& result,
                         std::string& jx) override;
  bool GetYsLoveResult(const std::string& mainStar, const std::string& palaceDz, std::string& out) override;
  bool GetYsWorkResult(const std::string& mainStar, const std::string& palaceDz, const std::string& flowTg,
                       std::string& result, std::string& jx) override;
  bool GetLoveStarInFQGthd(const std::string& sex, const std::string& star, std::string& out) override;
  bool GetDayAdvices(const DateInfo& solar, CEvyDayAdviceInfo& out) override;
  bool GetFlowDayResult(const std::string& branch, const std::string& mainStar, const std::string& stem,
                        std::string& out, int& grade) override;
  bool GetFlowMonthResult(const std::string& branch, const std::string& mainStar, const std::string& stem,
                          std::string& out, int& grade) override;
  bool GetKeyYsResult(YsKeyRecord first, YsKeyRecord second, int period, std::string& out) override;

 private:
  // A read whose query may find nothing: the first (or last) row into the fields; true when the
  // query ran, *found telling whether it gave a row.
  bool ReadIfAny(const std::string& sql, const DbParams& params, std::initializer_list<std::string*> fields,
                 bool lastRow = false, bool* found = nullptr);
  bool ReadFlowResult(const char* column, const std::string& branch, const std::string& mainStar,
                      const std::string& stem, std::string& out, int& grade);
};
