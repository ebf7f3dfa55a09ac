#include "core/commands/CreateTopicData.h"

#include "calendar/DateInfo.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/DreamPhoneRecords.h"
#include "core/commands/ListTextRecords.h"
#include "core/commands/SignRecords.h"
#include "core/commands/TabooCheckRecords.h"
#include "core/commands/ZodiacRecords.h"

namespace {

using Maker = bool (*)(const Json::Value&, std::unique_ptr<IAstroData>&, std::unique_ptr<IAstroData>&);

// Reads a P from the JSON and makes an empty R; refuses a parameter with a mistyped member.
template <class P, class R>
bool Make(const Json::Value& json, std::unique_ptr<IAstroData>& param, std::unique_ptr<IAstroData>& result) {
  JsonReadError error;
  auto read = std::make_unique<P>(json, &error);
  if (error.failed) return false;
  param = std::move(read);
  result = std::make_unique<R>();
  return true;
}

// By command code - 4001; null where the code has no JSON route.
constexpr Maker kMakers[22] = {
    &Make<DateInfo, CCYjInfo>,                 // 4001
    &Make<DateInfo, CEvyDayAdviceInfo>,        // 4002
    &Make<CZxJrParam, DateInfoList>,           // 4003
    &Make<DateInfo, CTdyGoodTime>,             // 4004
    nullptr,                                   // 4005
    &Make<STRINFO, TelephoneJiXiong>,          // 4006
    &Make<STRINFO, ZHOUGONGINFO>,              // 4007
    &Make<XINZUOINFO, CONSTELLATION_INFO>,     // 4008
    &Make<ShengXiaoParam, ShengXiaoYunShi>,    // 4009
    &Make<XingZuoParam, XingZuoYunShi>,        // 4010
    &Make<XingZuoParam, XzCurMonthYunShi>,     // 4011
    &Make<STRINFO, DETAILORGNAME>,             // 4012
    &Make<STRINFO, COMUSENAME>,                // 4013
    nullptr,                                   // 4014
    nullptr,                                   // 4015
    nullptr,                                   // 4016
    &Make<TabooCheckParam, TabooCheckResult>,  // 4017
    &Make<XingZuoParam, XingZuoYunShi2012>,    // 4018
    &Make<STRINFO, HdjrYjToShenSha>,           // 4019
    &Make<STRINFO, HdjrShenShaToYj>,           // 4020
    &Make<PepDayInfo, CEvyDayAdviceInfo>,      // 4021
    &Make<XingZuoParam, XingZuoYunShi2012>,    // 4022
};

}  // namespace

bool CreateTopicData(const Json::Value& param, std::unique_ptr<IAstroData>& paramRecord,
                     std::unique_ptr<IAstroData>& resultRecord, int index) {
  paramRecord.reset();
  resultRecord.reset();
  if (index < 0 || index >= static_cast<int>(std::size(kMakers)) || !kMakers[index]) return false;
  if (kMakers[index](param, paramRecord, resultRecord)) return true;
  paramRecord.reset();
  resultRecord.reset();
  return false;
}
