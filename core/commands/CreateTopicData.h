#pragma once
// The records of a local command reached through JSON: the parameter read from the caller's JSON
// and a new, empty result record of the command's class.
#include <json/value.h>

#include <memory>

#include "core/commands/IAstroData.h"

// index is the command code - CMD_GET_DAY_YIJI. False, both records null, for a code without a JSON
// route (4005, CMD_GET_DAY_YIJI_ORG, CMD_GET_DAY_YIJI_MODERN, CMD_GET_DAY_YIJI_ORDER, codes outside
// CMD_GET_DAY_YIJI..CMD_GET_XINGZUO_YUNSHI_YEAR) and for a parameter whose values do not convert.
bool CreateTopicData(const Json::Value& param, std::unique_ptr<IAstroData>& paramRecord,
                     std::unique_ptr<IAstroData>& resultRecord, int index);
