/*
 * Maps records to and from the server's JSON, mostly through tables that pair a JSON key with a
 * pointer to a record member, so one loop handles the fields of one type. Readers pass the same
 * error object through every read and do not stop when it is set, so a record can come back partly
 * filled and the caller must look at the error before using it. Members that fit no table, such as
 * the GUID and the change state, are handled beside the loops.
 */
#include "online/ServerWire.h"

#include "core/StringHelpers.h"
#include "online/ScanFields.h"
#include "platform/base/CodePage.h"
#include "util/VqHelp.h"

namespace {

// The key and the field need not share a name: "sHeadPor" on the wire is sHeadImg in the record.
struct PersonText {
  const char* key;
  std::string PeopleInfo::*field;
};
struct PersonInt {
  const char* key;
  int PeopleInfo::*field;
};
struct PersonFlag {
  const char* key;
  bool PeopleInfo::*field;
};

// PersonToWire and PersonFromWire both run over these tables, so a row added or renamed here
// changes upload and download together.
constexpr PersonText kPersonTexts[] = {
    {"sPersonName", &PeopleInfo::sPersonName}, {"sPersonTitle", &PeopleInfo::sPersonTitle},
    {"sHeadPor", &PeopleInfo::sHeadImg},       {"sSex", &PeopleInfo::sSex},
    {"sBirthplace", &PeopleInfo::sBirthplace}, {"sTimeZone", &PeopleInfo::sTimeZone},
    {"sWdZone", &PeopleInfo::sWdZone},         {"sLlHour", &PeopleInfo::sLlHour},
    {"sSaveUserInput", &PeopleInfo::sSaveUserInput},
};
constexpr PersonInt kPersonInts[] = {
    {"iTimeZone", &PeopleInfo::iTimeZone},   {"iLongitude", &PeopleInfo::iLongitude},
    {"iLongitude_ex", &PeopleInfo::iLongitude_ex}, {"iLatitude", &PeopleInfo::iLatitude},
    {"iLatitude_ex", &PeopleInfo::iLatitude_ex},   {"iDifRealTime", &PeopleInfo::iDifRealTime},
    {"iYear", &PeopleInfo::iYear},           {"iMonth", &PeopleInfo::iMonth},
    {"iDay", &PeopleInfo::iDay},             {"iHour", &PeopleInfo::iHour},
    {"iMinute", &PeopleInfo::iMinute},       {"iLlYear", &PeopleInfo::iLlYear},
    {"iLlMonth", &PeopleInfo::iLlMonth},     {"iLlDay", &PeopleInfo::iLlDay},
    {"iGroupId", &PeopleInfo::iGroupId},
};
// Flags travel as integers 0 or 1 and read as non-zero = true.
constexpr PersonFlag kPersonFlags[] = {
    {"bIsHost", &PeopleInfo::bIsHost},
    {"bLeap", &PeopleInfo::bLeap},
    {"iVerType", &PeopleInfo::bIsZeRurid},
};

// One field can have three wire names: m_sTqCity arrives as "sTqCity" and leaves as "m_sCity" or
// "m_sTqCity".
struct ProfileText {
  const char* download;
  const char* upload;    // UploadUserInfo; null: not sent
  const char* uploadEx;  // UploadUserInfoEx
  std::string AtRdUserRecord::*field;
};
// The JSON type differs by direction, so a downloaded record cannot be sent back with its members
// unchanged.
struct ProfileInt {
  const char* download;  // a text of decimal digits
  const char* upload;    // an integer, both uploads
  std::int32_t AtRdUserRecord::*field;
};

constexpr ProfileText kProfileTexts[] = {
    {"szUserName", "m_sUserName", "m_sUserName", &AtRdUserRecord::m_sUserName},
    {"szLoginID", "m_sLoginID", "m_sLoginID", &AtRdUserRecord::m_sLoginID},
    {"szSex", "m_sSex", "m_sSex", &AtRdUserRecord::m_sSex},
    {"szCountry", "m_sCountry", "m_sCountry", &AtRdUserRecord::m_sCountry},
    {"szProvince", "m_sProvince", "m_sProvince", &AtRdUserRecord::m_sProvince},
    {"sTqCity", "m_sCity", "m_sTqCity", &AtRdUserRecord::m_sTqCity},
    {"sArea", nullptr, "sArea", &AtRdUserRecord::sArea},
    {"szProvince1", "m_sProvince1", "m_sProvince1", &AtRdUserRecord::m_sProvince1},
    {"szPlusCity1", "m_sPlusCity1", "m_sPlusCity1", &AtRdUserRecord::m_sPlusCity1},
    {"szProvince2", "m_sProvince2", "m_sProvince2", &AtRdUserRecord::m_sProvince2},
    {"szPlusCity2", "m_sPlusCity2", "m_sPlusCity2", &AtRdUserRecord::m_sPlusCity2},
    {"szTelephone", "m_sTelephone", "m_sTelephone", &AtRdUserRecord::m_sTelephone},
    {"szEmail", "m_sEmail", "m_sEmail", &AtRdUserRecord::m_sEmail},
    {"sHeadPor", "sHeadPor", "sHeadPor", &AtRdUserRecord::sHeadPor},
};
constexpr ProfileInt kProfileInts[] = {
    {"iGlYear", "m_iGlYear", &AtRdUserRecord::m_iGlYear},
    {"iGlMon", "m_iGlMon", &AtRdUserRecord::m_iGlMon},
    {"iGlDay", "m_iGlDay", &AtRdUserRecord::m_iGlDay},
    {"iGlHour", "m_iGlHour", &AtRdUserRecord::m_iGlHour},
};
constexpr int kUploadDataOpt = 3;

// A text member of the reply's tree (UTF-8, as parsed), in GBK.
std::string Text(const Json::Value& element, const char* key, JsonReadError* error) {
  // The tree must still hold UTF-8; text already turned into GBK would be converted a second time
  // and garbled.
  return platform::Utf8ToGbk(ReadJsonText(JsonMember(element, key, error), error));
}

int Int(const Json::Value& element, const char* key, JsonReadError* error) {
  return ReadJsonInt(JsonMember(element, key, error), error);
}

// Parts are not padded with zeros: 2013, 2, 14 gives "2013-2-14", a form that ReminderFromWire's
// pattern also reads.
std::string DateText(const std::int32_t (&date)[3]) {
  return std::to_string(date[0]) + "-" + std::to_string(date[1]) + "-" + std::to_string(date[2]);
}

}  // namespace

// The GUID, 9 texts, 15 integers, 3 flags and the two members at the end make up the 30.
Json::Value PersonToWire(const PeopleInfoOpt& person) {
  Json::Value out(Json::objectValue);
  out["dGuid"] = VqHelp::GUID2CSTR(person.dGuid);
  for (const auto& t : kPersonTexts) out[t.key] = person.*t.field;
  for (const auto& i : kPersonInts) out[i.key] = person.*i.field;
  for (const auto& f : kPersonFlags) out[f.key] = person.*f.field ? 1 : 0;
  // Replaces what the flag loop has just stored from bIsZeRurid, so this line must stay after that
  // loop. PersonFromWire still reads the member into that flag.
  out["iVerType"] = 0;
  out["iDelFlag"] = person.iDataOpt;
  out["iVersion"] = person.iVersion;
  return out;
}

PeopleInfoOpt PersonFromWire(const Json::Value& element, JsonReadError* error) {
  PeopleInfoOpt person;
  person.dGuid = VqHelp::CSTR2GUID(Text(element, "dGuid", error));
  for (const auto& t : kPersonTexts) person.*t.field = Text(element, t.key, error);
  for (const auto& i : kPersonInts) person.*i.field = Int(element, i.key, error);
  // Any non-zero number counts as true, so 2 reads the same as 1.
  for (const auto& f : kPersonFlags) person.*f.field = Int(element, f.key, error) != 0;
  person.iDataOpt = Int(element, "iDelFlag", error);
  person.iVersion = Int(element, "iVersion", error);
  // PersonToWire sends none of these three, so they are set here and not read from the element.
  person.iSynchronize = 1;
  person.iOrigin = kOriginServer;
  person.iPendingOp = kPendingNone;
  return person;
}

// Fills the caller's record in place. A key the reply lacks clears its field instead of keeping
// the old value, while members named in neither table are left alone.
void ProfileFromWire(const Json::Value& element, AtRdUserRecord& record, JsonReadError* error) {
  for (const auto& t : kProfileTexts) record.*t.field = Text(element, t.download, error);
  // Goes through Text because the digits arrive as a JSON string; a JSON number here is noted as
  // an error.
  for (const auto& i : kProfileInts) record.*i.field = LeadingInt(Text(element, i.download, error));
}

Json::Value ProfileToWire(const AtRdUserRecord& record, bool extended) {
  Json::Value out(Json::objectValue);
  for (const auto& t : kProfileTexts) {
    // extended selects among the text keys alone; the integers below use the same keys in both
    // uploads.
    const char* key = extended ? t.uploadEx : t.upload;
    // "sArea" has no key in the plain upload, which leaves the member out altogether instead of
    // sending an empty text.
    if (key) out[key] = record.*t.field;
  }
  for (const auto& i : kProfileInts) out[i.upload] = record.*i.field;
  out["iDataOpt"] = kUploadDataOpt;
  return out;
}

AtRdDateInfo ReminderFromWire(const Json::Value& element, JsonReadError* error) {
  AtRdDateInfo info;
  info.m_iAutoCode = Int(element, "code", error);
  info.m_iSubjectType = Int(element, "iSubjectType", error);
  info.m_sTitle = Text(element, "szTitle", error);
  info.m_sSex = Text(element, "szSex", error);
  info.m_sRelation = Text(element, "szRelation", error);
  // Not read from the reply; ReminderChangeToWire likewise writes 0 for it, whatever the record
  // holds.
  info.m_iEarlyDay = 0;
  info.m_iToToDay = Int(element, "toToDay", error);
  // Places that are not read keep their value from the new record: "2013-2" fills the first two
  // and leaves the third. Text after the third number is ignored, so "2012-3-5 14:20:33" gives
  // 2012, 3, 5.
  ScanDecimalFields(Text(element, "dateRm", error), "d-d-d", info.m_dateRm);
  return info;
}

// The upload keys differ from those of the download: the number that arrived as "code" goes back
// as "m_iAutoCode". m_iToToDay is not sent.
Json::Value ReminderChangeToWire(const ReminderChange& change) {
  const AtRdDateInfo& info = change.info;
  Json::Value out(Json::objectValue);
  out["m_iAutoCode"] = info.m_iAutoCode;
  out["m_iSubjectType"] = info.m_iSubjectType;
  out["m_sTitle"] = info.m_sTitle;
  out["m_sSex"] = info.m_sSex;
  out["m_sRelation"] = info.m_sRelation;
  out["m_dateRm"] = DateText(info.m_dateRm);
  out["m_iEarlyDay"] = 0;
  out["iDataOpt"] = change.iDataOpt;
  return out;
}
