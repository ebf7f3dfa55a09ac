/*
 * Ties the JSON form of a birth chart to two field tables, one for a pillar and one for the
 * person, whose chart nests the pillars.
 */
#include "core/commands/ChartRecords.h"

#include "core/commands/RecordFields.h"

namespace {

// The two hidden-stem lists are read whole, so a null keeps its place as an empty text and later
// entries do not shift.
constexpr auto kPillarFields =
    std::tuple{RECORD_FIELD(PillarInfo, sGan),        RECORD_FIELD(PillarInfo, sZhi),
               RECORD_LIST_WHOLE(PillarInfo, vecsCangGan), RECORD_FIELD(PillarInfo, sGanShishen),
               RECORD_LIST_WHOLE(PillarInfo, vecsCGShiShen), RECORD_FIELD(PillarInfo, sWangShuai),
               RECORD_FIELD(PillarInfo, sNaYin)};

// A null pillar likewise stays in vecZhu as an empty PillarInfo, which keeps the positions of the
// pillars after it.
constexpr auto kChartFields = std::tuple{
    RECORD_LIST_WHOLE(MingZhuInfo, vecZhu),        RECORD_FIELD(MingZhuInfo, sShengXiao),
    RECORD_LIST_WHOLE(MingZhuInfo, vecsSxXiangHe), RECORD_LIST_WHOLE(MingZhuInfo, vecsSxXiangKe),
    RECORD_LIST_WHOLE(MingZhuInfo, vecsWwx),       RECORD_LIST_WHOLE(MingZhuInfo, vecsQwx),
    RECORD_FIELD(MingZhuInfo, iBronYear),          RECORD_FIELD(MingZhuInfo, iBronMonth),
    RECORD_FIELD(MingZhuInfo, iBronDay),           RECORD_FIELD(MingZhuInfo, iBronHour),
    RECORD_FIELD(MingZhuInfo, sSex),               RECORD_FIELD(MingZhuInfo, sName),
    RECORD_FIELD(MingZhuInfo, sCharA),             RECORD_FIELD(MingZhuInfo, sCharB)};

}  // namespace

DEFINE_RECORD_JSON(PillarInfo, kPillarFields)
DEFINE_RECORD_JSON(MingZhuInfo, kChartFields)
