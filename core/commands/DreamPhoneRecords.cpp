/*
 * Writes the dream and phone-luck results as JSON from field tables; the macros used here define
 * ToJson alone, with no reading constructor.
 */
#include "core/commands/DreamPhoneRecords.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kDreamFields =
    std::tuple{RECORD_FIELD(ZHOUGONG, sSort), RECORD_FIELD(ZHOUGONG, sDream), RECORD_FIELD(ZHOUGONG, sResult)};

// The elements are ZHOUGONG records, so their JSON form follows kDreamFields.
constexpr auto kDreamListFields = std::tuple{RECORD_FIELD(ZHOUGONGINFO, vecZhouGong)};

constexpr auto kPhoneFields =
    std::tuple{RECORD_FIELD(TelephoneJiXiong, strPctemp), RECORD_FIELD(TelephoneJiXiong, strTelResult)};

}  // namespace

DEFINE_RECORD_TO_JSON(ZHOUGONG, kDreamFields)
DEFINE_RECORD_TO_JSON(ZHOUGONGINFO, kDreamListFields)
DEFINE_RECORD_TO_JSON(TelephoneJiXiong, kPhoneFields)
