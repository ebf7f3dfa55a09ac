#pragma once
// The accessor of the custom result database (the day almanac, the almanac terms, the wedding
// taboos, dreams, sign pairs and fortunes). Texts in and out are GBK; the records are the caller's,
// and an operation assigns only the fields it names or appends to the list it names. Every
// operation returns false when no database is attached or a query fails.
#include <string>
#include <vector>

#include "readings/db/IResultDbAccess.h"

class DateInfo;
class CCYjInfo;
class CEvyDayAdviceInfo;
class ZHOUGONG;
class CONSTELLATION_INFO;
class ShengXiaoYunShi;
class XingZuoYunShi;
class XingZuoYunShi2012;
class XzCurMonthYunShi;
class DETAILORGNAME;
class COMUSENAME;
class DayTabooCheckOpt;
class HdjrYjToShenSha;
class HdjrShenShaToYj;
struct WedYXJRow;

class ICustomDbAccess : public IResultDbAccess {
 public:
  // The suitable and avoided activities of a Gregorian day (keyed by its solar-term month's branch
  // and its stem-branch name; hour 23 counts as the next day). False when the day has no row.
  virtual bool GetDayYiJi(const DateInfo& solar, CCYjInfo& out) = 0;
  // The day's advice columns: fetus god, lucky and unlucky spirits, activities, nayin. False when
  // the day has no row.
  virtual bool GetDayAdvice(const DateInfo& solar, CEvyDayAdviceInfo& out) = 0;
  // The dream entries that mention the text.
  virtual bool GetZhouGong(const std::string& dream, std::vector<ZHOUGONG>& out) = 0;
  // The match of two western signs.
  virtual bool GetConsMatch(const std::string& first, const std::string& second, CONSTELLATION_INFO& out) = 0;
  // The year's fortune of a zodiac animal.
  virtual bool GetShengXiaoYunShi(const std::string& animal, ShengXiaoYunShi& out) = 0;
  // The fortunes of a western sign.
  virtual bool GetXingZuoYunShi(const std::string& sign, XingZuoYunShi& out) = 0;
  virtual bool GetXingZuoYunShi2012(const std::string& sign, XingZuoYunShi2012& out) = 0;
  virtual bool GetXzCurMonthYunShi(const std::string& sign, XzCurMonthYunShi& out) = 0;
  // Appends the classic names of the almanac terms whose classic or modern name contains the text;
  // true also when none does.
  virtual bool FindHdjrName(const std::string& text, DETAILORGNAME& out) = 0;
  // Appends the almanac terms: the common ones when the selector is "1", else every one.
  virtual bool GetHdjrNames(const std::string& selector, COMUSENAME& out) = 0;
  // The day's classic suitable and avoided terms (keyed by the lunar month name), common terms
  // first. False when there are no common terms or the day has no row.
  virtual bool GetDayYiJiOrg(const DateInfo& solar, CCYjInfo& out) = 0;
  // As GetDayYiJiOrg in modern wording, common modern terms first.
  virtual bool GetDayYiJiModern(const DateInfo& solar, CCYjInfo& out) = 0;
  // The day's terms in their stored order (keyed by the lunar month name). False without a row.
  virtual bool GetDayYiJiOrder(const DateInfo& solar, CCYjInfo& out) = 0;
  // The 34 taboo-check switches of a configuration. False when the code has no row.
  virtual bool GetTabooCheckConfig(int code, DayTabooCheckOpt& out) = 0;
  // The wedding stars of a lunar month number and a day stem-branch name. False without a row.
  virtual bool GetWedYXJ(int monthCode, const std::string& dayGanZhi, WedYXJRow& out) = 0;
  // The spirit stars of an activity (old or new name). False without a row.
  virtual bool GetYjToShenSha(const std::string& activity, HdjrYjToShenSha& out) = 0;
  // The activities a spirit star governs. False without a row.
  virtual bool GetShenShaToYj(const std::string& star, HdjrShenShaToYj& out) = 0;
  // A sign's fortune of one year.
  virtual bool GetXingZuoYunShiYear(int year, const std::string& sign, XingZuoYunShi2012& out) = 0;
};
