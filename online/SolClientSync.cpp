// The request dispatchers with their operation table, the version check, and the people-list and
// profile requests.
#include <algorithm>
#include <new>
#include <string_view>

#include "core/JsonReader.h"
#include "core/JsonWriter.h"
#include "core/commands/JsonFields.h"
#include "online/ReplyJson.h"
#include "online/ReplyLimits.h"
#include "online/ServerWire.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"

namespace {

// One server operation. Code and direction together form the key, and the remaining fields say how
// the request is worded and how large its reply may grow.
struct SyncOperation {
  int code;
  bool download;
  const char* option;
  const char* vercode;
  const char* name;        // the request name appended to the server's base URL
  std::size_t replyLimit;  // what the reply may hold (ReplyLimits.h)
  std::size_t maxEntries;  // a list reply's most elements; 0 for a reply that is no list
};

// Each code needs a row here before the dispatchers will send it. The two user-info uploads share
// option and request name and differ in vercode, "3001" against "1.0". A download read through
// DownloadList needs a maxEntries above 0, or its first element is refused.
constexpr SyncOperation kSyncOptionNames[] = {
    {kSyncDownloadUserInfo, true, "KivDl_AtRdUserInfo", "1.0", "downloaddata", kRecordReplyLimit, 0},
    {kSyncDownloadPeopleList, true, "KivDl_PepList", "1.0", "downloaddata", kPeopleListReplyLimit,
     kPeopleListMaxPersons},
    {kSyncDownloadAllReminders, true, "Kiv_Rm_GetAllRm", "1.0", "downatrdrcddata", kReminderReplyLimit,
     kReminderListMaxEntries},
    {kSyncDownloadComingReminders, true, "Kiv_Rm_GetLateRm", "1.0", "downatrdrcddata", kReminderReplyLimit,
     kReminderListMaxEntries},
    {kSyncDownloadPastReminders, true, "Kiv_Rm_GetOverRm", "1.0", "downatrdrcddata", kReminderReplyLimit,
     kReminderListMaxEntries},
    {kSyncUploadUserInfoEx, false, "KivUl_AtRdUserInfo", "3001", "uploaddata", kSessionReplyLimit, 0},
    {kSyncUploadReminders, false, "KivUl_AtRdDtRcdDataList", "1.0", "upatrdrcddata", kSessionReplyLimit, 0},
    {kSyncUploadPeopleList, false, "KivUl_PepList", "2.0", "uploaddata", kSessionReplyLimit, 0},
    {kSyncUploadUserInfo, false, "KivUl_AtRdUserInfo", "1.0", "uploaddata", kSessionReplyLimit, 0},
};

constexpr int kNoContent = 204;
constexpr int kSoftwareNumber = 3000;

// Null means no row has this code in this direction, so an upload code passed to a download is not
// found; the dispatchers turn that into 0.
const SyncOperation* FindOperation(int code, bool download) {
  for (const SyncOperation& op : kSyncOptionNames) {
    if (op.code == code && op.download == download) return &op;
  }
  return nullptr;
}

// The wrapper that table operations share; uploads add "data" to it. Requests sent through
// PostRequest go without it.
Json::Value Envelope(const SyncOperation& op, const Json::Value& param) {
  Json::Value envelope(Json::objectValue);
  envelope["option"] = op.option;
  envelope["param"] = param;
  envelope["vercode"] = op.vercode;
  return envelope;
}

}  // namespace

// Returns 1 for an empty answer too, and then leaves reply as it was. Otherwise the strings, UTF-8
// while parsing, are turned to GBK for the caller.
int SolClient::SyncDownload(int code, const Json::Value& param, Json::Value* reply) {
  Json::Value tree;
  bool answered = false;
  if (!DownloadTree(code, param, &tree, &answered)) return 0;
  if (answered && reply) *reply = JsonStringsToGbk(tree);
  return 1;
}

// The base of the download methods: finds the row, posts the envelope and yields UTF-8. utf8 must
// not be null. It is cleared first, so a result of 1 with an empty text means that the server had
// nothing to send.
int SolClient::DownloadText(int code, const Json::Value& param, std::string* utf8) {
  utf8->clear();
  const SyncOperation* op = FindOperation(code, true);
  CKivClient* kiv = GetKivClient();
  if (op == nullptr || kiv == nullptr) return 0;
  std::string text;
  int status = 0;
  if (!kiv->PostToServer(text, op->name, WriteJson(Envelope(*op, param)), false, TimeoutMs(), op->replyLimit,
                         &status)) {
    // PostToServer returns false for this status as well, so the status separates an empty answer,
    // which is a success, from a real failure.
    return status == kNoContent ? 1 : 0;
  }
  // The reply is held in one form at a time: its GBK text goes as soon as its UTF-8 text is made.
  *utf8 = ReplyGbkToUtf8(text);
  return 1;
}

int SolClient::DownloadTree(int code, const Json::Value& param, Json::Value* tree, bool* answered) {
  *answered = false;
  std::string utf8;
  if (!DownloadText(code, param, &utf8)) return 0;
  // Success without a tree: answered stays false, and callers can tell this from a parsed reply.
  if (utf8.empty()) return 1;
  if (!ParseReplyJsonUtf8(utf8, *tree)) return 0;
  *answered = true;
  return 1;
}

// A result of 1 means that the post went through; the reply text is received within its limit but
// not examined.
int SolClient::SyncUpload(int code, const Json::Value& param, const Json::Value& data) {
  const SyncOperation* op = FindOperation(code, false);
  CKivClient* kiv = GetKivClient();
  if (op == nullptr || kiv == nullptr) return 0;
  Json::Value envelope = Envelope(*op, param);
  envelope["data"] = data;
  std::string reply;
  return kiv->PostToServer(reply, op->name, WriteJson(envelope), false, TimeoutMs(), op->replyLimit) ? 1 : 0;
}

bool SolClient::PostRequest(const std::string& name, const Json::Value& body, std::size_t replyLimit,
                            std::string* reply, int* status) {
  // Reset before the client is looked up, so that a caller who tests the status after a failure
  // does not see an old value when nothing was sent.
  if (status) *status = 0;
  CKivClient* kiv = GetKivClient();
  if (kiv == nullptr) return false;
  std::string text;
  if (!kiv->PostToServer(text, name, WriteJson(body), false, TimeoutMs(), replyLimit, status)) return false;
  if (reply) *reply = std::move(text);
  return true;
}

int SolClient::GetVerInfo(int ownVersion, int* updateFlag, int* showFlag, int* serverVersion, std::string* info) {
  Json::Value body;
  body["iSoftware"] = kSoftwareNumber;
  body["vercode"] = "1.0";
  std::string text;
  Json::Value reply;
  // The array check has to come before reply[0], because JsonCpp does not allow an index on an
  // object or a plain value.
  if (!PostRequest("getverinfo", body, kRecordReplyLimit, &text) || !ParseReplyJsonA(text, reply) ||
      !reply.isArray()) {
    return 0;
  }
  const Json::Value& answer = reply[0];
  JsonReadError shape;
  int update = ReadJsonInt(JsonMember(answer, "bUpdate", &shape), &shape);
  const int minimum = ReadJsonInt(JsonMember(answer, "lMinVer", &shape), &shape);
  const int show = ReadJsonInt(JsonMember(answer, "bShowInfo", &shape), &shape);
  const int version = ReadJsonInt(JsonMember(answer, "iServerVer", &shape), &shape);
  std::string message = ReadJsonText(JsonMember(answer, "sInfo", &shape), &shape);
  if (shape.failed) return 0;
  // Overrides the server's own flag. With a minimum of 7, version 6 gives 2 whatever "bUpdate"
  // said, while version 7 keeps the flag as sent.
  if (ownVersion < minimum) update = 2;  // the update is compulsory
  if (updateFlag) *updateFlag = update;
  if (showFlag) *showFlag = show;
  if (serverVersion) *serverVersion = version;
  if (info) *info = std::move(message);
  return 1;
}

// Appends the downloaded persons to list and updates its version and host. The persons are first
// gathered apart, so a failed reply leaves list unchanged; with a null list the result merely
// tells whether the download could be read.
int SolClient::DownloadPeopleList(PeopleInfoList* list, int version) {
  Json::Value param;
  param["iVerType"] = 0;
  param["iVersion"] = version;
  param["szTabname"] = platform::WideToGbk(GetUserTabName());
  std::vector<PeopleInfoOpt> persons;
  try {
    if (!DownloadList(kSyncDownloadPeopleList, param, [&persons](const Json::Value& element, JsonReadError* shape) {
          persons.push_back(PersonFromWire(element, shape));
        })) {
      return 0;
    }
    // Room is made inside the try and before the list changes, so the appends below need no new
    // buffer and running out of memory here leaves the persons as they were.
    if (list != nullptr) list->vecPeople.reserve(list->vecPeople.size() + persons.size());
  } catch (const std::bad_alloc&) {
    return 0;  // a reply within its bound that still does not fit in memory
  }
  if (list == nullptr) return 1;

  const PeopleInfoOpt* host = list->HostRecord();
  bool haveHost = host != nullptr;
  // Copied out, because the comparison value moves on as newer hosts turn up in the loop.
  int hostVersion = haveHost ? host->iVersion : 0;
  for (PeopleInfoOpt& person : persons) {
    // Deleted records count as well, so the list's version is the highest one seen.
    list->iVersion = std::max(list->iVersion, person.iVersion);
    // A deleted record cannot become host, and a tie keeps the earlier one. With a present host of
    // version 4, downloaded hosts of versions 4, 7 and 7 leave the first 7 as host.
    if (person.bIsHost && person.iDataOpt != kPeopleDeleted && (!haveHost || person.iVersion > hostVersion)) {
      // The size before the append is the index this person is about to get, so this must stay
      // ahead of push_back.
      list->iHostIndex = static_cast<int>(list->vecPeople.size());
      hostVersion = person.iVersion;
      haveHost = true;
    }
    list->vecPeople.push_back(std::move(person));
  }
  return 1;
}

// Passes the elements to read one by one instead of building the whole tree. Elements before a
// faulty one have been handed over by the time 0 is returned, so callers collect them apart and
// commit after success. An empty answer returns 1 without a call of read.
int SolClient::DownloadList(int code, const Json::Value& param,
                            const std::function<void(const Json::Value&, JsonReadError*)>& read) {
  std::string utf8;
  if (!DownloadText(code, param, &utf8)) return 0;
  if (utf8.empty()) return 1;
  const SyncOperation* op = FindOperation(code, true);
  const std::size_t most = op ? op->maxEntries : 0;
  JsonReadError shape;
  std::size_t count = 0;
  // The list ends at its first null element; each element's tree goes once its record is made.
  const bool listed = ForEachReplyElement(utf8, [&](const Json::Value& element) {
    if (element.isNull()) return ElementStep::kCheckRest;
    // Counts before reading: with a limit of 3 the fourth element refuses the whole reply.
    if (++count > most) return ElementStep::kRefuse;
    read(element, &shape);
    return shape.failed ? ElementStep::kRefuse : ElementStep::kNext;
  });
  return listed && !shape.failed ? 1 : 0;
}

int SolClient::UploadPeopleList(const PeopleInfoList& list) {
  // An empty list is treated as nothing to send and succeeds without a request.
  if (list.vecPeople.empty()) return 1;
  Json::Value data(Json::arrayValue);
  for (const PeopleInfoOpt& person : list.vecPeople) data.append(PersonToWire(person));
  Json::Value param;
  param["szTabname"] = platform::WideToGbk(GetUserTabName());
  return SyncUpload(kSyncUploadPeopleList, param, data);
}

int SolClient::DownloadUserInfo(AtRdUserRecord* record) {
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(GetUserName());
  Json::Value reply;
  bool answered = false;
  if (!DownloadTree(kSyncDownloadUserInfo, param, &reply, &answered)) return 0;
  JsonReadError shape;
  const auto elements = JsonListElements(reply, false, &shape);
  if (shape.failed || elements.empty()) return 0;
  // Works on a copy of the caller's record: members that ProfileFromWire does not set keep their
  // values, and a failed read leaves the original untouched.
  AtRdUserRecord profile = record ? *record : AtRdUserRecord();
  ProfileFromWire(*elements[0], profile, &shape);
  if (shape.failed) return 0;
  if (record) *record = std::move(profile);
  return 1;
}

int SolClient::UploadUserInfo(const AtRdUserRecord& record) {
  return SyncUpload(kSyncUploadUserInfo, Json::Value(), ProfileToWire(record, false));
}

// Differs from UploadUserInfo in the operation code and in the flag given to ProfileToWire, which
// must go together.
int SolClient::UploadUserInfoEx(const AtRdUserRecord& record) {
  return SyncUpload(kSyncUploadUserInfoEx, Json::Value(), ProfileToWire(record, true));
}

int SolClient::DownloadRemindSet(std::vector<RemindSetting>*) {
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(GetUserName());
  return SyncDownload(kSyncDownloadRemindSet, param, nullptr);
}

int SolClient::UploadRemindSet(const std::vector<RemindSetting>& settings) {
  if (settings.empty()) return 1;
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(GetUserName());
  return SyncUpload(kSyncUploadRemindSet, param, Json::Value(Json::arrayValue));
}
