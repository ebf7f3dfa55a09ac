/*
 * Maps the zodiac request and its fortune result to JSON through member lists; the request is read
 * and written, the result only written.
 */
#include "core/commands/ZodiacRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kParamFields = std::tuple{RECORD_FIELD(ShengXiaoParam, sShengXiaoName)};

// Ten single texts, then the one list of texts; a member missing here would vanish from the JSON
// without a compile error.
constexpr auto kYunShiFields = std::tuple{
    RECORD_FIELD(ShengXiaoYunShi, sShengXiaoName),    RECORD_FIELD(ShengXiaoYunShi, sBornYear),
    RECORD_FIELD(ShengXiaoYunShi, sAssertion),        RECORD_FIELD(ShengXiaoYunShi, sSummary),
    RECORD_FIELD(ShengXiaoYunShi, sWealth),           RECORD_FIELD(ShengXiaoYunShi, sCareer),
    RECORD_FIELD(ShengXiaoYunShi, sLove),             RECORD_FIELD(ShengXiaoYunShi, sHealth),
    RECORD_FIELD(ShengXiaoYunShi, sChangeDestinyWay), RECORD_FIELD(ShengXiaoYunShi, sBornYearYunShi),
    RECORD_FIELD(ShengXiaoYunShi, vecSxLiuNianYunShi)};

}  // namespace

DEFINE_RECORD_JSON(ShengXiaoParam, kParamFields)
DEFINE_RECORD_TO_JSON(ShengXiaoYunShi, kYunShiFields)
