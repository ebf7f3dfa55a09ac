/*
 * Turns the command layer's simple parameters and results into JSON and back. One field table per
 * record drives both directions, so a field missing from its table is neither written nor read.
 * DETAILORGNAME is only written.
 */
#include "core/commands/ListTextRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kStrInfoFields = std::tuple{RECORD_FIELD(STRINFO, strInfo)};

// RECORD_FIELD turns the member's name into its JSON key, so renaming a member changes the format.
constexpr auto kTitleExpFields = std::tuple{RECORD_FIELD(TITLE_EXP, sTitle), RECORD_FIELD(TITLE_EXP, sExplain)};

constexpr auto kZxJrParamFields =
    std::tuple{RECORD_FIELD(CZxJrParam, beginDate), RECORD_FIELD(CZxJrParam, endDate),
               RECORD_FIELD(CZxJrParam, bAppropriate), RECORD_FIELD(CZxJrParam, sContent)};

constexpr auto kDateInfoListFields = std::tuple{RECORD_FIELD(DateInfoList, vecDataInfoList)};

// Reading stops at the first null: ["a", null, "b"] leaves one entry, and later hours are lost
// rather than shifted.
constexpr auto kTdyGoodTimeFields = std::tuple{RECORD_FIELD(CTdyGoodTime, vec12JiXiong)};

constexpr auto kDetailOrgNameFields = std::tuple{RECORD_FIELD(DETAILORGNAME, vecDetailOrgName)};

constexpr auto kComUseTermFields = std::tuple{RECORD_FIELD(Dorrin_COMUSENAME, sDetailOriginalName),
                                              RECORD_FIELD(Dorrin_COMUSENAME, sDetailModernName)};

constexpr auto kComUseNameFields = std::tuple{RECORD_FIELD(COMUSENAME, vecComUseName)};

}  // namespace

DEFINE_RECORD_JSON(STRINFO, kStrInfoFields)
DEFINE_RECORD_JSON(TITLE_EXP, kTitleExpFields)
DEFINE_RECORD_JSON(CZxJrParam, kZxJrParamFields)
DEFINE_RECORD_JSON(DateInfoList, kDateInfoListFields)
DEFINE_RECORD_JSON(CTdyGoodTime, kTdyGoodTimeFields)
DEFINE_RECORD_TO_JSON(DETAILORGNAME, kDetailOrgNameFields)
DEFINE_RECORD_JSON(Dorrin_COMUSENAME, kComUseTermFields)
DEFINE_RECORD_JSON(COMUSENAME, kComUseNameFields)
