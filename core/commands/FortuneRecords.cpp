/*
 * Ties the server's fortune readings to field tables that serve both reading from a reply and
 * writing back to JSON. The flow-year reading is the composite one: it nests the fate, sub-period
 * and palace records, whose own tables convert those parts. A bad value in a nested part therefore
 * counts as a failure of the whole reading.
 */
#include "core/commands/FortuneRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kPalaceFields = std::tuple{
    RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowMingGValue),   RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowFuMuGValue),
    RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowFuDeGValue),   RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowTianZaiGValue),
    RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowGuanLuGValue), RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowPuYiGValue),
    RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowQianYiGValue), RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowJiErGValue),
    RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowCaiBoGValue),  RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowZiNvGValue),
    RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowFuQiGValue),   RECORD_FIELD(PALACE_JXVALUE_FORMOBILE, iFlowXiongDiGValue)};

// The two kinds of field differ in what they accept: iKyType takes 3 or "3", while sLuckyNumber
// takes "7" but refuses the bare number 7.
constexpr auto kLuckyFields =
    std::tuple{RECORD_FIELD(FlowLuckyInfo, iKyType), RECORD_FIELD(FlowLuckyInfo, sLuckyNumber),
               RECORD_FIELD(FlowLuckyInfo, sLuckyColor), RECORD_FIELD(FlowLuckyInfo, sLuckyPosition)};

constexpr auto kFateFields = std::tuple{RECORD_FIELD(DzFateInfo, sBzFate), RECORD_FIELD(DzFateInfo, sBzFateExp),
                                        RECORD_FIELD(DzFateInfo, sZwStar), RECORD_FIELD(DzFateInfo, sZwStarExp)};

constexpr auto kChildFields =
    std::tuple{RECORD_FIELD(ChildJxValueInfo, sDateTile), RECORD_FIELD(ChildJxValueInfo, sDateTileExp),
               RECORD_FIELD(ChildJxValueInfo, iJxValue)};

// A null ends either list, so elements a, null, b give only a. If palaceValue is absent, its
// twelve scores read as 0, not as kNoValue.
constexpr auto kFlowYearFields =
    std::tuple{RECORD_FIELD(DZYS_FLOWYEAR_EXP, sTimeTitle), RECORD_FIELD(DZYS_FLOWYEAR_EXP, dzFateInfo),
               RECORD_FIELD(DZYS_FLOWYEAR_EXP, vecChildJxValue), RECORD_FIELD(DZYS_FLOWYEAR_EXP, vecYunShiExp),
               RECORD_FIELD(DZYS_FLOWYEAR_EXP, palaceValue)};

constexpr auto kHostPageFields =
    std::tuple{RECORD_FIELD(HostPageInfo, strXingZuo), RECORD_FIELD(HostPageInfo, strAttribute),
               RECORD_FIELD(HostPageInfo, strShouHu),  RECORD_FIELD(HostPageInfo, strZwZx),
               RECORD_FIELD(HostPageInfo, strZwRw),    RECORD_FIELD(HostPageInfo, strDaBiao),
               RECORD_FIELD(HostPageInfo, strBirth)};

}  // namespace

// GetType cannot tell all of these apart: the palace and lucky records both give 11004, the
// flow-year and home-page records both give 11000.
DEFINE_RECORD_JSON(PALACE_JXVALUE_FORMOBILE, kPalaceFields)
DEFINE_RECORD_JSON(FlowLuckyInfo, kLuckyFields)
DEFINE_RECORD_JSON(DzFateInfo, kFateFields)
DEFINE_RECORD_JSON(ChildJxValueInfo, kChildFields)
DEFINE_RECORD_JSON(DZYS_FLOWYEAR_EXP, kFlowYearFields)
DEFINE_RECORD_JSON(HostPageInfo, kHostPageFields)
