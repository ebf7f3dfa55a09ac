#pragma once
// How the people list, the user profile and reminders travel to and from the program's server.
// Readers follow the reply rules: a missing or null member gives the empty text or 0, a text
// member holding another JSON type (or a list member that is no list) is noted in error, so the
// caller fails the whole request.
#include <json/value.h>

#include "core/AtRdUserRecord.h"
#include "core/commands/JsonFields.h"
#include "core/commands/PeopleInfoOpt.h"
#include "online/AtRdDateInfo.h"

// The person's 30 members; "iVerType" is always 0, "iDelFlag" is the change state.
Json::Value PersonToWire(const PeopleInfoOpt& person);
// A downloaded person: default record with the reply's fields, synchronised, from the server, no
// write pending.
PeopleInfoOpt PersonFromWire(const Json::Value& element, JsonReadError* error);

// The profile in the members of a download, of UploadUserInfo (extended false) or of
// UploadUserInfoEx (extended true); uploads add "iDataOpt" 3.
void ProfileFromWire(const Json::Value& element, AtRdUserRecord& record, JsonReadError* error);
Json::Value ProfileToWire(const AtRdUserRecord& record, bool extended);

// A downloaded reminder; "dateRm" holds "year-month-day" (numbers it lacks read as 0).
AtRdDateInfo ReminderFromWire(const Json::Value& element, JsonReadError* error);
Json::Value ReminderChangeToWire(const ReminderChange& change);
