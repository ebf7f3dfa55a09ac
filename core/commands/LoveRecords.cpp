#include "core/commands/LoveRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kStarFields =
    std::tuple{RECORD_FIELD(TaoHuaInfo, sTaoHua), RECORD_FIELD(TaoHuaInfo, iNum), RECORD_FIELD(TaoHuaInfo, sMean)};

constexpr auto kYearStarFields =
    std::tuple{RECORD_FIELD(XingYunTaoHuaInfo, veciYear), RECORD_FIELD(XingYunTaoHuaInfo, vecsTaoHua)};

constexpr auto kLoveFields = std::tuple{
    RECORD_FIELD(CLoveTaoHuaResult, lagResult),     RECORD_FIELD(CLoveTaoHuaResult, vecMingJuTaoHua),
    RECORD_FIELD(CLoveTaoHuaResult, vecXingYunTaoHua), RECORD_FIELD(CLoveTaoHuaResult, sXiangPei),
    RECORD_FIELD(CLoveTaoHuaResult, sBuHe),         RECORD_FIELD(CLoveTaoHuaResult, sPeiOuSrc),
    RECORD_FIELD(CLoveTaoHuaResult, sPeiOuPos),     RECORD_FIELD(CLoveTaoHuaResult, sPeiOulooks),
    RECORD_FIELD(CLoveTaoHuaResult, sPeiOuRel),     RECORD_FIELD(CLoveTaoHuaResult, sSynAna),
    RECORD_FIELD(CLoveTaoHuaResult, sMarryTime),    RECORD_FIELD(CLoveTaoHuaResult, veciMarryWang),
    RECORD_FIELD(CLoveTaoHuaResult, veciMarryRuo),  RECORD_FIELD(CLoveTaoHuaResult, sMainStar),
    RECORD_FIELD(CLoveTaoHuaResult, sFuQiStar),     RECORD_FIELD(CLoveTaoHuaResult, vecZhu)};

constexpr auto kMatchFields = std::tuple{
    RECORD_FIELD(CDzHeHunResult, mingZhuInfo),       RECORD_LIST_WHOLE(CDzHeHunResult, vecHeHunInfo),
    RECORD_LIST_WHOLE(CDzHeHunResult, veciSxStar),   RECORD_LIST_WHOLE(CDzHeHunResult, vecsSxPy),
    RECORD_LIST_WHOLE(CDzHeHunResult, vecsYsDis),    RECORD_LIST_WHOLE(CDzHeHunResult, vecsYsPy),
    RECORD_LIST_WHOLE(CDzHeHunResult, veciYsStar),   RECORD_LIST_WHOLE(CDzHeHunResult, vecsAgeDis),
    RECORD_LIST_WHOLE(CDzHeHunResult, vecsAgePy),    RECORD_LIST_WHOLE(CDzHeHunResult, veciAgeStar),
    RECORD_LIST_WHOLE(CDzHeHunResult, veciXgStar),   RECORD_LIST_WHOLE(CDzHeHunResult, vecsXgPy),
    RECORD_LIST_WHOLE(CDzHeHunResult, veciSum),      RECORD_LIST_WHOLE(CDzHeHunResult, vecsSummarize)};

}  // namespace

DEFINE_RECORD_JSON(TaoHuaInfo, kStarFields)
DEFINE_RECORD_JSON(XingYunTaoHuaInfo, kYearStarFields)
DEFINE_RECORD_JSON(CLoveTaoHuaResult, kLoveFields)
DEFINE_RECORD_JSON(CDzHeHunResult, kMatchFields)
