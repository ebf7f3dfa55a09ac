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
    case 4021:
      return GetPepDayAdvice(param, result);
    // The taboo check (4017) and the number, dream, sign and term readings (4006..4013, 4018..4020,
    // 4022) are not built yet; 4005 has no command.
    default:
      return false;
  }
}
