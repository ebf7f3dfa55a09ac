// The request dispatchers with their operation table, the version check, and the people-list and
// profile requests.
#include <algorithm>
#include <string_view>

#include "core/JsonWriter.h"
#include "core/commands/JsonFields.h"
#include "online/ReplyJson.h"
#include "online/ServerWire.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"

namespace {

struct SyncOperation {
  int code;
  bool download;
  const char* option;
  const char* vercode;
  const char* name;  // the request name appended to the server's base URL
};

constexpr SyncOperation kSyncOptionNames[] = {
    {kSyncDownloadUserInfo, true, "KivDl_AtRdUserInfo", "1.0", "downloaddata"},
    {kSyncDownloadPeopleList, true, "KivDl_PepList", "1.0", "downloaddata"},
    {kSyncDownloadAllReminders, true, "Kiv_Rm_GetAllRm", "1.0", "downatrdrcddata"},
    {kSyncDownloadComingReminders, true, "Kiv_Rm_GetLateRm", "1.0", "downatrdrcddata"},
    {kSyncDownloadPastReminders, true, "Kiv_Rm_GetOverRm", "1.0", "downatrdrcddata"},
    {kSyncUploadUserInfoEx, false, "KivUl_AtRdUserInfo", "3001", "uploaddata"},
    {kSyncUploadReminders, false, "KivUl_AtRdDtRcdDataList", "1.0", "upatrdrcddata"},
    {kSyncUploadPeopleList, false, "KivUl_PepList", "2.0", "uploaddata"},
    {kSyncUploadUserInfo, false, "KivUl_AtRdUserInfo", "1.0", "uploaddata"},
};

constexpr int kNoContent = 204;
constexpr int kSoftwareNumber = 3000;

const SyncOperation* FindOperation(int code, bool download) {
  for (const SyncOperation& op : kSyncOptionNames) {
    if (op.code == code && op.download == download) return &op;
  }
  return nullptr;
}

Json::Value Envelope(const SyncOperation& op, const Json::Value& param) {
  Json::Value envelope(Json::objectValue);
  envelope["option"] = op.option;
  envelope["param"] = param;
  envelope["vercode"] = op.vercode;
  return envelope;
}

}  // namespace

int SolClient::SyncDownload(int code, const Json::Value& param, Json::Value* reply) {
  std::lock_guard guard(m_lock);
  const SyncOperation* op = FindOperation(code, true);
  // A logged-out account client refuses without touching its error number, which must not be
  // taken for the 204 of a real answer.
  if (op == nullptr || !m_pKivClient || !m_pKivClient->IsLogin()) return 0;
  std::string text;
  if (!m_pKivClient->DoHttpMethod(text, CKivClient::kHttpPost, op->name, WriteJson(Envelope(*op, param)), false,
                                  TimeoutMs())) {
    return m_pKivClient->GetErrno() == kNoContent ? 1 : 0;
  }
  if (text.empty()) return 1;
  Json::Value parsed;
  if (!ParseReplyJsonA(text, parsed)) return 0;
  if (reply) *reply = std::move(parsed);
  return 1;
}

int SolClient::SyncUpload(int code, const Json::Value& param, const Json::Value& data) {
  std::lock_guard guard(m_lock);
  const SyncOperation* op = FindOperation(code, false);
  if (op == nullptr || !m_pKivClient) return 0;
  Json::Value envelope = Envelope(*op, param);
  envelope["data"] = data;
  std::string reply;
  return m_pKivClient->DoHttpMethod(reply, CKivClient::kHttpPost, op->name, WriteJson(envelope), false, TimeoutMs())
             ? 1
             : 0;
}

bool SolClient::PostRequest(const std::string& name, const Json::Value& body, std::string* reply) {
  if (!m_pKivClient) return false;
  std::string text;
  if (!m_pKivClient->DoHttpMethod(text, CKivClient::kHttpPost, name, WriteJson(body), false, TimeoutMs())) {
    return false;
  }
  if (reply) *reply = std::move(text);
  return true;
}

int SolClient::GetVerInfo(int ownVersion, int* updateFlag, int* showFlag, int* serverVersion, std::string* info) {
  std::lock_guard guard(m_lock);
  Json::Value body;
  body["iSoftware"] = kSoftwareNumber;
  body["vercode"] = "1.0";
  std::string text;
  Json::Value reply;
  if (!PostRequest("getverinfo", body, &text) || !ParseReplyJsonA(text, reply) || !reply.isArray()) return 0;
  const Json::Value& answer = reply[0];
  JsonReadError shape;
  int update = ReadJsonInt(JsonMember(answer, "bUpdate", &shape), &shape);
  const int minimum = ReadJsonInt(JsonMember(answer, "lMinVer", &shape), &shape);
  const int show = ReadJsonInt(JsonMember(answer, "bShowInfo", &shape), &shape);
  const int version = ReadJsonInt(JsonMember(answer, "iServerVer", &shape), &shape);
  std::string message = ReadJsonText(JsonMember(answer, "sInfo", &shape), &shape);
  if (shape.failed) return 0;
  if (ownVersion < minimum) update = 2;  // the update is compulsory
  if (updateFlag) *updateFlag = update;
  if (showFlag) *showFlag = show;
  if (serverVersion) *serverVersion = version;
  if (info) *info = std::move(message);
  return 1;
}

int SolClient::DownloadPeopleList(PeopleInfoList* list, int version) {
  std::lock_guard guard(m_lock);
  Json::Value param;
  param["iVerType"] = 0;
  param["iVersion"] = version;
  param["szTabname"] = platform::WideToGbk(m_strUserTabName);
  Json::Value reply;
  if (!SyncDownload(kSyncDownloadPeopleList, param, &reply)) return 0;
  JsonReadError shape;
  std::vector<PeopleInfoOpt> persons;
  for (const Json::Value* element : JsonListElements(reply, false, &shape)) {
    persons.push_back(PersonFromWire(*element, &shape));
  }
  if (shape.failed || list == nullptr) return shape.failed ? 0 : 1;

  const PeopleInfoOpt* host = list->HostRecord();
  bool haveHost = host != nullptr;
  int hostVersion = haveHost ? host->iVersion : 0;
  for (PeopleInfoOpt& person : persons) {
    list->iVersion = std::max(list->iVersion, person.iVersion);
    if (person.bIsHost && person.iDataOpt != kPeopleDeleted && (!haveHost || person.iVersion > hostVersion)) {
      list->iHostIndex = static_cast<int>(list->vecPeople.size());
      hostVersion = person.iVersion;
      haveHost = true;
    }
    list->vecPeople.push_back(std::move(person));
  }
  return 1;
}

int SolClient::UploadPeopleList(const PeopleInfoList& list) {
  std::lock_guard guard(m_lock);
  if (list.vecPeople.empty()) return 1;
  Json::Value data(Json::arrayValue);
  for (const PeopleInfoOpt& person : list.vecPeople) data.append(PersonToWire(person));
  Json::Value param;
  param["szTabname"] = platform::WideToGbk(m_strUserTabName);
  return SyncUpload(kSyncUploadPeopleList, param, data);
}

int SolClient::DownloadUserInfo(AtRdUserRecord* record) {
  std::lock_guard guard(m_lock);
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(m_strUserName);
  Json::Value reply;
  if (!SyncDownload(kSyncDownloadUserInfo, param, &reply)) return 0;
  JsonReadError shape;
  const auto elements = JsonListElements(reply, false, &shape);
  if (shape.failed || elements.empty()) return 0;
  AtRdUserRecord profile = record ? *record : AtRdUserRecord();
  ProfileFromWire(*elements[0], profile, &shape);
  if (shape.failed) return 0;
  if (record) *record = std::move(profile);
  return 1;
}

int SolClient::UploadUserInfo(const AtRdUserRecord& record) {
  std::lock_guard guard(m_lock);
  return SyncUpload(kSyncUploadUserInfo, Json::Value(), ProfileToWire(record, false));
}

int SolClient::UploadUserInfoEx(const AtRdUserRecord& record) {
  std::lock_guard guard(m_lock);
  return SyncUpload(kSyncUploadUserInfoEx, Json::Value(), ProfileToWire(record, true));
}

int SolClient::DownloadRemindSet(std::vector<RemindSetting>*) {
  std::lock_guard guard(m_lock);
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(m_strUserName);
  return SyncDownload(kSyncDownloadRemindSet, param, nullptr);
}

int SolClient::UploadRemindSet(const std::vector<RemindSetting>& settings) {
  std::lock_guard guard(m_lock);
  if (settings.empty()) return 1;
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(m_strUserName);
  return SyncUpload(kSyncUploadRemindSet, param, Json::Value(Json::arrayValue));
}
