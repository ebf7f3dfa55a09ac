#pragma once
// The almanac topic: answers the local commands 4001..4022 from the calendar core, the vocabulary
// tables and the custom result database. It keeps nothing between calls but the borrowed accessor,
// so once made it may serve several threads at once.
//
// Every handler checks its records first, parameter then result, by kind and by class (several
// record classes share a kind, and writing into a record of another class would corrupt it), and
// returns false with the result untouched when one is refused.
#include <string>

#include "readings/ICustomTopic.h"

class CCYjInfo;
class CEvyDayAdviceInfo;
class DateInfo;

class CEdAdviceTopic : public ICustomTopic {
 public:
  bool Init(ICustomDbAccess* access) override;
  bool Uninit() override;
  bool HandleTopic(int code, IAstroData* param, IAstroData* result) override;

  // CMD_GET_DAY_YIJI, CMD_GET_DAY_YIJI_ORG, CMD_GET_DAY_YIJI_MODERN, CMD_GET_DAY_YIJI_ORDER: the
  // day's clash and its suitable and avoided activities.
  bool GetDayYiJi(IAstroData* param, IAstroData* result);
  bool GetDayYiJiOrg(IAstroData* param, IAstroData* result);
  bool GetDayYiJiModern(IAstroData* param, IAstroData* result);
  bool GetDayYiJiOrder(IAstroData* param, IAstroData* result);
  // CMD_GET_EVY_DAY_ADVICE: the full almanac page of a Gregorian day.
  bool GetEvyDayAdvice(IAstroData* param, IAstroData* result);
  // CMD_GET_PEP_DAY_ADVICE: the page of a day adjusted to a person's birth date.
  bool GetPepDayAdvice(IAstroData* param, IAstroData* result);
  // CMD_SEARCH_DAYS_FOR_MATTER: the days of a range whose suitable (or avoided) activities hold a
  // text.
  bool SearchDaysForMatter(IAstroData* param, IAstroData* result);
  // CMD_GET_GOOD_TIMES: the day-gods of the twelve double hours of a day.
  bool GetGoodTimes(IAstroData* param, IAstroData* result);
  // CMD_CHECK_TABOO_DAYS: the wedding taboos broken by each day of a range (TabooCheckReadings.cpp).
  bool CheckTabooDays(IAstroData* param, IAstroData* result);

  // CMD_GET_TELEPHONE_JIXIONG: the luck of a mobile number; bad input is reported inside the
  // result, which is true for any text once the records are accepted.
  bool GetTelephoneJiXiong(IAstroData* param, IAstroData* result);
  // The lookups of one text in the custom result database (NumberDreamSignReadings.cpp).
  // CMD_GET_ZHOUGONG: the dreams that mention the text; one empty entry when none does.
  bool GetZhouGong(IAstroData* param, IAstroData* result);
  // CMD_GET_CONS_MATCH: the match of two signs.
  bool GetConsMatch(IAstroData* param, IAstroData* result);
  // CMD_GET_SHENGXIAO_YUNSHI: the stored year's fortune of a zodiac animal.
  bool GetShengXiaoYunShi(IAstroData* param, IAstroData* result);
  // CMD_GET_XINGZUO_YUNSHI, CMD_GET_XZ_CUR_MONTH_YUNSHI, CMD_GET_XINGZUO_YUNSHI_2012: the fortunes
  // of a sign.
  bool GetXingZuoYunShi(IAstroData* param, IAstroData* result);
  bool GetXzCurMonthYunShi(IAstroData* param, IAstroData* result);
  bool GetXingZuoYunShi2012(IAstroData* param, IAstroData* result);
  // CMD_GET_XINGZUO_YUNSHI_YEAR: a sign's fortune of the stored year 2013, whatever the date.
  bool GetXingZuoYunShiYear(IAstroData* param, IAstroData* result);
  // CMD_FIND_HDJR_NAME, CMD_GET_COMUSE_NAMES: the almanac terms found by a text, and the term list.
  bool FindHdjrName(IAstroData* param, IAstroData* result);
  bool GetComUseNames(IAstroData* param, IAstroData* result);
  // CMD_GET_YJ_TO_SHENSHA, CMD_GET_SHENSHA_TO_YJ: the spirit stars of an activity and the
  // activities of a spirit star; false for an empty text.
  bool GetYjToShenSha(IAstroData* param, IAstroData* result);
  bool GetShenShaToYj(IAstroData* param, IAstroData* result);

  // Fills the almanac page of a valid Gregorian day; false, page untouched, for an invalid day, and
  // false after filling the computed fields when the day's row cannot be read.
  bool BuildEvyDayAdvice(const DateInfo& day, CEvyDayAdviceInfo& page);
  // The day officer of a day branch in a month branch (both one character); empty when either is
  // not a branch.
  static std::string GetJianChuText(const std::string& monthBranch, const std::string& dayBranch);

 private:
  // The shared body of CMD_GET_DAY_YIJI, CMD_GET_DAY_YIJI_ORG, CMD_GET_DAY_YIJI_MODERN and
  // CMD_GET_DAY_YIJI_ORDER; read is the accessor operation of the code.
  template <class Read>
  bool ReadDayYiJi(IAstroData* param, IAstroData* result, Read read);
  // The shared body of the lookups: accepts a P and an R, then hands them to read with the accessor.
  template <class P, class R, class Read>
  bool Lookup(IAstroData* param, IAstroData* result, Read read);

  ICustomDbAccess* m_pDbAccess = nullptr;
};
