/*
 * Writes a YunShiParam to JSON as two nested records, person and day.
 */
#include "core/commands/YunShiParam.h"

#include "core/commands/RecordFields.h"

namespace {

constexpr auto kFields = std::tuple{RECORD_FIELD(YunShiParam, pepInfo), RECORD_FIELD(YunShiParam, dateInfo)};

}  // namespace

DEFINE_RECORD_TO_JSON(YunShiParam, kFields)
