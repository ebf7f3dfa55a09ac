/*
 * Sends each almanac command code to its handler and returns the handler's answer unchanged. Init
 * has to supply the database accessor first; it is borrowed, so it must outlive the topic's use.
 */
#include "readings/CEdAdviceTopic.h"

#include "calendar/DateInfo.h"
#include "core/commands/CommandCodes.h"
#include "core/commands/IAstroData.h"

// A null accessor is refused and leaves an earlier one in place.
bool CEdAdviceTopic::Init(ICustomDbAccess* access) {
  if (!access) return false;
  m_pDbAccess = access;
  return true;
}

// Nothing to release: the accessor is not owned, and the topic itself is deleted by its manager.
bool CEdAdviceTopic::Uninit() { return true; }

bool CEdAdviceTopic::HandleTopic(int code, IAstroData* param, IAstroData* result) {
  switch (code) {
    case CMD_GET_DAY_YIJI:
      return GetDayYiJi(param, result);
    case CMD_GET_EVY_DAY_ADVICE:
      return GetEvyDayAdvice(param, result);
    case CMD_SEARCH_DAYS_FOR_MATTER:
      return SearchDaysForMatter(param, result);
    case CMD_GET_GOOD_TIMES:
      // The parameter's kind is tested here before the handler runs, so a null or a record of
      // another kind never reaches GetGoodTimes.
      if (!param || param->GetType() != DateInfo::kType) return false;
      return GetGoodTimes(param, result);
    case CMD_GET_DAY_YIJI_ORG:
      return GetDayYiJiOrg(param, result);
    case CMD_GET_DAY_YIJI_MODERN:
      return GetDayYiJiModern(param, result);
    case CMD_GET_DAY_YIJI_ORDER:
      return GetDayYiJiOrder(param, result);
    case CMD_GET_TELEPHONE_JIXIONG:
      return GetTelephoneJiXiong(param, result);
    case CMD_GET_ZHOUGONG:
      return GetZhouGong(param, result);
    case CMD_GET_CONS_MATCH:
      return GetConsMatch(param, result);
    case CMD_GET_SHENGXIAO_YUNSHI:
      return GetShengXiaoYunShi(param, result);
    case CMD_GET_XINGZUO_YUNSHI:
      return GetXingZuoYunShi(param, result);
    case CMD_GET_XZ_CUR_MONTH_YUNSHI:
      return GetXzCurMonthYunShi(param, result);
    case CMD_FIND_HDJR_NAME:
      return FindHdjrName(param, result);
    case CMD_GET_COMUSE_NAMES:
      return GetComUseNames(param, result);
    case CMD_CHECK_TABOO_DAYS:
      return CheckTabooDays(param, result);
    case CMD_GET_XINGZUO_YUNSHI_2012:
      return GetXingZuoYunShi2012(param, result);
    case CMD_GET_YJ_TO_SHENSHA:
      return GetYjToShenSha(param, result);
    case CMD_GET_SHENSHA_TO_YJ:
      return GetShenShaToYj(param, result);
    case CMD_GET_PEP_DAY_ADVICE:
      return GetPepDayAdvice(param, result);
    case CMD_GET_XINGZUO_YUNSHI_YEAR:
      return GetXingZuoYunShiYear(param, result);
    // 4005 has no command.
    default:
      // An unknown code fails without touching either record, so the caller's result keeps what it
      // held.
      return false;
  }
}
