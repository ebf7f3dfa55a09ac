#pragma once
// The accessor of CustomResult.db: the day almanac, the almanac terms, the taboo-check switches,
// the wedding stars and the links between activities and spirit stars (CCustomDbAccess.cpp); the
// dreams, sign pairs and fortunes (CustomFortuneReads.cpp).
#include <initializer_list>

#include "readings/db/ICustomDbAccess.h"
#include "readings/db/ResultDbAccessor.h"

class CCustomDbAccess : public CResultDbAccessor<ICustomDbAccess> {
 public:
  // Attaches db and forgets the rows kept of the database before.
  bool Init(IDbAccess* db) override;
  bool GetDayYiJi(const DateInfo& solar, CCYjInfo& out) override;
  bool GetDayAdvice(const DateInfo& solar, CEvyDayAdviceInfo& out) override;
  bool GetZhouGong(const std::string& dream, std::vector<ZHOUGONG>& out) override;
  bool GetConsMatch(const std::string& first, const std::string& second, CONSTELLATION_INFO& out) override;
  bool GetShengXiaoYunShi(const std::string& animal, ShengXiaoYunShi& out) override;
  bool GetXingZuoYunShi(const std::string& sign, XingZuoYunShi& out) override;
  bool GetXingZuoYunShi2012(const std::string& sign, XingZuoYunShi2012& out) override;
  bool GetXzCurMonthYunShi(const std::string& sign, XzCurMonthYunShi& out) override;
  bool FindHdjrName(const std::string& text, DETAILORGNAME& out) override;
  bool GetHdjrNames(const std::string& selector, COMUSENAME& out) override;
  bool GetDayYiJiOrg(const DateInfo& solar, CCYjInfo& out) override;
  bool GetDayYiJiModern(const DateInfo& solar, CCYjInfo& out) override;
  bool GetDayYiJiOrder(const DateInfo& solar, CCYjInfo& out) override;
  bool GetTabooCheckConfig(int code, DayTabooCheckOpt& out) override;
  bool GetWedYXJ(int monthCode, const std::string& dayGanZhi, WedYXJRow& out) override;
  bool GetYjToShenSha(const std::string& activity, HdjrYjToShenSha& out) override;
  bool GetShenShaToYj(const std::string& star, HdjrShenShaToYj& out) override;
  bool GetXingZuoYunShiYear(int year, const std::string& sign, XingZuoYunShi2012& out) override;

 private:
  // GetDayYiJiOrg (wording 0) and GetDayYiJiModern (1): the common terms in that wording, then the
  // day's suitable and avoided lists in it, keyed by the lunar month name, ordered with those terms.
  bool ReadOrderedYiJi(const DateInfo& solar, int wording, CCYjInfo& out);
  // The dream entries of the rows whose column contains the text; found tells whether there was one.
  bool ReadDreams(const char* column, const std::string& text, std::vector<ZHOUGONG>& out, bool& found);
  // Single-row read that succeeds without a row: the first row's columns into the fields (untouched
  // when there is none); found tells which. False only when the query fails.
  bool ReadOptionalRow(const std::string& sql, const DbParams& params, std::initializer_list<std::string*> fields,
                       bool& found);

  // The day rows and common-term lists, kept after their first read (KeptRows.h): every day the
  // almanac shows or searches reads one of them.
  CKeptRows m_dayYiJiRows;
  CKeptRows m_dayAdviceRows;
  CKeptRows m_lunarDayRows[3];  // the lists in classic wording, in modern wording, in stored order
  CKeptRows m_commonTerms[2];   // the common terms in classic and modern wording
};
