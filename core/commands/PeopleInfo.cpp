/*
 * Writes a person as JSON, compares two persons and copies one over another. One field table
 * serves both writing and equality, so an entry added there changes both; the GUID stands outside
 * it and is handled separately in each.
 */
#include "core/commands/PeopleInfo.h"

#include "core/commands/RecordFields.h"
#include "platform/base/Guid.h"

namespace {

// Every serialised field but the GUID, which is written as text.
constexpr auto kPersonFields = std::tuple{
    RECORD_FIELD(PeopleInfo, sPersonName),    RECORD_FIELD(PeopleInfo, sPersonTitle),
    RECORD_FIELD(PeopleInfo, bIsHost),        Field("iVerType", &PeopleInfo::bIsZeRurid),
    Field("sHeadPor", &PeopleInfo::sHeadImg), RECORD_FIELD(PeopleInfo, sSex),
    RECORD_FIELD(PeopleInfo, sBirthplace),    RECORD_FIELD(PeopleInfo, sTimeZone),
    RECORD_FIELD(PeopleInfo, sWdZone),        RECORD_FIELD(PeopleInfo, iTimeZone),
    RECORD_FIELD(PeopleInfo, iLongitude),     RECORD_FIELD(PeopleInfo, iLongitude_ex),
    RECORD_FIELD(PeopleInfo, iLatitude),      RECORD_FIELD(PeopleInfo, iLatitude_ex),
    RECORD_FIELD(PeopleInfo, iDifRealTime),   RECORD_FIELD(PeopleInfo, bLeap),
    RECORD_FIELD(PeopleInfo, iYear),          RECORD_FIELD(PeopleInfo, iMonth),
    RECORD_FIELD(PeopleInfo, iDay),           RECORD_FIELD(PeopleInfo, iHour),
    RECORD_FIELD(PeopleInfo, iMinute),        RECORD_FIELD(PeopleInfo, iLlYear),
    RECORD_FIELD(PeopleInfo, iLlMonth),       RECORD_FIELD(PeopleInfo, iLlDay),
    RECORD_FIELD(PeopleInfo, sLlHour),        RECORD_FIELD(PeopleInfo, sSaveUserInput),
    RECORD_FIELD(PeopleInfo, iGroupId),       RECORD_FIELD(PeopleInfo, ipeopleId)};

}  // namespace

// The flag bIsZeRurid goes out as a JSON boolean under "iVerType", and sHeadImg under "sHeadPor".
Json::Value PeopleInfo::ToJson() const {
  Json::Value json = WriteFields(*this, kPersonFields);
  json["dGuid"] = FormatGuid(dGuid);
  return json;
}

// Row keys count, so two copies of one person stored under different keys are unequal.
bool operator==(const PeopleInfo& a, const PeopleInfo& b) {
  return IsEqualGUID(a.dGuid, b.dGuid) && FieldsEqual(a, b, kPersonFields);
}

void AssignPersonData(const PeopleInfo& source, PeopleInfo& target) {
  // Saved first because the assignment below overwrites it: with source key 7 and target key 3,
  // the target ends with 3. The group id does come from source.
  const int keptRowKey = target.ipeopleId;
  target = source;
  target.ipeopleId = keptRowKey;
}

std::string FormatGuid(const GUID& guid) { return platform::GuidToPlainText(guid); }
