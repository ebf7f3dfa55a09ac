/*
 * Converts a date record to and from a JSON object of six named members, passing values through
 * without a range check.
 */
#include "calendar/DateInfo.h"

DateInfo::DateInfo(const Json::Value& json, JsonReadError* error)
    : year(ReadJsonInt(JsonMember(json, "year", error), error)),
      month(ReadJsonInt(JsonMember(json, "month", error), error)),
      day(ReadJsonInt(JsonMember(json, "day", error), error)),
      hour(ReadJsonInt(JsonMember(json, "hour", error), error)),
      minute(ReadJsonInt(JsonMember(json, "minute", error), error)),
      isRunYue(ReadJsonBool(JsonMember(json, "isRunYue", error), error)) {}

// The keys must match those the constructor reads, or a saved field comes back as 0 or false.
Json::Value DateInfo::ToJson() const {
  Json::Value json;
  json["year"] = year;
  json["month"] = month;
  json["day"] = day;
  json["hour"] = hour;
  json["minute"] = minute;
  json["isRunYue"] = isRunYue;
  return json;
}
