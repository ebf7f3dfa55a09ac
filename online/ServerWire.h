#pragma once
// How the people list, the user profile and reminders travel to and from the program's server.
// Readers take the reply's tree as parsed (UTF-8 texts, ParseReplyJsonUtf8) and turn each text into
// GBK as they read it, so no second tree of the reply is ever made. They follow the reply rules: a
// missing or null member gives the empty text or 0, a text member holding another JSON type (or a
// list member that is no list) is noted in error, so the caller fails the whole request. Writers
// write GBK texts, as the program's own JSON writer takes them.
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
