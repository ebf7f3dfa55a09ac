/*
 * Converts the romance reading and the marriage match to and from JSON through field tables. The
 * two answers differ in how their lists treat null elements.
 */
#include "core/commands/LoveRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kStarFields = RECORD_FIELDS(TaoHuaInfo, sTaoHua, iNum, sMean);

// The two lists are cut independently: years [2020, 2021] with texts ["a", null] read as two years
// and one text.
constexpr auto kYearStarFields = RECORD_FIELDS(XingYunTaoHuaInfo, veciYear, vecsTaoHua);

constexpr auto kLoveFields = RECORD_FIELDS(CLoveTaoHuaResult, lagResult, vecMingJuTaoHua, vecXingYunTaoHua, sXiangPei,
                                           sBuHe, sPeiOuSrc, sPeiOuPos, sPeiOulooks, sPeiOuRel, sSynAna, sMarryTime,
                                           veciMarryWang, veciMarryRuo, sMainStar, sFuQiStar, vecZhu);

// Null elements keep their place here: [3, null, 5] reads as 3, 0, 5.
constexpr auto kMatchFields = std::tuple_cat(
    RECORD_FIELDS(CDzHeHunResult, mingZhuInfo),
    RECORD_WHOLE_LISTS(CDzHeHunResult, vecHeHunInfo, veciSxStar, vecsSxPy, vecsYsDis, vecsYsPy, veciYsStar, vecsAgeDis,
                       vecsAgePy, veciAgeStar, veciXgStar, vecsXgPy, veciSum, vecsSummarize));

}  // namespace

DEFINE_RECORD_JSON(TaoHuaInfo, kStarFields)
DEFINE_RECORD_JSON(XingYunTaoHuaInfo, kYearStarFields)
DEFINE_RECORD_JSON(CLoveTaoHuaResult, kLoveFields)
DEFINE_RECORD_JSON(CDzHeHunResult, kMatchFields)
