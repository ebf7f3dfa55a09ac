#pragma once
// Reaching the record behind an IAstroData. Several record classes share one kind, so the kind alone
// cannot tell a CEvyDayAdviceInfo from a JiShenPosition: code that writes into a record it received
// by kind checks the record's class first, and refuses a record of the right kind and the wrong class.
#include <json/value.h>

#include <string>

#include "core/commands/IAstroData.h"
#include "core/commands/JsonFields.h"

// The record as an R when it is one (an R or derived from R), else null. Null gives null.
template <class R>
R* AstroDataCast(IAstroData* record) {
  return dynamic_cast<R*>(record);
}
template <class R>
const R* AstroDataCast(const IAstroData* record) {
  return dynamic_cast<const R*>(record);
}

// Reads an R from outside JSON and assigns it to target. Returns false and leaves target untouched
// when target is not an R or the JSON does not convert; message then says why.
template <class R>
bool ReadJsonInto(const Json::Value& json, IAstroData& target, std::string* message = nullptr) {
  R* typed = AstroDataCast<R>(&target);
  if (!typed) {
    if (message) *message = "result record of the wrong class";
    return false;
  }
  return ReadJsonRecord(json, *typed, message);
}
