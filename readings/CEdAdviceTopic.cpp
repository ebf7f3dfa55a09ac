#include "readings/CEdAdviceTopic.h"

#include "calendar/DateInfo.h"
#include "core/commands/IAstroData.h"

bool CEdAdviceTopic::Init(ICustomDbAccess* access) {
  if (!access) return false;
  m_pDbAccess = access;
  return true;
}

bool CEdAdviceTopic::Uninit() { return true; }

bool CEdAdviceTopic::HandleTopic(int code, IAstroData* param, IAstroData* result) {
  switch (code) {
    case 4001:
      return GetDayYiJi(param, result);
    case 4002:
      return GetEvyDayAdvice(param, result);
    case 4003:
      return SearchDaysForMatter(param, result);
    case 4004:
      if (!param || param->GetType() != DateInfo::kType) return false;
      return GetGoodTimes(param, result);
    case 4014:
      return GetDayYiJiOrg(param, result);
    case 4015:
      return GetDayYiJiModern(param, result);
    case 4016:
      return GetDayYiJiOrder(param, result);
    case 4006:
      return GetTelephoneJiXiong(param, result);
    case 4007:
      return GetZhouGong(param, result);
    case 4008:
      return GetConsMatch(param, result);
    case 4009:
      return GetShengXiaoYunShi(param, result);
    case 4010:
      return GetXingZuoYunShi(param, result);
    case 4011:
      return GetXzCurMonthYunShi(param, result);
    case 4012:
      return FindHdjrName(param, result);
    case 4013:
      return GetComUseNames(param, result);
    case 4017:
      return CheckTabooDays(param, result);
    case 4018:
      return GetXingZuoYunShi2012(param, result);
    case 4019:
      return GetYjToShenSha(param, result);
    case 4020:
      return GetShenShaToYj(param, result);
    case 4021:
      return GetPepDayAdvice(param, result);
    case 4022:
      return GetXingZuoYunShiYear(param, result);
    // 4005 has no command.
    default:
      return false;
  }
}
