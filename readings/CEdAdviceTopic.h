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

  // 4001, 4014, 4015, 4016: the day's clash and its suitable and avoided activities.
  bool GetDayYiJi(IAstroData* param, IAstroData* result);
  bool GetDayYiJiOrg(IAstroData* param, IAstroData* result);
  bool GetDayYiJiModern(IAstroData* param, IAstroData* result);
  bool GetDayYiJiOrder(IAstroData* param, IAstroData* result);
  // 4002: the full almanac page of a Gregorian day.
  bool GetEvyDayAdvice(IAstroData* param, IAstroData* result);
  // 4021: the page of a day adjusted to a person's birth date.
  bool GetPepDayAdvice(IAstroData* param, IAstroData* result);
  // 4003: the days of a range whose suitable (or avoided) activities hold a text.
  bool SearchDaysForMatter(IAstroData* param, IAstroData* result);
  // 4004: the day-gods of the twelve double hours of a day.
  bool GetGoodTimes(IAstroData* param, IAstroData* result);

  // Fills the almanac page of a valid Gregorian day; false, page untouched, for an invalid day, and
  // false after filling the computed fields when the day's row cannot be read.
  bool BuildEvyDayAdvice(const DateInfo& day, CEvyDayAdviceInfo& page);
  // The day officer of a day branch in a month branch (both one character); empty when either is
  // not a branch.
  static std::string GetJianChuText(const std::string& monthBranch, const std::string& dayBranch);

 private:
  // The shared body of 4001 and 4014..4016; read is the accessor operation of the code.
  template <class Read>
  bool ReadDayYiJi(IAstroData* param, IAstroData* result, Read read);

  ICustomDbAccess* m_pDbAccess = nullptr;
};
