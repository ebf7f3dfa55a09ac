// The reminder requests: download by date or by list, upload of changes.
#include "core/commands/JsonFields.h"
#include "online/ServerWire.h"
#include "online/SolClient.h"
#include "platform/base/CodePage.h"

int SolClient::DownloadRemindersWith(std::vector<AtRdDateInfo>* list, const Json::Value& param, int code) {
  Json::Value reply;
  if (!SyncDownload(code, param, &reply)) return 0;
  JsonReadError shape;
  std::vector<AtRdDateInfo> reminders;
  for (const Json::Value* element : JsonListElements(reply, false, &shape)) {
    reminders.push_back(ReminderFromWire(*element, &shape));
  }
  if (shape.failed) return 0;
  if (list) list->insert(list->end(), reminders.begin(), reminders.end());
  return 1;
}

int SolClient::DownloadReminders(std::vector<AtRdDateInfo>* list, const DateInfo& date, int code) {
  std::lock_guard guard(m_lock);
  Json::Value param;
  param["dateInfo"] = date.ToJson();
  param["szLoginID"] = platform::WideToGbk(m_strUserName);
  return DownloadRemindersWith(list, param, code);
}

int SolClient::DownloadRemindersByOp(std::vector<AtRdDateInfo>* list, int code) {
  std::lock_guard guard(m_lock);
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(m_strUserName);
  return DownloadRemindersWith(list, param, code);
}

int SolClient::UploadReminders(const std::vector<ReminderChange>& changes) {
  std::lock_guard guard(m_lock);
  if (changes.empty()) return 1;
  Json::Value data(Json::arrayValue);
  for (const ReminderChange& change : changes) data.append(ReminderChangeToWire(change));
  Json::Value param;
  param["szLoginID"] = platform::WideToGbk(m_strUserName);
  return SyncUpload(kSyncUploadReminders, param, data);
}
