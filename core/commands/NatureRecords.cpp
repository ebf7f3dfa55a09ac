/*
 * Writes and reads the personality reading as one JSON object holding two nested objects and two
 * texts. The outer table hands each nested member to that record's own constructor or ToJson,
 * which walks its own table.
 */
#include "core/commands/NatureRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kMainFields = std::tuple{RECORD_FIELD(NatureMainResult, sMerit), RECORD_FIELD(NatureMainResult, sWeak),
                                        RECORD_FIELD(NatureMainResult, sAdvice)};

constexpr auto kScoreFields =
    std::tuple{RECORD_FIELD(NatureScore, iWitScore), RECORD_FIELD(NatureScore, iJustScore),
               RECORD_FIELD(NatureScore, iKindScore), RECORD_FIELD(NatureScore, iSteadyScore),
               RECORD_FIELD(NatureScore, iContactScore)};

// If strNatureScore is absent, its constructor receives null and all five scores read as 0.
constexpr auto kResultFields =
    std::tuple{RECORD_FIELD(CNatureResult, strMainResult), RECORD_FIELD(CNatureResult, strNatureScore),
               RECORD_FIELD(CNatureResult, sZwFateInfo), RECORD_FIELD(CNatureResult, sBzFateInfo)};

}  // namespace

DEFINE_RECORD_JSON(NatureMainResult, kMainFields)
DEFINE_RECORD_JSON(NatureScore, kScoreFields)
DEFINE_RECORD_JSON(CNatureResult, kResultFields)
