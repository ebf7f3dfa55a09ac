/*
 * Turns a command index and the caller's JSON into the pair of records that the command runs on.
 * The index selects a maker from a table, and each maker is one instance of the same template,
 * fixed to a parameter class and a result class. The table must stay in the order of the command
 * codes, because position is the only link between a code and its classes.
 */
#include "core/commands/CreateTopicData.h"

#include "calendar/DateInfo.h"
#include "core/commands/AlmanacDayRecords.h"
#include "core/commands/CommandCodes.h"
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
  // The reading constructor reports a bad value through this object instead of throwing, so it has
  // to be checked before the record is used.
  JsonReadError error;
  auto read = std::make_unique<P>(json, &error);
  if (error.failed) return false;
  // Ownership passes to the caller only after the check, so a refused parameter never reaches the
  // outputs.
  param = std::move(read);
  result = std::make_unique<R>();
  return true;
}

// By command code - CMD_GET_DAY_YIJI; null where the code has no JSON route.
constexpr Maker kMakers[kLastAlmanacCommand - kFirstAlmanacCommand + 1] = {
    &Make<DateInfo, CCYjInfo>,                 // CMD_GET_DAY_YIJI
    &Make<DateInfo, CEvyDayAdviceInfo>,        // CMD_GET_EVY_DAY_ADVICE
    &Make<CZxJrParam, DateInfoList>,           // CMD_SEARCH_DAYS_FOR_MATTER
    &Make<DateInfo, CTdyGoodTime>,             // CMD_GET_GOOD_TIMES
    nullptr,                                   // 4005: no command
    &Make<STRINFO, TelephoneJiXiong>,          // CMD_GET_TELEPHONE_JIXIONG
    &Make<STRINFO, ZHOUGONGINFO>,              // CMD_GET_ZHOUGONG
    &Make<XINZUOINFO, CONSTELLATION_INFO>,     // CMD_GET_CONS_MATCH
    &Make<ShengXiaoParam, ShengXiaoYunShi>,    // CMD_GET_SHENGXIAO_YUNSHI
    &Make<XingZuoParam, XingZuoYunShi>,        // CMD_GET_XINGZUO_YUNSHI
    &Make<XingZuoParam, XzCurMonthYunShi>,     // CMD_GET_XZ_CUR_MONTH_YUNSHI
    &Make<STRINFO, DETAILORGNAME>,             // CMD_FIND_HDJR_NAME
    &Make<STRINFO, COMUSENAME>,                // CMD_GET_COMUSE_NAMES
    nullptr,                                   // CMD_GET_DAY_YIJI_ORG
    nullptr,                                   // CMD_GET_DAY_YIJI_MODERN
    nullptr,                                   // CMD_GET_DAY_YIJI_ORDER
    &Make<TabooCheckParam, TabooCheckResult>,  // CMD_CHECK_TABOO_DAYS
    &Make<XingZuoParam, XingZuoYunShi2012>,    // CMD_GET_XINGZUO_YUNSHI_2012
    &Make<STRINFO, HdjrYjToShenSha>,           // CMD_GET_YJ_TO_SHENSHA
    &Make<STRINFO, HdjrShenShaToYj>,           // CMD_GET_SHENSHA_TO_YJ
    &Make<PepDayInfo, CEvyDayAdviceInfo>,      // CMD_GET_PEP_DAY_ADVICE
    &Make<XingZuoParam, XingZuoYunShi2012>,    // CMD_GET_XINGZUO_YUNSHI_YEAR
};

}  // namespace

bool CreateTopicData(const Json::Value& param, std::unique_ptr<IAstroData>& paramRecord,
                     std::unique_ptr<IAstroData>& resultRecord, int index) {
  // Old records are released before the index is checked, so a failed call cannot leave the caller
  // holding those of an earlier command.
  paramRecord.reset();
  resultRecord.reset();
  // The range test must come before the table lookup. Code 4017 gives index 16 and reads a
  // TabooCheckParam; code 4014 gives index 13, whose null entry is refused here.
  if (index < 0 || index >= static_cast<int>(std::size(kMakers)) || !kMakers[index]) return false;
  if (kMakers[index](param, paramRecord, resultRecord)) return true;
  paramRecord.reset();
  resultRecord.reset();
  return false;
}
